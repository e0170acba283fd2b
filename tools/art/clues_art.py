"""The find-the-clues level: the meeting-room picture, its clue highlights and found-marks,
and the tap marker.

The picture is one 1040 x 1140 scene (x right, y down). Six colleagues cheat in it, one clue
each; CLUES gives the spot of every clue (centre and size, picture pixels), and
clue_layout.json carries them to the level's template generator so the spots sit on the
drawn objects.
"""

import math
import random

from svgkit import (Svg, INK, CREAM, WARM, SKY, SEA, MINT, GRASS, SUN, ORANGE, CORAL, BERRY,
                    LAVENDER, WOOD, WHITE, SKIN, SKIN_SHADE, HAIR, SHADOW_OPACITY,
                    mix, tint, shade, fmt, rect, circle, ellipse, path, poly, line, g, tr,
                    smooth_d, rrect_d, pill_d, pts_d, cloud_d, round_star_d)
import characters as C
import scenes

W, H = 1040, 1140
MOUTH = C.MOUTH

# Clue spots in picture pixels: (centre x, centre y, width, height), by prompt index.
CLUES = [
    (372, 478, 176, 164),   # 0 小王: asleep behind glasses with painted eyes
    (236, 1010, 190, 170),  # 1 小强: cucumber crisps in his lap
    (566, 462, 180, 170),   # 2 G胖: earphones in
    (930, 402, 140, 190),   # 3 小陈: the phone shows his girlfriend
    (150, 650, 160, 150),   # 4 the boss: trousers not done up
    (758, 762, 190, 130),   # 5 小李: "minutes" that are a drawing of the boss
]

TABLE_BACK_Y = 650
TABLE_FRONT_Y = 850


def _o(sw=4):
    return dict(stroke=INK, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round")


def stroke(d, col=INK, w=4, **kw):
    return path(d, fill="none", stroke=col, stroke_width=w, stroke_linecap="round",
                stroke_linejoin="round", **kw)


# ================================================================ people
def head(cx, cy, r, skin=SKIN, hair=HAIR, style="short", sw=4):
    """A round front-facing head with ears and hair; the face is drawn on top by the caller."""
    o = _o(sw)
    out = [rect(cx - r * 0.28, cy + r * 0.6, r * 0.56, r * 0.5, rx=6, fill=shade(skin, 0.12), **o)]
    for ex in (-1, 1):
        out.append(ellipse(cx + ex * r * 0.98, cy + r * 0.08, r * 0.2, r * 0.26, fill=skin, **o))
    out.append(ellipse(cx, cy, r, r * 0.94, fill=skin, **o))
    out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx - r * 0.8), fmt(cy + r * 0.45), fmt(cx), fmt(cy + r * 1.15), fmt(cx + r * 0.8), fmt(cy + r * 0.45),
        fmt(cx), fmt(cy + r * 0.85), fmt(cx - r * 0.8), fmt(cy + r * 0.45)), fill=SKIN_SHADE, fill_opacity=0.4))
    if style == "short":
        pts = [(-1.02, 0.05), (-1.05, -0.45), (-0.7, -0.92), (-0.2, -1.1), (0.35, -1.06), (0.85, -0.8),
               (1.06, -0.35), (1.0, 0.05), (0.82, -0.3), (0.45, -0.48), (0.1, -0.38), (-0.3, -0.5),
               (-0.75, -0.3)]
    elif style == "spiky":
        pts = [(-1.02, 0.0), (-1.1, -0.5), (-0.8, -0.85), (-0.7, -1.25), (-0.35, -1.0), (-0.1, -1.35),
               (0.15, -1.02), (0.5, -1.3), (0.6, -0.95), (1.0, -0.95), (1.05, -0.4), (1.0, 0.0),
               (0.8, -0.35), (0.3, -0.5), (-0.2, -0.42), (-0.7, -0.4)]
    elif style == "bob":
        pts = [(-1.12, 0.7), (-1.15, -0.4), (-0.75, -0.95), (0, -1.12), (0.75, -0.95), (1.15, -0.4),
               (1.12, 0.7), (0.85, 0.7), (0.85, -0.2), (0.4, -0.5), (-0.2, -0.35), (-0.85, -0.2),
               (-0.85, 0.7)]
    elif style == "curly":
        pts = []
        for i in range(15):
            a = math.radians(180 + i * 180 / 14)
            rr = 1.1 if i % 2 == 0 else 0.98
            pts.append((math.cos(a) * rr, math.sin(a) * rr * 0.95 - 0.05))
        pts += [(0.9, -0.25), (0.4, -0.45), (-0.4, -0.45), (-0.9, -0.25)]
    else:  # bald with a comb-over
        pts = None
    if pts:
        out.append(path(smooth_d([(cx + x * r, cy + y * r) for x, y in pts], k=0.6), fill=hair, **o))
        out.append(stroke("M%s %s Q%s %s %s %s" % (fmt(cx - r * 0.55), fmt(cy - r * 0.75), fmt(cx - r * 0.1),
                                                   fmt(cy - r * 0.95), fmt(cx + r * 0.3), fmt(cy - r * 0.9)),
                          tint(hair, 0.3), sw * 1.2))
    out.append(ellipse(cx - r * 0.6, cy + r * 0.35, r * 0.17, r * 0.1, fill=CORAL, fill_opacity=0.35))
    out.append(ellipse(cx + r * 0.6, cy + r * 0.35, r * 0.17, r * 0.1, fill=CORAL, fill_opacity=0.35))
    return out


def eyes_open(cx, cy, dx, r=7, look=(0, 0)):
    out = []
    for s in (-1, 1):
        out.append(ellipse(cx + s * dx, cy, r * 1.25, r * 1.4, fill=WHITE, stroke=INK, stroke_width=2.5))
        out.append(circle(cx + s * dx + look[0], cy + look[1], r * 0.75, fill=INK))
        out.append(circle(cx + s * dx + look[0] + 2, cy + look[1] - 2, r * 0.25, fill=WHITE))
    return out


def brows(cx, cy, dx, col=HAIR, tilt=0, w=14, sw=4.5):
    return [stroke("M%s %s L%s %s" % (fmt(cx - dx - w / 2), fmt(cy + tilt), fmt(cx - dx + w / 2), fmt(cy - tilt)), col, sw),
            stroke("M%s %s L%s %s" % (fmt(cx + dx - w / 2), fmt(cy - tilt), fmt(cx + dx + w / 2), fmt(cy + tilt)), col, sw)]


def torso(cx, top, w, h, col, sw=4, collar=WHITE, tie=None, jacket=None):
    """A seated torso from the shoulders down (cut by the table), shoulders rounded."""
    o = _o(sw)
    out = [path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx - w / 2), fmt(top + h), fmt(cx - w / 2 - 4), fmt(top + 6), fmt(cx), fmt(top - 6),
        fmt(cx + w / 2 + 4), fmt(top + 6), fmt(cx + w / 2), fmt(top + h)), fill=jacket or col, **o)]
    if jacket:
        out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (fmt(cx - w * 0.2), fmt(top - 2), fmt(cx + w * 0.2),
                                                          fmt(top - 2), fmt(cx + w * 0.1), fmt(top + h),
                                                          fmt(cx - w * 0.1), fmt(top + h)), fill=col, **o))
    out.append(poly([(cx - 18, top - 4), (cx, top + 16), (cx - 4, top + 22), (cx - 24, top + 6)], fill=collar, **_o(3)))
    out.append(poly([(cx + 18, top - 4), (cx, top + 16), (cx + 4, top + 22), (cx + 24, top + 6)], fill=collar, **_o(3)))
    if tie:
        out.append(path("M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (fmt(cx - 6), fmt(top + 14), fmt(cx + 6), fmt(top + 14),
                                                                 fmt(cx + 9), fmt(top + h - 8), fmt(cx), fmt(top + h),
                                                                 fmt(cx - 9), fmt(top + h - 8)), fill=tie, **_o(3)))
    return out


