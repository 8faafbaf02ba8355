#!/bin/sh
# Buying and selling in Chang'an market's shop: a new game is saved and moved to its fourth month
# (the scripts were written against the stock and prices its shop draws there: a shop restocks
# when it is opened once its restock interval has passed since its last restock, for Chang'an's
# market a month, and a new game's shops count their last restock as the month before the game's
# first), then continued twice with the same seed: once to buy with the amount chooser and look at
# the goods in the storeroom (saved), once to sell some of them back. The save is edited with
# Python's sqlite3 module; without python3 the test is skipped.
# Usage: trade.sh <quorvale> <buy script> <sell script> <screenshot folder> <data folder>
set -eu
exe=$1
buy=$2
sell=$3
shots=$4
data=$5
command -v python3 >/dev/null || exit 77
rm -rf "$data" "$shots"

"$exe" --headless --new-game --frames 2 --save --data-dir "$data" >/dev/null 2>&1 || {
    echo "FAIL: the new game could not be made and saved"
    exit 1
}

python3 - "$data/settings.db" <<'PY'
import json, sqlite3, sys

store = sqlite3.connect(sys.argv[1])
month = {"Year": 0, "Month": 3}
rows = store.execute("SELECT key, value FROM settings WHERE key = 'GameSave' OR key LIKE 'GameSave.%'").fetchall()
for key, value in rows:
    save = json.loads(value)
    entry = save["<>Object"]
    headers = [slot for slot in entry if slot.get("EntryKey")] if key == "GameSave" else [entry["bref"]]
    if not headers:
        sys.exit("FAIL: no saved game in " + key)
    for header in headers:
        header["LifeTime"] = month
    store.execute("UPDATE settings SET value = ? WHERE key = ?", (json.dumps(save, ensure_ascii=False), key))
store.commit()
store.close()
PY

"$exe" --headless --continue --seed 4 --trade buy:10001 --script "$buy" --screenshot "$shots" --data-dir "$data" \
    --save || {
    echo "FAIL: buying did not go as scripted"
    exit 1
}
exec "$exe" --headless --continue --seed 4 --trade sell:10001 --script "$sell" --screenshot "$shots" --data-dir "$data"
