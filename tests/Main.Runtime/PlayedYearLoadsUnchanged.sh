#!/bin/sh
# A save the game wrote loads unchanged: a seeded new game plays a year by itself and is saved; a
# second run continues it and saves again at once, without a frame played. The saved game, the slot
# list and the last key are the texts the first run stored (only the time of saving differs), and
# the load neither refused nor replaced nor dropped anything.
# Usage: PlayedYearLoadsUnchanged.sh <quorvale> <data folder>
set -eu
exe=$1
data=$2
rm -rf "$data"

# The store's saves, one key a line, without what a save holds only for the moment it was made:
# the time of saving, the care pass's frame counter (never read back), and a battle (a team saved
# fighting goes on along its journey, or waits when it has none).
stored() {
    python3 - "$data/settings.db" <<'EOF'
import json, sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute(
    "SELECT key, value FROM settings WHERE key = 'LastSaveKey' OR key LIKE 'GameSave%' ORDER BY key")
for key, value in rows:
    if key == "LastSaveKey":
        print(key, value)
        continue
    body = json.loads(value)["<>Object"]
    for header in body if isinstance(body, list) else [body["bref"]]:
        header.pop("UpdateAt", None)
    if isinstance(body, dict):
        recruit = body.get("Recruit", {})
        recruit.pop("autoRecoveryTick", None)
        travelling = {task.get("<>Object", task).get("teamId") for task in body.get("OnGoingTasks", [])}
        for team in recruit.get("teams", []):
            if team.get("curState") == 2:
                if team.get("id") in travelling:
                    team["curState"] = 1
                else:
                    team.pop("curState")
    print(key, json.dumps(body, ensure_ascii=False))
EOF
}

first=$("$exe" --headless --seed 11 --new-game --months 12 --save --data-dir "$data" 2>&1) || {
    echo "$first"
    echo "FAIL: the year was not played and saved"
    exit 1
}
printf '%s\n' "$first" | grep '^game saved: '
before=$(stored)

second=$("$exe" --headless --continue --frames 0 --save --data-dir "$data" 2>&1) || {
    echo "$second"
    echo "FAIL: the saved year was not continued and saved"
    exit 1
}
printf '%s\n' "$second" | grep '^game ready: '
if printf '%s\n' "$second" | grep -E 'no longer|the save lacks|lacks:|cannot be read'; then
    echo "FAIL: the load of a save the game wrote replaced or dropped something"
    exit 1
fi
after=$(stored)

if [ "$before" != "$after" ]; then
    printf '%s\n' "$before" >"$data/before.txt"
    printf '%s\n' "$after" >"$data/after.txt"
    diff "$data/before.txt" "$data/after.txt" | cut -c1-2000
    echo "FAIL: the saved year changed when it was loaded and saved again"
    exit 1
fi
echo "the year's save loaded and saved unchanged ($(printf '%s\n' "$after" | wc -c) bytes)"
