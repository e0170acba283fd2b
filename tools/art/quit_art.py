#!/usr/bin/env python3
"""Writes the quit question's pictures into assets/Images/ui: its card (the shell
screens' panel in a warm coral) and the office clock striking home time, with a
briefcase packed and ready beneath it.

Run from anywhere: python3 tools/art/quit_art.py (the same bytes every run).
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import (Svg, INK, CREAM, WARM, SUN, ORANGE, CORAL, WOOD, WHITE, SHADOW_OPACITY,  # noqa: E402
                    tint, shade, fmt, rect, circle, path, line, rrect_d)
import make_art  # noqa: E402
import ui_art  # noqa: E402


def panel_quit():
    s = Svg(900, 860)
    s.add(ui_art.panel_shape(s, 900, 860, 140, CORAL))
    return s


def clock_home_time():
    """A round wall clock at six, two motion ticks of its ringing, and a briefcase."""
    s = Svg(440, 300)
    cx, cy, r = 172, 140, 112
    out = [circle(cx + 6, cy + 12, r, fill=INK, fill_opacity=SHADOW_OPACITY)]
    out.append(circle(cx, cy, r, fill=s.lin(0, cy - r, 0, cy + r, [(0, tint(ORANGE, 0.15)), (1, shade(ORANGE, 0.12))]),
                      stroke=INK, stroke_width=8))
    out.append(circle(cx, cy, r - 20, fill=s.lin(0, cy - r, 0, cy + r, [(0, WARM), (1, CREAM)]), stroke=INK,
                      stroke_width=5))
    for i in range(12):
        a = math.radians(i * 30)
        inner = r - (44 if i % 3 == 0 else 36)
        out.append(line(cx + math.sin(a) * inner, cy - math.cos(a) * inner, cx + math.sin(a) * (r - 28),
                        cy - math.cos(a) * (r - 28), stroke=INK, stroke_width=7 if i % 3 == 0 else 4,
                        stroke_linecap="round"))
    # Six o'clock sharp: both hands on the vertical.
    out.append(line(cx, cy, cx, cy - 58, stroke=INK, stroke_width=10, stroke_linecap="round"))
    out.append(line(cx, cy, cx, cy + 70, stroke=CORAL, stroke_width=7, stroke_linecap="round"))
    out.append(circle(cx, cy, 11, fill=INK))
    # The bells on top and the ringing marks beside them.
    for side in (-1, 1):
        bx = cx + side * 70
        out.append(path("M%s %s A40 40 0 0 1 %s %s Z" % (fmt(bx - 34), fmt(cy - r + 8), fmt(bx + 34),
                                                         fmt(cy - r + 8)),
                        fill=SUN, stroke=INK, stroke_width=6, stroke_linejoin="round"))
        for k in range(2):
            ox = cx + side * (r + 12 + k * 17)
            out.append(path("M%s %s Q%s %s %s %s" % (fmt(ox), fmt(cy - 60 + k * 6), fmt(ox + side * 14), fmt(cy - 30),
                                                     fmt(ox), fmt(cy + 0 - k * 6)),
                            fill="none", stroke=INK, stroke_width=6, stroke_linecap="round"))
    # The briefcase, packed.
    bx, by, bw, bh = 314, 168, 118, 86
    out.append(path(rrect_d(bx + 4, by + 10, bw, bh, 16), fill=INK, fill_opacity=SHADOW_OPACITY))
    out.append(path("M%s %s V%s A14 14 0 0 1 %s %s H%s A14 14 0 0 1 %s %s V%s" % (
        fmt(bx + 36), fmt(by), fmt(by - 14), fmt(bx + 50), fmt(by - 28), fmt(bx + bw - 50), fmt(bx + bw - 36),
        fmt(by - 14), fmt(by)), fill="none", stroke=INK, stroke_width=8, stroke_linecap="round"))
    out.append(path(rrect_d(bx, by, bw, bh, 16), fill=s.lin(0, by, 0, by + bh, [(0, tint(WOOD, 0.15)),
                                                                                 (1, shade(WOOD, 0.1))]),
                    stroke=INK, stroke_width=7))
    out.append(line(bx + 6, by + 34, bx + bw - 6, by + 34, stroke=shade(WOOD, 0.35), stroke_width=5))
    out.append(rect(bx + bw / 2 - 13, by + 24, 26, 22, rx=5, fill=SUN, stroke=INK, stroke_width=4))
    out.append(path("M%s %s H%s" % (fmt(bx + 20), fmt(by + 12), fmt(bx + 40)), stroke=WHITE, stroke_width=6, stroke_linecap="round",
                    stroke_opacity=0.5))
    s.add(out)
    return s


def files():
    return {"ui/panel_quit.svg": panel_quit(), "ui/quit_clock.svg": clock_home_time()}


if __name__ == "__main__":
    for rel, picture in sorted(files().items()):
        make_art.write(rel, picture)
