#!/usr/bin/env python3
"""Writes the game's pictures as SVG into assets/Images.

Run from anywhere: python3 tools/art/make_art.py [name-filter ...]
The output depends only on this code, so every run writes the same bytes.
"""

import json
import os
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ui_art  # noqa: E402
import level01_art  # noqa: E402
import scenes  # noqa: E402
import map_art  # noqa: E402
import clues_art  # noqa: E402
import fruits_art  # noqa: E402
import advert_art  # noqa: E402
import chat_art  # noqa: E402
import level02_art  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "assets", "Images")


def collect():
    items = {}
    for mod in (ui_art, level01_art, scenes, map_art, clues_art, fruits_art, advert_art, chat_art, level02_art):
        items.update(mod.files())
    return items


# What nanosvg (SDL_image) draws; anything else would silently vanish in the game.
ALLOWED_TAGS = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
                "linearGradient", "radialGradient", "stop"}
ALLOWED_ATTRS = {"xmlns", "width", "height", "viewBox", "id", "transform", "d", "points", "x", "y",
                 "rx", "ry", "cx", "cy", "r", "fx", "fy", "x1", "y1", "x2", "y2", "offset",
                 "gradientUnits", "stop-color", "stop-opacity", "fill", "fill-opacity", "fill-rule",
                 "stroke", "stroke-width", "stroke-opacity", "stroke-linecap", "stroke-linejoin",
                 "stroke-dasharray", "opacity"}


def check(rel, text):
    """Refuse pictures the game's rasteriser would draw wrongly."""
    root = ET.fromstring(text)
    vb = root.get("viewBox", "").split()
    if len(vb) != 4 or vb[:2] != ["0", "0"] or vb[2] != root.get("width") or vb[3] != root.get("height"):
        raise SystemExit("%s: width/height must equal the viewBox size" % rel)
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag not in ALLOWED_TAGS:
            raise SystemExit("%s: <%s> is not drawn by nanosvg" % (rel, tag))
        for a, v in el.attrib.items():
            if a not in ALLOWED_ATTRS:
                raise SystemExit("%s: attribute %s is not allowed" % (rel, a))
            if "rgba(" in v or "hsl(" in v:
                raise SystemExit("%s: colour %s is not understood by nanosvg" % (rel, v))
        if tag in ("linearGradient", "radialGradient") and el.get("gradientUnits") != "userSpaceOnUse":
            raise SystemExit("%s: gradients must use userSpaceOnUse" % rel)


def write(rel, content):
    dest = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    if not isinstance(content, str):
        if hasattr(content, "text"):
            content = content.text()
            check(rel, content)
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