def chair_back(cx, top, w, col=shade(SEA, 0.2)):
    return [path(rrect_d(cx - w / 2, top, w, TABLE_BACK_Y - top + 10, 26, 6), fill=col, **_o(4)),
            path(rrect_d(cx - w / 2 + 12, top + 10, w - 24, 20, 10), fill=tint(col, 0.25))]


def arm_on_table(x0, y0, x1, y1, sleeve, sw=4, width=30):
    """An arm lying on the table from the shoulder (x0, y0) to the hand (x1, y1)."""
    out = [stroke("M%s %s L%s %s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), INK, width + sw * 2),
           stroke("M%s %s L%s %s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), sleeve, width)]
    out.append(circle(x1, y1, width * 0.52, fill=SKIN, **_o(sw)))
    return out


# ---------------------------------------------------------------- the six cheats
def boss(s):
    """The boss at the board: bald with a comb-over, a moustache, a round belly, pointing at
    the chart. His fly is open and heart-print shorts show."""
    cx = 150
    out = []
    out.append(ellipse(cx, 786, 90, 14, fill=INK, fill_opacity=0.18))
    suit = shade(SEA, 0.55)
    o = _o(4)
    # legs
    for lx in (-34, 34):
        out.append(path(rrect_d(cx + lx - 26, 600, 52, 176, 16, 8), fill=shade(suit, 0.1), **o))
        out.append(path("M%s 770 Q%s 752 %s 756 Q%s 766 %s 788 L%s 788 Z" % (
            fmt(cx + lx - 32), fmt(cx + lx - 10), fmt(cx + lx + 20), fmt(cx + lx + 40), fmt(cx + lx + 42),
            fmt(cx + lx - 32)), fill=shade(WOOD, 0.5), **o))
    # belly and shirt
    out.append(path("M%s 352 Q%s 360 %s 470 Q%s 560 %s 612 L%s 612 Q%s 560 %s 470 Q%s 360 %s 352 Z" % (
        fmt(cx - 56), fmt(cx - 110), fmt(cx - 100), fmt(cx - 96), fmt(cx - 70), fmt(cx + 70),
        fmt(cx + 100), fmt(cx + 104), fmt(cx + 110), fmt(cx + 56)), fill=WHITE, **o))
    # jacket, open over the belly
    for sgn in (-1, 1):
        out.append(path("M%s 350 Q%s 356 %s 470 Q%s 560 %s 614 L%s 614 Q%s 520 %s 420 Z" % (
            fmt(cx + sgn * 30), fmt(cx + sgn * 118), fmt(cx + sgn * 112), fmt(cx + sgn * 108), fmt(cx + sgn * 84),
            fmt(cx + sgn * 52), fmt(cx + sgn * 70), fmt(cx + sgn * 40)), fill=suit, **o))
    out.append(path("M%s 356 L%s 356 L%s 372 L%s 560 L%s 574 L%s 560 L%s 372 Z" % (
        fmt(cx - 10), fmt(cx + 10), fmt(cx + 14), fmt(cx + 12), fmt(cx), fmt(cx - 12), fmt(cx - 14)), fill=BERRY, **_o(3)))
    # belt and trousers top
    out.append(path(rrect_d(cx - 72, 588, 144, 26, 6), fill=shade(suit, 0.3), **o))
    out.append(rect(cx - 14, 590, 28, 22, rx=4, fill=SUN, **_o(3)))
    # the open fly: a wide V of heart-print shorts, the shirt tail poking out, the zip tab down
    out.append(path("M%s 612 L%s 612 L%s 700 Z" % (fmt(cx - 36), fmt(cx + 36), fmt(cx)), fill=tint(CORAL, 0.5), **_o(3.5)))
    for hx, hy in ((cx - 16, 622), (cx + 14, 624), (cx - 2, 646), (cx + 2, 670)):
        out.append(path("M%s %s q-5 -6 -10 0 q-4 6 10 14 q14 -8 10 -14 q-5 -6 -10 0 Z" % (fmt(hx), fmt(hy)), fill=CORAL))
    out.append(path("M%s 612 Q%s 640 %s 660 Q%s 648 %s 612 Z" % (fmt(cx - 8), fmt(cx - 22), fmt(cx - 14), fmt(cx + 2),
                                                               fmt(cx + 6)), fill=WHITE, **_o(3)))
    out.append(stroke("M%s 612 L%s 702" % (fmt(cx - 36), fmt(cx)), shade(suit, 0.4), 7))
    out.append(stroke("M%s 612 L%s 702" % (fmt(cx + 36), fmt(cx)), shade(suit, 0.4), 7))
    for i in range(6):
        y = 620 + i * 13
        t = (y - 612) / 90
        out.append(line(cx - 36 * (1 - t), y, cx - 36 * (1 - t) - 6, y + 3, stroke=SUN, stroke_width=3))
        out.append(line(cx + 36 * (1 - t), y, cx + 36 * (1 - t) + 6, y + 3, stroke=SUN, stroke_width=3))
    out.append(path(rrect_d(cx + 4, 694, 12, 26, 3), fill=SUN, **_o(2.5)))
    # arms: the left one on the hip, the right one pointing at the board
    out.append(stroke("M%s 380 Q%s 470 %s 560" % (fmt(cx - 100), fmt(cx - 132), fmt(cx - 88)), INK, 42))
    out.append(stroke("M%s 380 Q%s 470 %s 560" % (fmt(cx - 100), fmt(cx - 132), fmt(cx - 88)), suit, 34))
    out.append(circle(cx - 86, 566, 18, fill=SKIN, **o))
    out.append(stroke("M%s 384 Q%s 330 %s 282" % (fmt(cx + 98), fmt(cx + 150), fmt(cx + 196)), INK, 42))
    out.append(stroke("M%s 384 Q%s 330 %s 282" % (fmt(cx + 98), fmt(cx + 150), fmt(cx + 196)), suit, 34))
    out.append(circle(cx + 202, 276, 18, fill=SKIN, **o))
    out.append(stroke("M%s 268 L%s 240" % (fmt(cx + 210), fmt(cx + 232)), SKIN, 9))
    out.append(stroke("M%s 268 L%s 240" % (fmt(cx + 210), fmt(cx + 232)), INK, 2))
    # head: bald, three combed hairs, moustache, proud smile
    hcx, hcy, r = cx, 270, 62
    out.extend(head(hcx, hcy, r, style="bald"))
    out.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        fmt(hcx - r * 1.02), fmt(hcy + 6), fmt(hcx - r * 1.08), fmt(hcy - 30), fmt(hcx - r * 0.8), fmt(hcy - 30),
        fmt(hcx - r * 0.72), fmt(hcy - 4), fmt(hcx - r * 0.86), fmt(hcy + 2), fmt(hcx - r * 0.9), fmt(hcy + 14)), fill=HAIR))
    out.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        fmt(hcx + r * 1.02), fmt(hcy + 6), fmt(hcx + r * 1.08), fmt(hcy - 30), fmt(hcx + r * 0.8), fmt(hcy - 30),
        fmt(hcx + r * 0.72), fmt(hcy - 4), fmt(hcx + r * 0.86), fmt(hcy + 2), fmt(hcx + r * 0.9), fmt(hcy + 14)), fill=HAIR))
    for i, dx in enumerate((-20, 0, 20)):
        out.append(stroke("M%s %s Q%s %s %s %s" % (fmt(hcx - 44), fmt(hcy - 30 + i * 3), fmt(hcx + dx), fmt(hcy - 80 + i * 6),
                                                   fmt(hcx + 46), fmt(hcy - 34 + i * 4)), HAIR, 3.5))
    out.append(ellipse(hcx - 18, hcy - 40, 14, 7, fill=WHITE, fill_opacity=0.5))
    out.extend(eyes_open(hcx, hcy - 4, 22, r=6, look=(2, -1)))
    out.extend(brows(hcx, hcy - 22, 22, tilt=-3))
    out.append(ellipse(hcx, hcy + 14, 12, 10, fill=SKIN_SHADE, **_o(3)))
    out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(hcx - 30), fmt(hcy + 34), fmt(hcx - 16), fmt(hcy + 18), fmt(hcx), fmt(hcy + 26), fmt(hcx + 16), fmt(hcy + 18),
        fmt(hcx + 30), fmt(hcy + 34), fmt(hcx), fmt(hcy + 32), fmt(hcx - 30), fmt(hcy + 34)), fill=HAIR))
    out.append(stroke("M%s %s Q%s %s %s %s" % (fmt(hcx - 14), fmt(hcy + 40), fmt(hcx), fmt(hcy + 50),
                                               fmt(hcx + 14), fmt(hcy + 40)), INK, 3.5))
    return out


