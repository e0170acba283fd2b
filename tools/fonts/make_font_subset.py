#!/usr/bin/python3
"""Writes assets/Fonts/GameFont.ttf: the system CJK font cut down to the characters the
game can show.

The game draws with this small font and falls back to the full system font only for
text that comes from outside (SDK toasts, player names, pushes). Every character that
can come from the game itself is collected here:
  - the screen templates (assets/Views) and the tables (assets/Cfg),
  - the string literals of src/ and the hot-fix scripts (assets/ILScripts,
    tools/hotfix/src),
  - printable ASCII, full-width forms and common CJK punctuation,
  - the characters FreeType's auto-hinter measures a CJK font by, so the cut font is
    hinted, and so drawn, exactly like the full one.

Run with Debian's python3 and python3-fonttools (`make font` installs it):
    /usr/bin/python3 tools/fonts/make_font_subset.py [--font FILE] [--out FILE]
The output is reproducible: the same inputs write the same bytes.
"""

import argparse
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SYSTEM_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
OUT = os.path.join(ROOT, "assets", "Fonts", "GameFont.ttf")

# Whole files whose every character may be shown.
TEXT_FOLDERS = ["assets/Views", "assets/Cfg", "assets/ILScripts", "tools/hotfix/src"]
TEXT_SUFFIXES = (".json", ".txt", ".lua")
# Sources: only what stands inside string literals.
SOURCE_FOLDERS = ["src"]
SOURCE_SUFFIXES = (".cpp", ".h")

PUNCTUATION = (
    "，。、；：？！…—～·‘’“”「」『』（）《》〈〉【】〔〕［］｛｝"
    "￥％＋－＝×÷＜＞／＼｜＠＃＆＊＿"
    "°℃←↑→↓√●○■□◆◇★☆♪"
)
# FreeType's auto-hinter reads the CJK blue zones and the standard stem width from these
# characters; without them the cut font would be hinted differently at small sizes.
AUTOHINT_CJK = (
    "田囗"
    "他们你來們到和地对對就席我时時會来為能舰說说这這齊军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
    "个为人以個大有主些因它想意生當看着者自著裡过还进進過道還"
    "她将將年得情最样樣通即吗吧听呢品响嗎师師收断斷明眼間间际陈限除陳随際隨"
    "事前學或政斯新沒没然特球第經谁起例別别制动動增指朝期构物确种調调費费都"
)

STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def walk(folders, suffixes):
    for folder in folders:
        base = os.path.join(ROOT, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(suffixes):
                    yield os.path.join(dirpath, name)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def collect():
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0xFF01, 0xFF5F))  # full-width forms
    chars.update("\u3000" + PUNCTUATION + AUTOHINT_CJK)
    for path in walk(TEXT_FOLDERS, TEXT_SUFFIXES):
        chars.update(read(path))
    for path in walk(SOURCE_FOLDERS, SOURCE_SUFFIXES):
        for literal in STRING_LITERAL.findall(read(path)):
            chars.update(literal)
    return sorted(c for c in chars if ord(c) >= 0x20)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", default=SYSTEM_FONT, help="the full font (a .ttc: its first face)")
    parser.add_argument("--out", default=OUT)
    args = parser.parse_args()
    if not os.path.exists(args.font):
        sys.exit(f"make_font_subset: the full font {args.font} is missing (apt-get install fonts-wqy-microhei)")

    chars = collect()
    if args.font.endswith(".ttc"):
        font = TTCollection(args.font).fonts[0]
    else:
        from fontTools.ttLib import TTFont

        font = TTFont(args.font)
    cmap = font.getBestCmap()
    wanted = [ord(c) for c in chars]
    missing = [c for c in chars if ord(c) not in cmap and not c.isspace()]

    options = subset.Options()
    options.layout_features = ["*"]
    # Names stay the English ones alone (the default): tools that describe the file, such as
    # the packaging's, choke on the others' bytes.
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = True
    options.recalc_timestamp = False
    options.drop_tables += ["FFTM"]  # a font editor's timestamps, nothing the game reads
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    font.recalcTimestamp = False  # the same inputs write the same bytes
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    font.save(args.out)
    print(f"{os.path.relpath(args.out, ROOT)}: {len(wanted)} characters, {os.path.getsize(args.out)} bytes")
    if missing:
        print("not in the full font either: " + "".join(missing))


if __name__ == "__main__":
    main()
