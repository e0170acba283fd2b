#!/usr/bin/env python3
"""Writes the game's pictures as SVG into assets/Images.

Run from anywhere: python3 tools/art/make_art.py [name-filter ...]
The output depends only on this code, so every run writes the same bytes.
"""

import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ui_art  # noqa: E402
import level01_art  # noqa: E402
import scenes  # noqa: E402
import map_art  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "assets", "Images")


def collect():
    items = {}
    for mod in (ui_art, level01_art, scenes, map_art):
        items.update(mod.files())
    return items


def write(rel, content):
    dest = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    if not isinstance(content, str):
        if hasattr(content, "text"):
            content = content.text()
        else:
            content = json.dumps(content, indent=2, sort_keys=False) + "\n"
    with open(dest, "w", encoding="utf-8", newline="\n") as f:
        f.write(content)


def main(argv):
    filters = argv[1:]
    items = collect()
    n = 0
    for rel in sorted(items):
        if filters and not any(f in rel for f in filters):
            continue
        write(rel, items[rel])
        n += 1
    print("wrote %d files under %s" % (n, os.path.relpath(OUT, os.getcwd())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