def xiao_wang(s):
    """小王, asleep: his glasses have wide-awake eyes painted on the lenses, his head lolls,
    a snot bubble grows and he drools onto his papers."""
    cx, cy, r = 372, 480, 56
    out = chair_back(cx, 470, 150)
    out.extend(torso(cx, 545, 136, 120, tint(MINT, 0.55), tie=SEA))
    out.extend(arm_on_table(cx - 66, 580, cx - 40, 690, tint(MINT, 0.55)))
    out.extend(arm_on_table(cx + 66, 580, cx + 44, 690, tint(MINT, 0.55)))
    hd = head(cx, cy, r, style="short")
    face = []
    # closed eyes under the glasses (only a curved line peeks out) and the painted eyes
    for sx in (-1, 1):
        ex = cx + sx * 24
        face.append(circle(ex, cy - 2, 22, fill=WHITE, stroke=INK, stroke_width=4.5))
        face.append(ellipse(ex, cy - 2, 15, 17, fill=WHITE, stroke=INK, stroke_width=2.5))
        face.append(circle(ex + 1, cy - 3, 9, fill=INK))
        face.append(circle(ex + 4, cy - 7, 3, fill=WHITE))
        # painted eyelashes: too neat to be real
        for a in (-60, -90, -120):
            ra = math.radians(a)
            face.append(stroke("M%s %s L%s %s" % (fmt(ex + 16 * math.cos(ra)), fmt(cy - 2 + 18 * math.sin(ra)),
                                                  fmt(ex + 22 * math.cos(ra)), fmt(cy - 2 + 24 * math.sin(ra))), INK, 2.5))
    face.append(stroke("M%s %s L%s %s" % (fmt(cx - 3), fmt(cy - 4), fmt(cx + 3), fmt(cy - 4)), INK, 4))
    face.append(stroke("M%s %s L%s %s" % (fmt(cx - 46), fmt(cy - 6), fmt(cx - 56), fmt(cy - 10)), INK, 4))
    face.append(stroke("M%s %s L%s %s" % (fmt(cx + 46), fmt(cy - 6), fmt(cx + 56), fmt(cy - 10)), INK, 4))
    # open sleeping mouth with drool
    face.append(ellipse(cx + 4, cy + 34, 10, 8, fill=MOUTH, **_o(3)))
    face.append(stroke("M%s %s Q%s %s %s %s" % (fmt(cx + 12), fmt(cy + 38), fmt(cx + 16), fmt(cy + 52),
                                                fmt(cx + 13), fmt(cy + 62)), SKY, 5))
    face.append(circle(cx + 13, cy + 64, 4, fill=SKY))
    # snot bubble
    face.append(circle(cx - 18, cy + 22, 13, fill=tint(SKY, 0.55), fill_opacity=0.8, stroke=SEA, stroke_width=2.5))
    face.append(circle(cx - 22, cy + 17, 3.5, fill=WHITE))
    out.append(g(hd + face, transform="rotate(-12 %s %s)" % (fmt(cx), fmt(cy + 50))))
    # a small z floats up on his side, away from G胖's music
    out.append(stroke("M%s %s L%s %s L%s %s L%s %s" % (fmt(cx - 86), fmt(cy - 70), fmt(cx - 70), fmt(cy - 70),
                                                       fmt(cx - 86), fmt(cy - 54), fmt(cx - 70), fmt(cy - 54)), LAVENDER, 4.5))
    out.append(stroke("M%s %s L%s %s L%s %s L%s %s" % (fmt(cx - 62), fmt(cy - 96), fmt(cx - 52), fmt(cy - 96),
                                                       fmt(cx - 62), fmt(cy - 86), fmt(cx - 52), fmt(cy - 86)), LAVENDER, 3.5))
    return out


def g_pang(s):
    """G胖 frowns at the board as if he had never been keener, but white earphones sit in
    his ears, their cord runs to the phone in his pocket and notes drift up."""
    cx, cy, r = 566, 462, 68
    out = chair_back(cx, 452, 190)
    shirt = tint(ORANGE, 0.45)
    out.extend(torso(cx, 540, 190, 120, shirt))
    # pocket with a phone and the cord
    out.append(path(rrect_d(cx + 30, 580, 40, 46, 5), fill=shade(shirt, 0.12), **_o(3)))
    out.append(path(rrect_d(cx + 36, 566, 28, 40, 5), fill=INK))
    out.extend(arm_on_table(cx - 92, 580, cx - 70, 700, shirt, width=38))
    out.extend(arm_on_table(cx + 92, 580, cx + 66, 700, shirt, width=38))
    out.extend(head(cx, cy, r, style="curly", hair=shade(WOOD, 0.55)))
    # chubby cheeks, serious frown, tight lips
    out.append(ellipse(cx - 44, cy + 26, 20, 14, fill=CORAL, fill_opacity=0.3))
    out.append(ellipse(cx + 44, cy + 26, 20, 14, fill=CORAL, fill_opacity=0.3))
    out.extend(eyes_open(cx, cy, 24, r=6.5, look=(-2, -2)))
    out.extend(brows(cx, cy - 22, 24, tilt=5, w=20, sw=6))
    out.append(stroke("M%s %s Q%s %s %s %s" % (fmt(cx - 4), fmt(cy + 8), fmt(cx + 4), fmt(cy + 18),
                                               fmt(cx - 2), fmt(cy + 22)), SKIN_SHADE, 4))
    # a short beard round the tight-lipped mouth
    beard = shade(WOOD, 0.55)
    out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx - 44), fmt(cy + 30), fmt(cx - 40), fmt(cy + 70), fmt(cx), fmt(cy + 74), fmt(cx + 40), fmt(cy + 70),
        fmt(cx + 44), fmt(cy + 30), fmt(cx + 20), fmt(cy + 46), fmt(cx), fmt(cy + 30), fmt(cx - 20), fmt(cy + 46),
        fmt(cx - 44), fmt(cy + 30)), fill=beard, **_o(3)))
    out.append(stroke("M%s %s L%s %s" % (fmt(cx - 12), fmt(cy + 48), fmt(cx + 12), fmt(cy + 47)), INK, 4))
    # earphones and their cords, meeting at the chest and running to the pocket
    for sx in (-1, 1):
        ex = cx + sx * r * 0.98
        out.append(stroke("M%s %s Q%s %s %s %s" % (fmt(ex), fmt(cy + 18), fmt(ex + sx * 6), fmt(cy + 70),
                                                   fmt(cx + 10), fmt(cy + 100)), WHITE, 4.5))
        out.append(ellipse(ex, cy + 8, 10, 12, fill=WHITE, **_o(3)))
        out.append(rect(ex - 3, cy + 14, 6, 16, rx=3, fill=WHITE, **_o(2.5)))
    out.append(stroke("M%s %s Q%s %s %s %s" % (fmt(cx + 10), fmt(cy + 100), fmt(cx + 40), fmt(cy + 110),
                                               fmt(cx + 50), fmt(cy + 106)), WHITE, 4.5))
    # music notes
    for nx, ny, sc, col in ((cx + 92, cy - 74, 1.0, BERRY), (cx + 56, cy - 118, 0.8, SEA)):
        out.append(g([ellipse(0, 18, 8, 6, fill=col, transform="rotate(-20)"),
                      stroke("M7 16 L7 -10 L20 -6", col, 3.5)], transform=tr(nx, ny, 0, sc)))
    return out


