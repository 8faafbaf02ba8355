#!/bin/sh
# A new game saved at the end of a run comes back as it was saved: on a fresh data folder, the
# continued run's "game ready" line names the same month, minutes, money and slot as the first
# run's "game saved" line, and the first run's own "game ready" line already names that slot.
# Usage: SaveAndContinue.sh <quorvale> <data folder>
set -eu
exe=$1
data=$2
rm -rf "$data"

# 3000 frames of 12 minutes stay inside the first month: at the month's end the month-end dialogue
# stops the clock until the player answers.
first=$("$exe" --headless --new-game --frames 3000 --save --data-dir "$data" --seed 7) || {
    echo "$first"
    echo "FAIL: the new game run failed"
    exit 1
}
saved=$(printf '%s\n' "$first" | sed -n 's/^game saved: //p')
echo "saved: $saved"
# The new game's slot is named from its start: the ready line, before any save, names the slot the
# game is then saved to.
started=$(printf '%s\n' "$first" | sed -n 's/^game ready: //p')
echo "started: $started"
case "$started" in
"" | *"slot ")
    echo "FAIL: the new game's ready line names no slot"
    exit 1
    ;;
esac
if [ "${started##* slot }" != "${saved##* slot }" ]; then
    echo "FAIL: the new game was saved to another slot than the one its ready line names"
    exit 1
fi
case "$saved" in
"" | *"minutes 0 "* | *"slot ")
    echo "$first"
    echo "FAIL: no game was saved, or the saved game has not run (no minutes) or has no slot"
    exit 1
    ;;
esac

second=$("$exe" --headless --continue --frames 1 --data-dir "$data") || {
    echo "$second"
    echo "FAIL: the continued run failed"
    exit 1
}
ready=$(printf '%s\n' "$second" | sed -n 's/^game ready: //p')
echo "ready: $ready"
if [ "$saved" != "$ready" ]; then
    echo "FAIL: the continued game is not the saved one"
    exit 1
fi
