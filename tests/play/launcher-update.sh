#!/bin/sh
# The launcher's update road in the executable: a copy of the installation points at a local
# resource server (Python's http.server) that serves a newer release with one new resource file;
# the script answers the size question and reaches the game, and the size question's screenshot is
# checked: the launcher's root form covers the screen, its dialog panel is centred on it (as the
# game's own forms are), and no blank third button is drawn. Without python3 or openssl the test
# is skipped.
# Usage: launcher-update.sh <quorvale> <resourcepack> <installation> <script> <screenshot folder> <work folder>
set -eu
exe=$1
resourcepack=$2
share=$3
script=$4
shots=$5
work=$6
command -v python3 >/dev/null || exit 77
command -v openssl >/dev/null || exit 77
rm -rf "$work" "$shots"
mkdir -p "$work"

cp -R "$share" "$work/install"
cp -R "$share" "$work/new"
mkdir -p "$work/new/BaseAssets/Update"
printf 'brought by the update\n' > "$work/new/BaseAssets/Update/Note.txt"
openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2>/dev/null
key=$("$resourcepack" --install "$work/new" --out "$work/server" --signing-key "$work/key.pem" --resource-version 2 |
    sed -n 's/^AssemblyListPublicKey: //p')
[ -n "$key" ] || { echo "FAIL: the server tree could not be built"; exit 1; }

python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/server" > "$work/http.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT INT TERM
port=
for _ in $(seq 1 100); do
    port=$(sed -n 's/.* port \([0-9][0-9]*\).*/\1/p' "$work/http.log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "FAIL: the resource server did not start"; cat "$work/http.log"; exit 1; }

python3 - "$work/install/Settings" "http://127.0.0.1:$port" "$key" <<'PY'
import json, os, sys
folder, url, key = sys.argv[1:4]
path = os.path.join(folder, "ZarnGlobalSettings.json")
settings = json.load(open(path, encoding="utf-8"))
for name in ("m_InnerResourceSourceUrl", "m_ExtraResourceSourceUrl", "m_FormalResourceSourceUrl"):
    settings["m_ResourcesArea"][name] = url
json.dump(settings, open(path, "w", encoding="utf-8"), indent=2)
path = os.path.join(folder, "ZarnKavrixSettings.json")
settings = json.load(open(path, encoding="utf-8"))
settings["AssemblyListPublicKey"] = key
json.dump(settings, open(path, "w", encoding="utf-8"), indent=2)
PY

rc=0
QUORVALE_SHARE_DIR="$work/install" "$exe" --headless --updatable --script "$script" --screenshot "$shots" \
    --data-dir "$work/data" || rc=$?
[ $rc -eq 0 ] || { echo "FAIL: the script run ended with $rc"; exit 1; }
[ -f "$work/data/BaseAssets/Update/Note.txt" ] || { echo "FAIL: the update was not put in place"; exit 1; }

python3 - "$shots/launcher-size-question.png" <<'PY'
import struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("FAIL: %s is no PNG" % path)
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        sys.exit("FAIL: %s: unexpected PNG format" % path)
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, lambda x, y: tuple(rows[y][x * channels:x * channels + 3])

width, height, pixel = read_png(sys.argv[1])
faults = []
# The launch view covers the whole screen: its four corners have one colour.
corners = {pixel(2, 2), pixel(width - 3, 2), pixel(2, height - 3), pixel(width - 3, height - 3)}
if len(corners) != 1:
    faults.append("the launcher's root form does not cover the screen: corners %s" % sorted(corners))
launch = pixel(2, 2)
# The dialog's panel (600 x 340) is centred: just inside its edges is panel, just outside the
# launch view, on every side.
cx, cy, half_w, half_h = width // 2, height // 2, 300, 170
panel = pixel(cx - half_w + 5, cy + 75)
for name, inside, outside in (
        ("left", (cx - half_w + 5, cy + 75), (cx - half_w - 5, cy + 75)),
        ("right", (cx + half_w - 5, cy + 75), (cx + half_w + 5, cy + 75)),
        ("top", (cx, cy - half_h + 5), (cx, cy - half_h - 5)),
        ("bottom", (cx, cy + half_h - 5), (cx, cy + half_h + 5))):
    if pixel(*inside) != panel or pixel(*outside) != launch:
        faults.append("the dialog's %s edge is not where a centred panel has it" % name)
if panel == launch:
    faults.append("the dialog is not drawn")
# Two answers: where a third would be, there is only the panel.
if pixel(cx + 190, cy + 115) != panel:
    faults.append("a third answer button is drawn")
if faults:
    sys.exit("FAIL: " + "; ".join(faults))
PY
echo "launcher update road: ok"