def xiao_li(s):
    """小李 grins as he "takes the minutes": his notepad holds an ugly drawing of the boss."""
    cx, cy, r = 752, 480, 56
    out = chair_back(cx, 470, 150)
    shirt = tint(BERRY, 0.55)
    out.extend(torso(cx, 545, 140, 120, shirt))
    out.extend(arm_on_table(cx - 66, 582, cx - 56, 700, shirt))
    out.extend(head(cx, cy, r, style="spiky", hair=shade(INK, 0.1)))
    # sly grin, eyes on his drawing
    for sx in (-1, 1):
        ex = cx + sx * 22
        out.append(stroke("M%s %s Q%s %s %s %s" % (fmt(ex - 10), fmt(cy + 2), fmt(ex), fmt(cy - 8),
                                                   fmt(ex + 10), fmt(cy + 2)), INK, 4.5))
    out.extend(brows(cx, cy - 24, 22, tilt=-4))
    out.append(path("M%s %s Q%s %s %s %s Z" % (fmt(cx - 22), fmt(cy + 26), fmt(cx), fmt(cy + 52),
                                               fmt(cx + 24), fmt(cy + 22)), fill=MOUTH, **_o(3)))
    out.append(path("M%s %s L%s %s L%s %s Z" % (fmt(cx - 16), fmt(cy + 28), fmt(cx + 18), fmt(cy + 25),
                                                fmt(cx), fmt(cy + 34)), fill=WHITE))
    return out


def li_notepad_and_hand():
    """The notepad on the table in front of 小李, the boss's caricature on it, his pen hand."""
    x, y, w, h = 676, 708, 168, 118
    out = [path(rrect_d(x + 6, y + 8, w, h, 8), fill=INK, fill_opacity=0.2),
           path(rrect_d(x, y, w, h, 8), fill=WARM, **_o(4))]
    for i in range(7):
        out.append(circle(x + 16 + i * 23, y + 4, 5, fill="none", stroke=INK, stroke_width=3))
    for i in range(4):
        out.append(line(x + 10, y + 30 + i * 22, x + w - 10, y + 30 + i * 22, stroke=tint(SEA, 0.6), stroke_width=2))
    # the caricature: a bald egg head, a huge nose, a moustache, tiny eyes and sweat
    hx, hy = x + 84, y + 64
    ink = shade(SEA, 0.35)
    out.append(stroke("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (
        fmt(hx - 34), fmt(hy + 8), fmt(hx - 40), fmt(hy - 54), fmt(hx + 40), fmt(hy - 54), fmt(hx + 34), fmt(hy + 8),
        fmt(hx + 30), fmt(hy + 46), fmt(hx - 30), fmt(hy + 46), fmt(hx - 34), fmt(hy + 8)), ink, 3.5))
    out.append(stroke("M%s %s Q%s %s %s %s" % (fmt(hx - 18), fmt(hy - 36), fmt(hx), fmt(hy - 48), fmt(hx + 18),
                                               fmt(hy - 36)), ink, 2.5))
    out.append(circle(hx - 12, hy - 10, 3, fill=ink))
    out.append(circle(hx + 12, hy - 10, 3, fill=ink))
    out.append(ellipse(hx, hy + 6, 13, 11, fill="none", stroke=ink, stroke_width=3))
    out.append(circle(hx - 4, hy + 8, 2, fill=ink))
    out.append(circle(hx + 4, hy + 8, 2, fill=ink))
    out.append(stroke("M%s %s Q%s %s %s %s Q%s %s %s %s" % (fmt(hx - 24), fmt(hy + 26), fmt(hx - 12), fmt(hy + 16),
                                                            fmt(hx), fmt(hy + 22), fmt(hx + 12), fmt(hy + 16),
                                                            fmt(hx + 24), fmt(hy + 26)), ink, 3.5))
    out.append(stroke("M%s %s L%s %s M%s %s L%s %s" % (fmt(hx - 44), fmt(hy - 6), fmt(hx - 50), fmt(hy - 2),
                                                       fmt(hx + 44), fmt(hy - 6), fmt(hx + 50), fmt(hy - 2)), ink, 2.5))
    out.append(path("M%s %s q5 -10 10 0 q0 7 -5 7 q-5 0 -5 -7 Z" % (fmt(hx + 30), fmt(hy - 30)), fill=tint(SKY, 0.3)))
    # the pen hand
    out.append(stroke("M806 598 Q880 690 %s %s" % (fmt(hx + 58), fmt(hy + 26)), INK, 38))
    out.append(stroke("M806 598 Q880 690 %s %s" % (fmt(hx + 58), fmt(hy + 26)), tint(BERRY, 0.55), 30))
    out.append(stroke("M%s %s L%s %s" % (fmt(hx + 44), fmt(hy + 18), fmt(hx + 26), fmt(hy + 30)), INK, 7))
    out.append(stroke("M%s %s L%s %s" % (fmt(hx + 44), fmt(hy + 18), fmt(hx + 30), fmt(hy + 27)), SUN, 4))
    out.append(circle(hx + 58, hy + 24, 16, fill=SKIN, **_o(4)))
    return out


