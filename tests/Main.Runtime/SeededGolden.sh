#!/bin/sh
# Seeded new games played by themselves for two months print exactly the lines kept in golden/:
# a change meant to leave the game as it is (a speed-up, a clean-up) shows here as soon as it
# alters a seeded game. A change that alters seeded games on purpose writes the files again:
#   tests/Main.Runtime/SeededGolden.sh --update build/release/Main.Runtime/quorvale /tmp/quorvale-golden
# Usage: SeededGolden.sh [--update] <quorvale> <data folder>
set -eu
update=0
if [ "${1:-}" = "--update" ]; then
    update=1
    shift
fi
exe=$1
data=$2
golden=$(dirname "$0")/golden
months=2
status=0
for seed in 3 7; do
    file="$golden/seed-$seed-months-$months.txt"
    rm -rf "$data"
    out=$("$exe" --headless --seed "$seed" --new-game --months "$months" --data-dir "$data" 2>/dev/null) || {
        printf '%s\n' "$out"
        echo "FAIL: the seeded run $seed of $months months failed"
        exit 1
    }
    if [ "$update" -eq 1 ]; then
        printf '%s\n' "$out" >"$file"
        echo "wrote $file"
        continue
    fi
    if ! printf '%s\n' "$out" | diff "$file" - >/dev/null; then
        echo "FAIL: seed $seed played $months months differently from $file:"
        printf '%s\n' "$out" | diff "$file" - || true
        status=1
    fi
done
rm -rf "$data"
exit $status
