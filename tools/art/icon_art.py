#!/usr/bin/env python3
"""Writes the game's icon: Vazurur's happy face on a sunny rounded tile.

    python3 tools/art/icon_art.py

Output (committed): assets/Icons/vazurur.svg, the scalable icon, and
assets/Icons/vazurur-<N>.png for N in SIZES, drawn by SDL_image (the game's own
rasteriser) from the same picture, so the window, the desktop menu and the
package all show one icon. The PNGs need a C compiler and SDL2_image's headers
(both installed by `make deps`).
"""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import characters as C  # noqa: E402
from svgkit import (INK, WHITE, SUN, ORANGE, CORAL, SKY, SHADOW_OPACITY, Svg, path, circle, g, tr,  # noqa: E402
                    rrect_d, round_star_d, tint, shade)
from make_art import check  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "assets", "Icons")
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
BASE = 512


def icon(size=BASE):
    """The icon drawn at BASE units and scaled to `size` pixels."""
    s = Svg(size, size)
    k = size / BASE
    body = []
    tile = rrect_d(24, 24, 464, 464, 104)
    body.append(path(tile, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 12)))
    bg = s.lin(0, 24, 0, 488, [(0, tint(SUN, 0.35)), (0.55, SUN), (1, ORANGE)])
    body.append(path(tile, fill=bg, stroke=INK, stroke_width=14, stroke_linejoin="round"))
    # a sunburst of soft rays behind the head
    for i in range(12):
        a = i * 30
        body.append(path("M0 0 L-26 -250 L26 -250 Z", fill=WHITE, fill_opacity=0.22,
                         transform=tr(256, 276, a)))
    body.append(path(rrect_d(52, 44, 408, 60, 30), fill=WHITE, fill_opacity=0.3))
    # the head, large and a little low so the hair's cowlick stays inside the tile
    body.append(g(C.za_head("happy", sw=6), transform=tr(256, 292, 0, 1.95)))
    # sparkles: the game's stars
    for sx, sy, sr, col in ((104, 120, 30, WHITE), (414, 118, 22, WHITE), (420, 420, 26, CORAL)):
        body.append(path(round_star_d(sx, sy, sr, sr * 0.38, 4, -90, 0.12), fill=col, stroke=INK,
                         stroke_width=6, stroke_linejoin="round"))
    body.append(circle(96, 404, 12, fill=SKY, stroke=INK, stroke_width=5))
    s.add(g(body, transform=tr(0, 0, 0, k) if size != BASE else None))
    return s.text()


RASTER_C = r"""
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
int main(int argc, char **argv) {
  int bad = 0;
  SDL_Init(0);
  for (int i = 1; i + 1 < argc; i += 2) {
    SDL_Surface *s = IMG_Load(argv[i]);
    if (!s || IMG_SavePNG(s, argv[i + 1]) != 0) { fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError()); bad = 1; }
    if (s) SDL_FreeSurface(s);
  }
  return bad;
}
"""


def rasterise(pairs, work):
    src = os.path.join(work, "svg2png.c")
    exe = os.path.join(work, "svg2png")
    with open(src, "w") as f:
        f.write(RASTER_C)
    flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "SDL2_image"], text=True).split()
    subprocess.check_call(["cc", src, "-o", exe] + flags)
    args = [exe]
    for svg, png in pairs:
        args += [svg, png]
    subprocess.check_call(args)


def main():
    os.makedirs(OUT, exist_ok=True)
    scalable = icon()
    check("Icons/vazurur.svg", scalable)
    with open(os.path.join(OUT, "vazurur.svg"), "w", encoding="utf-8", newline="\n") as f:
        f.write(scalable)
    with tempfile.TemporaryDirectory() as work:
        pairs = []
        for n in SIZES:
            svg = os.path.join(work, "icon-%d.svg" % n)
            text = icon(n)
            check("icon-%d.svg" % n, text)
            with open(svg, "w", encoding="utf-8") as f:
                f.write(text)
            pairs.append((svg, os.path.join(OUT, "vazurur-%d.png" % n)))
        rasterise(pairs, work)
    print("wrote the icon and %d PNG sizes under %s" % (len(SIZES), os.path.relpath(OUT, os.getcwd())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