def xiao_chen(s):
    """小陈 sneaks to the door "for a client's call"; the phone he holds out shows his
    girlfriend's photo and a heart."""
    cx = 948
    out = [ellipse(cx, 684, 70, 12, fill=INK, fill_opacity=0.18)]
    pants = shade(WOOD, 0.2)
    o = _o(4)
    # tiptoeing legs
    out.append(path("M%s 520 L%s 676 L%s 676 L%s 520 Z" % (fmt(cx - 36), fmt(cx - 52), fmt(cx - 22), fmt(cx - 6)), fill=pants, **o))
    out.append(path("M%s 520 L%s 666 L%s 670 L%s 520 Z" % (fmt(cx + 2), fmt(cx + 22), fmt(cx + 50), fmt(cx + 36)), fill=pants, **o))
    out.append(path(rrect_d(cx - 70, 668, 52, 20, 10), fill=INK))
    out.append(path(rrect_d(cx + 18, 660, 52, 20, 10), fill=INK))
    shirt = tint(GRASS, 0.35)
    out.append(path("M%s 360 Q%s 350 %s 350 Q%s 350 %s 360 L%s 530 L%s 530 Z" % (
        fmt(cx - 56), fmt(cx - 40), fmt(cx), fmt(cx + 40), fmt(cx + 56), fmt(cx + 50), fmt(cx - 50)), fill=shirt, **o))
    out.append(poly([(cx - 16, 352), (cx, 372), (cx - 6, 380), (cx - 22, 362)], fill=WHITE, **_o(3)))
    out.append(poly([(cx + 16, 352), (cx, 372), (cx + 6, 380), (cx + 22, 362)], fill=WHITE, **_o(3)))
    # arms: both hands hold the phone out at chest height
    out.append(stroke("M%s 372 Q%s 420 %s 430" % (fmt(cx - 50), fmt(cx - 70), fmt(cx - 36)), INK, 32))
    out.append(stroke("M%s 372 Q%s 420 %s 430" % (fmt(cx - 50), fmt(cx - 70), fmt(cx - 36)), shirt, 24))
    out.append(stroke("M%s 372 Q%s 430 %s 440" % (fmt(cx + 50), fmt(cx + 40), fmt(cx - 6)), INK, 32))
    out.append(stroke("M%s 372 Q%s 430 %s 440" % (fmt(cx + 50), fmt(cx + 40), fmt(cx - 6)), shirt, 24))
    # head turned to look back at the room, a guilty sweat drop
    hcx, hcy, r = cx + 4, 286, 50
    out.extend(head(hcx, hcy, r, style="short", hair=shade(HAIR, 0.2)))
    out.extend(eyes_open(hcx - 6, hcy, 18, r=5.5, look=(-4, 0)))
    out.extend(brows(hcx - 6, hcy - 20, 18, tilt=-3))
    out.append(stroke("M%s %s Q%s %s %s %s" % (fmt(hcx - 18), fmt(hcy + 30), fmt(hcx - 6), fmt(hcy + 24),
                                               fmt(hcx + 6), fmt(hcy + 30)), INK, 3.5))
    out.append(path("M%s %s q6 10 0 14 q-6 -4 0 -14 Z" % (fmt(hcx + 40), fmt(hcy - 30)), fill=tint(SKY, 0.2), **_o(2)))
    # the phone: an incoming call from a girl with a bow, a heart, accept and decline
    px, py, pw, ph = 930 - 46, 402 - 80, 92, 160
    out.append(path(rrect_d(px + 4, py + 6, pw, ph, 14), fill=INK, fill_opacity=0.25))
    out.append(path(rrect_d(px, py, pw, ph, 14), fill=INK))
    scr = s.lin(0, py + 8, 0, py + ph - 8, [(0, tint(CORAL, 0.55)), (1, tint(LAVENDER, 0.45))])
    out.append(path(rrect_d(px + 6, py + 10, pw - 12, ph - 20, 8), fill=scr))
    gx, gy = px + pw / 2, py + 62
    out.append(circle(gx, gy, 30, fill=WARM, stroke=WHITE, stroke_width=3))
    out.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        fmt(gx - 24), fmt(gy + 24), fmt(gx - 28), fmt(gy - 26), fmt(gx), fmt(gy - 24), fmt(gx + 2), fmt(gy - 24),
        fmt(gx + 28), fmt(gy - 26), fmt(gx + 24), fmt(gy + 24)), fill=shade(WOOD, 0.35)))
    out.append(circle(gx, gy + 2, 15, fill=SKIN))
    out.append(circle(gx - 5, gy, 2, fill=INK))
    out.append(circle(gx + 5, gy, 2, fill=INK))
    out.append(stroke("M%s %s Q%s %s %s %s" % (fmt(gx - 4), fmt(gy + 8), fmt(gx), fmt(gy + 11), fmt(gx + 4), fmt(gy + 8)), CORAL, 2))
    out.append(path("M%s %s l-10 -6 l0 12 Z M%s %s l10 -6 l0 12 Z" % (fmt(gx), fmt(gy - 16), fmt(gx), fmt(gy - 16)), fill=CORAL))
    hx, hy = gx + 20, gy - 26
    out.append(path("M%s %s q-6 -7 -12 0 q-4 7 12 16 q16 -9 12 -16 q-6 -7 -12 0 Z" % (fmt(hx), fmt(hy)), fill=CORAL, stroke=WHITE, stroke_width=2))
    out.append(circle(px + 24, py + ph - 28, 11, fill=GRASS))
    out.append(circle(px + pw - 24, py + ph - 28, 11, fill=CORAL))
    # fingers over the phone's sides
    out.append(circle(px - 2, py + 100, 13, fill=SKIN, **_o(3.5)))
    out.append(circle(px + pw + 2, py + 112, 13, fill=SKIN, **_o(3.5)))
    return out


def xiao_qiang(s):
    """小强 sits at the near corner turned away from the table, cheeks full, a bag of cucumber
    crisps hidden in his lap and a crisp on its way to his mouth."""
    cx = 236
    out = [ellipse(cx + 10, 1126, 130, 16, fill=INK, fill_opacity=0.18)]
    o = _o(4)
    # chair
    chair = shade(SEA, 0.2)
    out.append(path(rrect_d(cx - 112, 900, 40, 200, 14), fill=chair, **o))
    out.append(path(rrect_d(cx - 110, 1040, 230, 40, 14), fill=tint(chair, 0.15), **o))
    out.append(rect(cx - 6, 1080, 16, 40, fill=shade(chair, 0.2)))
    out.append(path(rrect_d(cx - 60, 1112, 140, 14, 7), fill=shade(chair, 0.3)))
    # legs, knees towards us
    pants = mix(INK, SEA, 0.35)
    for lx in (-30, 40):
        out.append(path(rrect_d(cx + lx - 30, 1000, 60, 70, 24), fill=pants, **o))
        out.append(path(rrect_d(cx + lx - 24, 1050, 48, 66, 16), fill=pants, **o))
        out.append(path(rrect_d(cx + lx - 30, 1104, 62, 24, 12), fill=shade(WOOD, 0.5), **o))
    # body
    shirt = tint(SUN, 0.35)
    out.append(path("M%s 900 Q%s 880 %s 880 Q%s 880 %s 900 L%s 1030 L%s 1030 Z" % (
        fmt(cx - 80), fmt(cx - 50), fmt(cx), fmt(cx + 50), fmt(cx + 80), fmt(cx + 86), fmt(cx - 86)), fill=shirt, **o))
    out.append(poly([(cx - 20, 882), (cx, 904), (cx - 6, 912), (cx - 26, 892)], fill=WHITE, **_o(3)))
    out.append(poly([(cx + 20, 882), (cx, 904), (cx + 6, 912), (cx + 26, 892)], fill=WHITE, **_o(3)))
    # the crisp bag, green with a cucumber on it, torn open
    bx, by = cx - 14, 1000
    bag = s.lin(bx - 50, 0, bx + 50, 0, [(0, tint(GRASS, 0.1)), (1, shade(GRASS, 0.15))])
    out.append(path("M%s %s L%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        fmt(bx - 48), fmt(by - 56), fmt(bx + 48), fmt(by - 56), fmt(bx + 54), fmt(by + 60), fmt(bx), fmt(by + 70),
        fmt(bx - 54), fmt(by + 60), fmt(bx - 48), fmt(by - 56), fmt(bx - 40), fmt(by - 66), fmt(bx - 48), fmt(by - 56)), fill=bag, **o))
    out.append(path("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        fmt(bx - 48), fmt(by - 56), fmt(bx - 30), fmt(by - 66), fmt(bx - 10), fmt(by - 56), fmt(bx + 10), fmt(by - 68),
        fmt(bx + 30), fmt(by - 56), fmt(bx + 48), fmt(by - 56)), fill=tint(SUN, 0.4), **_o(3)))
    # the picture on the bag: a whole cucumber and a big slice
    out.append(g([ellipse(0, 0, 40, 13, fill=shade(GRASS, 0.3), **_o(3)),
                  ellipse(-36, 0, 6, 9, fill=tint(GRASS, 0.5)),
                  circle(-14, -4, 2.5, fill=tint(GRASS, 0.6)), circle(6, 3, 2.5, fill=tint(GRASS, 0.6)),
                  circle(22, -4, 2.5, fill=tint(GRASS, 0.6))], transform=tr(bx - 6, by + 30, -25)))
    out.extend(cucumber_slice(bx + 14, by - 16, 22))
    # crisps falling out of the torn top
    out.extend(cucumber_slice(bx - 30, by - 62, 11))
    out.extend(cucumber_slice(bx + 26, by - 64, 10))
    # the hand that holds the bag and the one that lifts a crisp
    out.append(stroke("M%s 920 Q%s 990 %s 1010" % (fmt(cx + 72), fmt(cx + 84), fmt(bx + 48)), INK, 34))
    out.append(stroke("M%s 920 Q%s 990 %s 1010" % (fmt(cx + 72), fmt(cx + 84), fmt(bx + 48)), shirt, 26))
    out.append(circle(bx + 48, 1012, 15, fill=SKIN, **o))
    out.append(stroke("M%s 920 Q%s 900 %s 862" % (fmt(cx - 74), fmt(cx - 104), fmt(cx - 48)), INK, 34))
    out.append(stroke("M%s 920 Q%s 900 %s 862" % (fmt(cx - 74), fmt(cx - 104), fmt(cx - 48)), shirt, 26))
    out.append(circle(cx - 44, 858, 15, fill=SKIN, **o))
    out.extend(cucumber_slice(cx - 32, 842, 12))
    # head, cheeks full, eyes glancing sideways
    hcx, hcy, r = cx + 6, 800, 60
    out.extend(head(hcx, hcy, r, style="spiky", hair=HAIR))
    out.append(ellipse(hcx - 34, hcy + 28, 22, 18, fill=SKIN, **_o(3)))
    out.append(ellipse(hcx + 34, hcy + 28, 22, 18, fill=SKIN, **_o(3)))
    out.append(ellipse(hcx - 34, hcy + 30, 14, 9, fill=CORAL, fill_opacity=0.35))
    out.append(ellipse(hcx + 34, hcy + 30, 14, 9, fill=CORAL, fill_opacity=0.35))
    out.extend(eyes_open(hcx, hcy - 4, 22, r=6, look=(5, 1)))
    out.extend(brows(hcx, hcy - 24, 22, tilt=2))
    out.append(ellipse(hcx, hcy + 38, 9, 6, fill=MOUTH, **_o(3)))
    for cxm, cym in ((hcx - 14, hcy + 52), (hcx + 10, hcy + 58), (hcx - 2, hcy + 66)):
        out.append(circle(cxm, cym, 3, fill=tint(MINT, 0.5)))
    return out


