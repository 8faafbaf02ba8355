#!/bin/sh
# A seeded new game with its agency on the roads is the same game every time: two runs of one
# seed over fresh data folders end in the same state digest, past the month's end, with the
# journeys under way and explorations counted; another seed ends elsewhere. 9,000 frames leave room
# for the clock to stand while robberies are fought in the battle view and the month is settled.
# Usage: SeededMonth.sh <quorvale> <data folder>
set -eu
exe=$1
data=$2

run() {
    rm -rf "$data"
    out=$("$exe" --headless --seed "$1" --new-game --frames 9000 --data-dir "$data") || {
        echo "$out"
        echo "FAIL: the seeded run $1 failed"
        exit 1
    }
    printf '%s\n' "$out" | sed -n 's/^game state: //p'
}

first=$(run 11)
second=$(run 11)
other=$(run 12)
echo "seed 11: $first"
echo "seed 12: $other"
case "$first" in
"" | *"month 0 "*)
    echo "FAIL: no digest, or the run did not pass the month's end"
    exit 1
    ;;
esac
case "$first" in
*"escort"* | *"trip"*) ;;
*)
    echo "FAIL: no team is on the road"
    exit 1
    ;;
esac
if [ "$first" != "$second" ]; then
    echo "second: $second"
    echo "FAIL: two runs of one seed differ"
    exit 1
fi
if [ "$first" = "$other" ]; then
    echo "FAIL: two seeds give the same game"
    exit 1
fi
