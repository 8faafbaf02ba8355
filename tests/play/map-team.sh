#!/bin/sh
# A continued game with one team at hand, for the map and battle scripts: a new game is saved,
# given one idle team of the player's own fighter in Chang'an (its home city, so the script knows
# where to click), and continued with the script. The save is edited with Python's sqlite3 module;
# without python3 the test is skipped.
# Usage: map-team.sh <quorvale> <script> <screenshot folder> <data folder> <place rows> [seed [item:count ...]]
# The seed (7 when none is given) makes the continued game's random draws (a battle's, a road
# event's) the same on every run. The stacks after it are put in the agency's knapsack (the
# player's own), in place of what it holds.
set -eu
exe=$1
script=$2
shots=$3
data=$4
places=$5
seed=${6:-7}
[ $# -gt 6 ] && shift 6 || shift $#
command -v python3 >/dev/null || exit 77
rm -rf "$data" "$shots"

"$exe" --headless --new-game --frames 2 --save --data-dir "$data" --seed 7 >/dev/null 2>&1 || {
    echo "FAIL: the new game could not be made and saved"
    exit 1
}

python3 - "$data/settings.db" "$places" "$@" <<'PY'
import json, sqlite3, sys

db, places, stacks = sys.argv[1], sys.argv[2], sys.argv[3:]
home = next(p for p in json.load(open(places, encoding="utf-8")) if p["Id"] == 10001)
record = {key: home[key] for key in ("Id", "Name", "Commands", "Description")}
store = sqlite3.connect(db)
rows = store.execute("SELECT key, value FROM settings WHERE key LIKE 'GameSave.%'").fetchall()
if len(rows) != 1:
    sys.exit("FAIL: expected one saved game, found %d" % len(rows))
key, value = rows[0]
save = json.loads(value)
entry = save["<>Object"]
entry["BornPlace"] = record
player = entry["Recruit"]["recruitedCharacters"][0]
entry["Recruit"]["teams"] = [{
    "name": "甲队", "id": 1, "isAI": False, "roleIds": [player["Character"]["Id"]], "curPlace": record,
    "curRoad": None, "curState": 0, "inventory": {"Capacity": 52, "Stacks": []}, "inSilence": False,
}]
# The journeys and explorations of the teams replaced go with them.
entry["OnGoingTasks"] = []
entry["OnGoingExplores"] = []
if stacks:
    knapsack = player["LifeData"]["knapsackInventory"]
    knapsack["Stacks"] = [{"itemId": int(item), "Count": int(count)}
                          for item, count in (stack.split(":") for stack in stacks)]
store.execute("UPDATE settings SET value = ? WHERE key = ?", (json.dumps(save, ensure_ascii=False), key))
store.commit()
store.close()
PY

exec "$exe" --headless --continue --script "$script" --screenshot "$shots" --data-dir "$data" --seed "$seed"