def cucumber_slice(cx, cy, r):
    """A cucumber crisp: dark green rim, pale flesh, a ring of seeds."""
    out = [circle(cx, cy, r, fill=shade(GRASS, 0.2), **_o(max(2, r * 0.16))),
           circle(cx, cy, r * 0.78, fill=tint(MINT, 0.55))]
    for i in range(6):
        a = math.radians(i * 60 + 15)
        out.append(ellipse(cx + r * 0.42 * math.cos(a), cy + r * 0.42 * math.sin(a), max(1.2, r * 0.1), max(1.8, r * 0.16),
                           fill=tint(GRASS, 0.25)))
    return out


def floor_things():
    """A trail of crisp crumbs towards 小强 and a waste bin with crumpled drafts."""
    out = []
    for x, y, r in ((372, 1000, 7), (420, 1032, 6), (468, 1058, 7), (520, 1090, 5), (350, 1062, 5)):
        out.extend(cucumber_slice(x, y, r))
    bx, base = 600, 1110
    out.append(ellipse(bx, base + 4, 56, 10, fill=INK, fill_opacity=0.18))
    out.append(circle(bx - 20, base - 98, 18, fill=WHITE, **_o(3)))
    out.append(circle(bx + 14, base - 104, 16, fill=WARM, **_o(3)))
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (fmt(bx - 46), fmt(base - 96), fmt(bx + 46), fmt(base - 96),
                                                      fmt(bx + 36), fmt(base), fmt(bx - 36), fmt(base)), fill=tint(SEA, 0.2), **_o(4)))
    out.append(rect(bx - 50, base - 104, 100, 14, rx=6, fill=tint(SEA, 0.45), **_o(3.5)))
    out.append(circle(bx + 60, base - 10, 14, fill=WHITE, **_o(3)))
    return out


def colleague_from_behind():
    """A diligent colleague at the near right, seen from behind, typing her real minutes."""
    cx = 820
    out = [ellipse(cx, 1128, 120, 14, fill=INK, fill_opacity=0.18)]
    chair = shade(SEA, 0.2)
    top = tint(LAVENDER, 0.3)
    out.append(path("M%s 960 Q%s 930 %s 930 Q%s 930 %s 960 L%s 1140 L%s 1140 Z" % (
        fmt(cx - 96), fmt(cx - 60), fmt(cx), fmt(cx + 60), fmt(cx + 96), fmt(cx + 104), fmt(cx - 104)), fill=top, **_o(4)))
    out.append(path(rrect_d(cx - 86, 1010, 172, 140, 28, 0), fill=chair, **_o(4)))
    out.append(path(rrect_d(cx - 70, 1024, 140, 24, 12), fill=tint(chair, 0.25)))
    # head with a bun from behind
    out.append(rect(cx - 16, 910, 32, 30, fill=SKIN_SHADE))
    out.append(ellipse(cx, 866, 60, 64, fill=shade(WOOD, 0.45), **_o(4)))
    out.append(circle(cx, 800, 28, fill=shade(WOOD, 0.45), **_o(4)))
    out.append(path(rrect_d(cx - 30, 818, 60, 12, 6), fill=CORAL))
    out.append(stroke("M%s 840 Q%s 870 %s 910" % (fmt(cx - 30), fmt(cx - 20), fmt(cx - 30)), shade(WOOD, 0.6), 3))
    out.append(stroke("M%s 836 Q%s 870 %s 906" % (fmt(cx + 24), fmt(cx + 30), fmt(cx + 20)), shade(WOOD, 0.6), 3))
    for sx in (-1, 1):
        out.append(ellipse(cx + sx * 60, 872, 10, 14, fill=SKIN, **_o(3)))
    return out


