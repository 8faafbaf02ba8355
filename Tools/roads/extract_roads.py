#!/usr/bin/env python3
"""Writes the road file from the world-map form: every UIMapRoad element joins its two cities,
and its rectangle's height is the road's length in world-map units.

    Tools/roads/extract_roads.py Content/BaseAssets/UI/UIForms/UIMapPanel/UIMapPanel.prefab.json \
        Content/Roads/roads.json
"""
import json
import sys


def roads_of(node, found):
    for component in node.get("components", []):
        if component.get("type") == "HotfixGamePlay.UI.UIMapRoad":
            cities = component.get("properties", {}).get("cities", [])
            if len(cities) != 2:
                raise SystemExit(f"{node.get('name')}: a road joins two cities, not {cities}")
            size = node.get("rect", {}).get("sizeDelta", [0, 0])
            found.append({"From": cities[0], "To": cities[1], "Length": size[1]})
    for child in node.get("children", []):
        roads_of(child, found)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        form = json.load(f)
    found = []
    roads_of(form, found)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r) for r in found) + "\n]\n")
    print(f"{len(found)} roads written to {sys.argv[2]}")


if __name__ == "__main__":
    main()
