#!/bin/sh
# A seeded new game played by itself for some months: the run ends by itself once the months have
# passed, with no error in the log and every month's salaries paid or counted (the run fails
# otherwise), escorts delivered and explorations completed; two runs of one seed over fresh
# data folders print the same state and the same account of the months, another seed does not.
# Usage: SeededYear.sh <quorvale> <data folder> <months>
set -eu
exe=$1
data=$2
months=$3

run() {
    rm -rf "$data"
    out=$("$exe" --headless --seed "$1" --new-game --months "$months" --data-dir "$data") || {
        echo "$out"
        echo "FAIL: the seeded run $1 of $months months failed"
        exit 1
    }
    printf '%s\n' "$out" | sed -n 's/^game state: //p; s/^months played: //p'
}

first=$(run 11)
second=$(run 11)
other=$(run 12)
echo "seed 11: $first"
echo "seed 12: $other"
if [ "$first" != "$second" ]; then
    echo "second: $second"
    echo "FAIL: two runs of one seed differ"
    exit 1
fi
if [ "$first" = "$other" ]; then
    echo "FAIL: two seeds give the same game"
    exit 1
fi
account=$(printf '%s\n' "$first" | sed -n 2p)
case "$account" in
"months $months "*) ;;
*)
    echo "FAIL: the run did not stop after $months months"
    exit 1
    ;;
esac
# One account per month's end, each with fighters on the payroll.
ends=$(printf '%s\n' "$account" | grep -o '| [0-9]*-[0-9]* salaries [0-9]*/[1-9][0-9]*' | wc -l)
if [ "$ends" -ne "$months" ]; then
    echo "FAIL: $ends month ends were accounted for, not $months"
    exit 1
fi
delivered=$(printf '%s\n' "$account" | sed -n 's/.* escorts \([0-9]*\)\/\([0-9]*\) .*/\1/p')
explored=$(printf '%s\n' "$account" | sed -n 's/.* explorations \([0-9]*\)\/[0-9]* .*/\1/p')
if [ "${delivered:-0}" -lt 1 ]; then
    echo "FAIL: no escort was delivered"
    exit 1
fi
if [ "${explored:-0}" -lt 1 ]; then
    echo "FAIL: no exploration was completed"
    exit 1
fi