# ================================================================ the room
def room(s, rnd):
    out = []
    wall = s.lin(0, 0, 0, 620, [(0, tint(LAVENDER, 0.82)), (1, tint(LAVENDER, 0.68))])
    out.append(rect(0, 0, W, 620, fill=wall))
    # faint wallpaper stripes
    for x in range(30, W, 60):
        out.append(rect(x, 0, 18, 560, fill=WHITE, fill_opacity=0.12))
    out.append(rect(0, 540, W, 80, fill=tint(WOOD, 0.55)))
    out.append(rect(0, 540, W, 10, fill=tint(WOOD, 0.3)))
    # carpet with a tile pattern
    floor = s.lin(0, 620, 0, H, [(0, tint(SEA, 0.55)), (1, tint(SEA, 0.35))])
    out.append(rect(0, 610, W, H - 610, fill=floor))
    out.append(rect(0, 610, W, 8, fill=shade(SEA, 0.2), fill_opacity=0.5))
    for i in range(-6, 14):
        x0 = 520 + i * 110
        out.append(line(520 + (x0 - 520) * 0.35, 618, x0 + (x0 - 520) * 0.9, H, stroke=WHITE, stroke_width=2, stroke_opacity=0.18))
    for y in (680, 770, 880, 1010):
        out.append(line(0, y, W, y, stroke=WHITE, stroke_width=2, stroke_opacity=0.15))
    # ceiling lights
    for lx in (200, 520, 840):
        out.append(path(rrect_d(lx - 90, -10, 180, 30, 12), fill=WARM, stroke=tint(INK, 0.6), stroke_width=3))
        out.append(path("M%s 20 L%s 20 L%s 120 L%s 120 Z" % (fmt(lx - 80), fmt(lx + 80), fmt(lx + 140), fmt(lx - 140)),
                        fill=SUN, fill_opacity=0.07))
    # the presentation board with a growth chart
    bx, by, bw, bh = 236, 78, 350, 250
    out.append(path(rrect_d(bx + 8, by + 10, bw, bh, 14), fill=INK, fill_opacity=0.18))
    out.append(path(rrect_d(bx, by, bw, bh, 14), fill=shade(CREAM, 0.2), **_o(5)))
    out.append(path(rrect_d(bx + 14, by + 14, bw - 28, bh - 28, 6), fill=WHITE))
    out.append(line(bx + 40, by + 40, bx + 40, by + bh - 40, stroke=INK, stroke_width=3))
    out.append(line(bx + 40, by + bh - 40, bx + 220, by + bh - 40, stroke=INK, stroke_width=3))
    for i, (hgt, col) in enumerate(((50, SKY), (80, MINT), (70, SUN), (130, CORAL))):
        out.append(rect(bx + 56 + i * 40, by + bh - 40 - hgt, 26, hgt, rx=3, fill=col, **_o(2.5)))
    out.append(stroke("M%s %s L%s %s L%s %s L%s %s" % (fmt(bx + 60), fmt(by + 150), fmt(bx + 110), fmt(by + 120),
                                                       fmt(bx + 150), fmt(by + 132), fmt(bx + 210), fmt(by + 60)), BERRY, 5))
    out.append(poly([(bx + 214, by + 52), (bx + 200, by + 58), (bx + 212, by + 70)], fill=BERRY))
    pcx, pcy = bx + 280, by + 100
    out.append(circle(pcx, pcy, 40, fill=SEA, **_o(3)))
    out.append(path("M%s %s L%s %s A40 40 0 0 1 %s %s Z" % (fmt(pcx), fmt(pcy), fmt(pcx), fmt(pcy - 40),
                                                            fmt(pcx + 40), fmt(pcy)), fill=SUN, **_o(3)))
    out.append(path("M%s %s L%s %s A40 40 0 0 1 %s %s Z" % (fmt(pcx), fmt(pcy), fmt(pcx + 40), fmt(pcy),
                                                            fmt(pcx + 12), fmt(pcy + 38)), fill=CORAL, **_o(3)))
    for i in range(3):
        out.append(path(rrect_d(bx + 248, by + 162 + i * 20, 70 - i * 14, 8, 4), fill=tint(INK, 0.6)))
    out.append(path(rrect_d(bx + 40, by + bh - 14, 120, 12, 6), fill=shade(CREAM, 0.3), **_o(3)))
    out.append(rect(bx + 60, by + bh - 22, 30, 10, rx=3, fill=CORAL))
    out.append(rect(bx + 100, by + bh - 22, 30, 10, rx=3, fill=SEA))
    # clock
    out.append(g(scenes.wall_clock(0, 0), transform=tr(650, 120, 0, 0.62)))
    # window with the city
    wx, wy, ww, wh = 700, 60, 170, 300
    out.append(path(rrect_d(wx - 10, wy - 10, ww + 20, wh + 20, 12), fill=WARM, **_o(5)))
    sky = s.lin(0, wy, 0, wy + wh, [(0, SKY), (1, tint(SKY, 0.55))])
    out.append(rect(wx, wy, ww, wh, fill=sky))
    for i, (bxx, bww, bhh, col) in enumerate(((wx, 60, 170, tint(LAVENDER, 0.3)), (wx + 56, 52, 230, tint(SEA, 0.35)),
                                              (wx + 104, 66, 150, tint(LAVENDER, 0.15)))):
        out.append(rect(bxx, wy + wh - bhh, bww, bhh, fill=col))
        for r_ in range(int(bhh // 34)):
            for c in range(2):
                out.append(rect(bxx + 10 + c * (bww / 2 - 4), wy + wh - bhh + 14 + r_ * 34, bww / 2 - 18, 16, rx=3,
                                fill=WHITE, fill_opacity=0.5))
    out.append(path(cloud_d(wx + 60, wy + 100, 90, 40), fill=WHITE, fill_opacity=0.9))
    out.append(rect(wx + ww / 2 - 4, wy, 8, wh, fill=WARM))
    out.append(rect(wx, wy + wh / 2 - 4, ww, 8, fill=WARM))
    # blinds rolled halfway down
    out.append(rect(wx - 4, wy, ww + 8, 60, fill=tint(CREAM, 0.3), **_o(3)))
    for i in range(5):
        out.append(line(wx, wy + 12 + i * 10, wx + ww, wy + 12 + i * 10, stroke=shade(CREAM, 0.25), stroke_width=2))
    # the door, ajar, with an exit sign
    dx, dy, dw, dh = 888, 120, 140, 500
    out.append(rect(dx - 12, dy - 12, dw + 24, dh + 12, fill=WARM, **_o(5)))
    out.append(rect(dx, dy, dw, dh, fill=shade(LAVENDER, 0.55)))
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (fmt(dx + 30), fmt(dy), fmt(dx + dw), fmt(dy - 0),
                                                      fmt(dx + dw), fmt(dy + dh), fmt(dx + 30), fmt(dy + dh)), fill=tint(WOOD, 0.1), **_o(4)))
    out.append(rect(dx + 50, dy + 40, dw - 40, 160, rx=6, fill=tint(WOOD, 0.25)))
    out.append(rect(dx + 50, dy + 240, dw - 40, 200, rx=6, fill=tint(WOOD, 0.25)))
    out.append(circle(dx + 46, dy + 270, 9, fill=SUN, **_o(3)))
    out.append(path(rrect_d(dx + 20, dy - 70, 100, 42, 8), fill=GRASS, **_o(3)))
    out.append(path("M%s %s l16 -12 l0 7 l22 0 l0 10 l-22 0 l0 7 Z" % (fmt(dx + 44), fmt(dy - 49)), fill=WHITE))
    out.append(rect(dx + 86, dy - 62, 12, 26, rx=2, fill=WHITE))
    # a framed company motto (just shapes: no text in the pictures)
    out.append(path(rrect_d(40, 80, 130, 90, 8), fill=WOOD, **_o(4)))
    out.append(rect(52, 92, 106, 66, rx=4, fill=tint(SUN, 0.5)))
    out.append(path(round_star_d(105, 125, 24, 11), fill=ORANGE, **_o(2.5)))
    return out


def table(s):
    out = []
    bl, br, fl, fr = 262, 882, 200, 940
    top = s.lin(0, TABLE_BACK_Y, 0, TABLE_FRONT_Y, [(0, tint(WOOD, 0.35)), (1, tint(WOOD, 0.15))])
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (fmt(fl + 20), fmt(TABLE_FRONT_Y + 56), fmt(fr - 20),
                                                      fmt(TABLE_FRONT_Y + 56), fmt(fr + 10), fmt(TABLE_FRONT_Y + 80),
                                                      fmt(fl - 10), fmt(TABLE_FRONT_Y + 80)), fill=INK, fill_opacity=0.15))
    for lx in (fl + 60, fr - 60):
        out.append(rect(lx - 14, TABLE_FRONT_Y + 20, 28, 60, fill=shade(WOOD, 0.35), **_o(3)))
    d = "M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        fmt(bl + 30), fmt(TABLE_BACK_Y), fmt(br - 30), fmt(TABLE_BACK_Y), fmt(br + 6), fmt(TABLE_BACK_Y),
        fmt(fr), fmt(TABLE_FRONT_Y - 20), fmt(fl), fmt(TABLE_FRONT_Y - 20), fmt(bl - 6), fmt(TABLE_BACK_Y),
        fmt(bl + 30), fmt(TABLE_BACK_Y))
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (fmt(fl), fmt(TABLE_FRONT_Y - 20), fmt(fr), fmt(TABLE_FRONT_Y - 20),
                                                      fmt(fr - 4), fmt(TABLE_FRONT_Y + 22), fmt(fl + 4), fmt(TABLE_FRONT_Y + 22)),
                    fill=shade(WOOD, 0.2), **_o(5)))
    out.append(path(d, fill=top, **_o(5)))
    out.append(stroke("M%s %s L%s %s" % (fmt(fl + 30), fmt(TABLE_FRONT_Y - 30), fmt(fr - 30), fmt(TABLE_FRONT_Y - 30)),
                      WHITE, 4, stroke_opacity=0.35))
    return out


