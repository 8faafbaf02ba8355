#!/bin/sh
# Making medicine in Chang'an's apothecary: a new game is saved, its agency given one idle team in
# Chang'an and four blood-stopping herbs in the knapsack, and continued with the script, which opens
# the medicine form from the city card, fills a slot through the item chooser and forges. The save
# is edited with Python's sqlite3 module; without python3 the test is skipped.
# Usage: forge.sh <quorvale> <script> <screenshot folder> <data folder> <place rows>
set -eu
exe=$1
script=$2
shots=$3
data=$4
places=$5
command -v python3 >/dev/null || exit 77
rm -rf "$data" "$shots"

"$exe" --headless --new-game --frames 2 --save --data-dir "$data" --seed 7 >/dev/null 2>&1 || {
    echo "FAIL: the new game could not be made and saved"
    exit 1
}

python3 - "$data/settings.db" "$places" <<'PY'
import json, sqlite3, sys

db, places = sys.argv[1], sys.argv[2]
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
# The agency's knapsack is the player's own: 4 of the herb, which only the recipe of 3 herbs can take.
player["LifeData"]["knapsackInventory"]["Stacks"] = [{"itemId": 3001, "Count": 4}]
store.execute("UPDATE settings SET value = ? WHERE key = ?", (json.dumps(save, ensure_ascii=False), key))
store.commit()
store.close()
PY

# Seeded, so that the continued game draws the same events on every run.
exec "$exe" --headless --continue --script "$script" --screenshot "$shots" --data-dir "$data" --seed 7