def on_table(s):
    """What lies on the table: 小王's papers with a drool spot, G胖's notebook, cups, a laptop,
    name plates and a water bottle."""
    out = []
    # 小王's papers
    out.append(g([path(rrect_d(-60, -36, 120, 72, 4), fill=WHITE, **_o(3)),
                  line(-44, -18, 40, -18, stroke=tint(INK, 0.6), stroke_width=3),
                  line(-44, -2, 30, -2, stroke=tint(INK, 0.6), stroke_width=3),
                  line(-44, 14, 36, 14, stroke=tint(INK, 0.6), stroke_width=3),
                  ellipse(14, 4, 16, 8, fill=tint(SKY, 0.3), fill_opacity=0.8)], transform=tr(384, 724, -6)))
    # G胖's open notebook, pen laid neatly beside: a keen student on the surface
    out.append(g([path(rrect_d(-70, -34, 140, 68, 5), fill=WARM, **_o(3)),
                  line(0, -34, 0, 34, stroke=INK, stroke_width=2.5),
                  line(-58, -14, -10, -14, stroke=tint(SEA, 0.5), stroke_width=2.5),
                  line(-58, 4, -14, 4, stroke=tint(SEA, 0.5), stroke_width=2.5),
                  line(10, -14, 58, -14, stroke=tint(SEA, 0.5), stroke_width=2.5)], transform=tr(566, 736, 2)))
    out.append(g([rect(-40, -4, 80, 8, rx=4, fill=SEA, **_o(2)), poly([(40, -4), (52, 0), (40, 4)], fill=INK)],
                 transform=tr(580, 786, -8)))
    # cups
    for x, y, col in ((292, 760, CORAL), (470, 702, WARM), (660, 700, SKY), (872, 768, SUN)):
        out.append(ellipse(x + 3, y + 34, 24, 7, fill=INK, fill_opacity=0.18))
        out.append(path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (fmt(x - 20), fmt(y), fmt(x + 20), fmt(y), fmt(x + 18), fmt(y + 36),
                                                                 fmt(x), fmt(y + 36), fmt(x - 18), fmt(y + 36)), fill=col, **_o(3.5)))
        out.append(ellipse(x, y, 20, 6, fill=shade(WOOD, 0.5), **_o(3)))
        out.append(path("M%s %s q14 2 12 14 q-2 10 -12 8" % (fmt(x + 18), fmt(y + 8)), fill="none", stroke=INK, stroke_width=3.5))
    # name plates
    for x, col in ((372, SEA), (566, ORANGE), (752, BERRY)):
        out.append(poly([(x - 36, 692), (x + 36, 692), (x + 40, 676), (x - 32, 676)], fill=shade(col, 0.1), **_o(3)))
        out.append(rect(x - 22, 681, 44, 6, rx=3, fill=WHITE, fill_opacity=0.8))
    # a water bottle
    out.append(path(rrect_d(484, 730, 26, 70, 10), fill=tint(SKY, 0.4), fill_opacity=0.9, **_o(3)))
    out.append(rect(488, 722, 18, 12, rx=3, fill=SEA, **_o(2.5)))
    # the laptop at the near end
    out.append(g([path("M-66 0 L66 0 L80 30 L-80 30 Z", fill=tint(INK, 0.55), **_o(3)),
                  path(rrect_d(-62, -86, 124, 86, 8), fill=tint(INK, 0.4), **_o(3)),
                  path(rrect_d(-52, -76, 104, 66, 4), fill=tint(SEA, 0.3))], transform=tr(300, 826, 0, 0.8)))
    return out


def peeking_za():
    """Vazurur peeks round the bottom edge with a magnifying glass: the inspector."""
    out = []
    out.append(g(C.za_head("sleepy", sw=5), transform=tr(990, 1086, -24, 0.62)))
    out.append(g([line(0, 0, 36, 40, stroke=INK, stroke_width=10, stroke_linecap="round"),
                  circle(0, 0, 26, fill=tint(SKY, 0.6), fill_opacity=0.6, stroke=INK, stroke_width=6),
                  path("M-14 -8 A16 16 0 0 1 -4 -16", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round")],
                 transform=tr(926, 1044, -10)))
    return out


def meeting():
    s = Svg(W, H)
    rnd = random.Random(16)
    s.add(room(s, rnd))
    s.add(xiao_wang(s), g_pang(s), xiao_li(s))
    s.add(xiao_chen(s))
    s.add(boss(s))
    s.add(table(s))
    s.add(on_table(s))
    s.add(li_notepad_and_hand())
    s.add(floor_things())
    s.add(colleague_from_behind())
    s.add(xiao_qiang(s))
    s.add(peeking_za())
    # a soft vignette frame
    s.add(path(rrect_d(3, 3, W - 6, H - 6, 36), fill="none", stroke=INK, stroke_width=6))
    return s


# ================================================================ UI pieces
def ring(w, h, colour, dashed=False, badge=False):
    """A rounded ring around a clue spot; found-marks carry a tick badge at the top right."""
    pad = 20
    s = Svg(w + pad * 2, h + pad * 2)
    r = min(w, h) * 0.28
    s.add(path(rrect_d(pad, pad, w, h, r), fill=colour, fill_opacity=0.12))
    s.add(path(rrect_d(pad, pad, w, h, r), fill="none", stroke=WHITE, stroke_width=14, stroke_opacity=0.8))
    s.add(path(rrect_d(pad, pad, w, h, r), fill="none", stroke=colour, stroke_width=8,
               stroke_dasharray="22 12" if dashed else None, stroke_linecap="round"))
    if badge:
        bx, by = w + pad - 14, pad + 14
        s.add(circle(bx + 2, by + 4, 26, fill=INK, fill_opacity=0.25))
        s.add(circle(bx, by, 26, fill=GRASS, stroke=WHITE, stroke_width=5))
        s.add(path("M%s %s L%s %s L%s %s" % (fmt(bx - 12), fmt(by + 1), fmt(bx - 3), fmt(by + 10), fmt(bx + 13), fmt(by - 9)),
                   fill="none", stroke=WHITE, stroke_width=7, stroke_linecap="round", stroke_linejoin="round"))
    return s


def tap_marker():
    s = Svg(90, 90)
    s.add(circle(45, 45, 36, fill=CORAL, fill_opacity=0.2))
    s.add(circle(45, 45, 30, fill="none", stroke=WHITE, stroke_width=10))
    s.add(circle(45, 45, 30, fill="none", stroke=CORAL, stroke_width=6))
    s.add(circle(45, 45, 8, fill=CORAL, stroke=WHITE, stroke_width=3))
    return s


def prompt_card():
    """The card the prompts are typed on: a cream note with a magnifier badge."""
    w, h = 1000, 250
    s = Svg(w, h)
    s.add(path(rrect_d(6, 14, w - 12, h - 20, 36), fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(path(rrect_d(6, 6, w - 12, h - 20, 36), fill=WARM, stroke=INK, stroke_width=6))
    s.add(path(rrect_d(20, 20, w - 40, 18, 9), fill=tint(SUN, 0.5)))
    cx, cy = 74, 120
    s.add(circle(cx, cy, 44, fill=tint(SKY, 0.4), stroke=INK, stroke_width=5))
    s.add(circle(cx - 4, cy - 4, 20, fill=WHITE, stroke=INK, stroke_width=5))
    s.add(line(cx + 10, cy + 10, cx + 26, cy + 26, stroke=INK, stroke_width=8, stroke_linecap="round"))
    return s


def panel_card(colour):
    """The verdict card: a cream panel with a coloured header, as the shell's panels."""
    import ui_art
    s = Svg(860, 520)
    s.add(ui_art.panel_shape(s, 860, 520, 110, colour, r=42))
    return s


def layout():
    return {"size": [W, H], "clues": [{"index": i, "center": [x, y], "size": [w, h]} for i, (x, y, w, h) in enumerate(CLUES)]}


def files():
    out = {"clues/meeting.svg": meeting(), "clues/tap_marker.svg": tap_marker(), "clues/prompt_card.svg": prompt_card(),
           "clues/clue_layout.json": layout(), "clues/panel_right.svg": panel_card(GRASS),
           "clues/panel_wrong.svg": panel_card(CORAL)}
    import ui_art
    out["clues/btn_hint.svg"] = ui_art.btn(SEA, 300, 150)
    out["clues/btn_retry.svg"] = ui_art.btn(ORANGE, 340, 130)
    out["clues/btn_help.svg"] = ui_art.btn(SEA, 340, 130)
    for i, (_, _, w, h) in enumerate(CLUES):
        out["clues/highlight_%d.svg" % i] = ring(w, h, SUN, dashed=True)
        out["clues/found_%d.svg" % i] = ring(w, h, GRASS, badge=True)
    return out
