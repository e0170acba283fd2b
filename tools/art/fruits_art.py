"""The fruit game: the seven fruits, the stall, the scale, the guide line, the boss's parts,
the result pictures and the intro's backdrop.

Each fruit's outline is defined once here; the picture is drawn from it and the fruit
template's collider (tools/views/make_level03.py) is read from it, so the shape a fruit
rests on is the shape the player sees.
"""

import math
import random

from svgkit import (Svg, INK, CREAM, WARM, SKY, SEA, MINT, GRASS, SUN, ORANGE, CORAL, BERRY,
                    LAVENDER, WOOD, WHITE, SHADOW_OPACITY, mix, tint, shade, fmt, rect, circle,
                    ellipse, path, poly, line, g, tr, smooth_d, rrect_d, pill_d, round_star_d,
                    pts_d, circle_d, star_points)

O3 = dict(stroke=INK, stroke_width=3, stroke_linejoin="round", stroke_linecap="round")
O5 = dict(stroke=INK, stroke_width=5, stroke_linejoin="round", stroke_linecap="round")
DIR = "fruits/"


# ================================================================ fruit outlines
# Every outline is in picture pixels (y down) of a picture of the given size.
def _ellipse_pts(cx, cy, rx, ry, n, rot=0.0):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n + rot
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def banana_outline():
    # A crescent: the outer curve below, the inner one above, narrow tips.
    outer = [(18 + 204 * t, 44 + 52 * math.sin(math.pi * t)) for t in [i / 8 for i in range(9)]]
    inner = [(18 + 204 * t, 40 + 18 * math.sin(math.pi * t)) for t in [i / 8 for i in range(8, -1, -1)]]
    return outer + inner[1:-1]


def carambola_outline():
    return star_points(85, 85, 80, 44, n=5, rot=-90)


def strawberry_outline():
    return [(60, 136), (22, 100), (10, 62), (18, 34), (42, 22), (78, 22), (102, 34), (110, 62), (98, 100)]


FRUITS = {
    # name: size, collider, price, mass (kg), friction, bounce, angular drag
    "apple": dict(size=(150, 150), circle=(75, 80, 66), price=2, mass=1.5, friction=0.75, bounce=0.05, spin=2.5),
    "orange": dict(size=(150, 150), circle=(75, 77, 68), price=2, mass=1.6, friction=0.8, bounce=0.05, spin=2.5),
    "blueberry": dict(size=(76, 76), circle=(38, 40, 33), price=1, mass=0.3, friction=0.6, bounce=0.1, spin=1.5),
    "watermelon": dict(size=(280, 216), points=_ellipse_pts(140, 110, 134, 102, 14), price=5, mass=6.0,
                       friction=0.85, bounce=0.0, spin=3.0),
    "banana": dict(size=(240, 110), points=banana_outline(), price=3, mass=1.2, friction=0.9, bounce=0.0, spin=1.0),
    "carambola": dict(size=(170, 170), points=carambola_outline(), price=3, mass=1.1, friction=0.9, bounce=0.0,
                      spin=1.0),
    "strawberry": dict(size=(120, 150), points=strawberry_outline(), price=2, mass=0.6, friction=0.8, bounce=0.05,
                       spin=1.5),
}


def collider(name):
    """The fruit's collider in its node's units (origin at the picture's centre, y up)."""
    f = FRUITS[name]
    w, h = f["size"]
    if "circle" in f:
        cx, cy, r = f["circle"]
        return {"type": "CircleCollider2D", "radius": r, "offset": [round(cx - w / 2, 2), round(h / 2 - cy, 2)]}
    return {"type": "PolygonCollider2D", "points": [[round(x - w / 2, 2), round(h / 2 - y, 2)] for x, y in f["points"]]}


# ================================================================ fruit pictures
def _gloss(cx, cy, rx, ry, rot=-30):
    return ellipse(0, 0, rx, ry, fill=WHITE, fill_opacity=0.55, transform="translate(%s %s) rotate(%s)" % (
        fmt(cx), fmt(cy), fmt(rot)))


def _leaf(x, y, ang, size=1.0):
    d = "M0 0 C%s %s %s %s %s 0 C%s %s %s %s 0 0 Z" % (
        fmt(10 * size), fmt(-14 * size), fmt(30 * size), fmt(-14 * size), fmt(40 * size),
        fmt(30 * size), fmt(14 * size), fmt(10 * size), fmt(14 * size))
    return [path(d, fill=GRASS, transform=tr(x, y, ang), **O3),
            path("M%s 0 L%s 0" % (fmt(4 * size), fmt(34 * size)), stroke=shade(GRASS, 0.35), stroke_width=2.5,
                 fill="none", transform=tr(x, y, ang))]


def apple():
    s = Svg(150, 150)
    body = ("M75 40 C95 22 140 26 140 74 C140 114 110 146 86 144 C80 143 78 140 75 140 "
            "C72 140 70 143 64 144 C40 146 10 114 10 74 C10 26 55 22 75 40 Z")
    fill = s.rad(58, 62, 80, [(0, tint(CORAL, 0.25)), (0.6, CORAL), (1, shade(CORAL, 0.3))])
    s.add(path(body, fill=fill, **O5))
    s.add(path("M75 42 C72 30 70 20 66 12", fill="none", stroke=shade(WOOD, 0.5), stroke_width=6, stroke_linecap="round"))
    s.add(_leaf(70, 26, -30, 1.0))
    s.add(_gloss(42, 68, 12, 22, 20))
    s.add(circle(48, 98, 5, fill=WHITE, fill_opacity=0.5))
    return s


def orange_fruit():
    s = Svg(150, 150)
    fill = s.rad(60, 60, 84, [(0, tint(ORANGE, 0.35)), (0.65, ORANGE), (1, shade(ORANGE, 0.25))])
    s.add(circle(75, 77, 66, fill=fill, **O5))
    rnd = random.Random(7)
    for _ in range(26):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(10, 56)
        s.add(circle(75 + r * math.cos(a), 77 + r * math.sin(a), 1.8, fill=shade(ORANGE, 0.25), fill_opacity=0.6))
    s.add(path("M70 14 Q75 8 80 14 Q78 18 72 18 Z", fill=shade(GRASS, 0.3), **O3))
    s.add(_leaf(78, 14, -20, 0.9))
    s.add(_gloss(48, 56, 12, 20, 30))
    return s


def blueberry():
    s = Svg(76, 76)
    fill = s.rad(30, 32, 40, [(0, tint(LAVENDER, 0.1)), (0.6, mix(LAVENDER, SEA, 0.5)), (1, shade(SEA, 0.45))])
    s.add(circle(38, 40, 32, fill=fill, **O3))
    s.add(poly(star_points(38, 22, 11, 5, n=5, rot=-90), fill=shade(SEA, 0.5), **O3))
    s.add(_gloss(26, 40, 5, 9, 20))
    return s


def watermelon():
    s = Svg(280, 216)
    d = pts_d(_ellipse_pts(140, 110, 134, 102, 64))
    fill = s.rad(110, 90, 170, [(0, tint(GRASS, 0.3)), (0.7, GRASS), (1, shade(GRASS, 0.3))])
    s.add(path(d, fill=fill, **O5))
    for i in range(-3, 4):
        x = 140 + i * 36
        w = 14 - abs(i) * 1.5
        pts = []
        for k in range(13):
            t = k / 12
            y = 14 + t * 192
            wob = math.sin(t * math.pi * 5) * 5
            span = math.sqrt(max(0.0, 1 - ((y - 110) / 102) ** 2))
            pts.append((140 + (x - 140) * span + wob, y))
        s.add(path(smooth_d(pts, closed=False), fill="none", stroke=shade(GRASS, 0.5), stroke_width=w,
                   stroke_linecap="round", stroke_opacity=0.85))
    s.add(path(d, fill="none", **O5))
    s.add(_gloss(80, 60, 18, 34, 40))
    s.add(path("M140 10 q8 -10 16 -6", fill="none", stroke=shade(WOOD, 0.4), stroke_width=5, stroke_linecap="round"))
    return s


def banana():
    s = Svg(240, 110)
    pts = banana_outline()
    fill = s.lin(0, 40, 0, 96, [(0, tint(SUN, 0.3)), (0.6, SUN), (1, mix(SUN, ORANGE, 0.5))])
    s.add(path(smooth_d(pts, closed=True, k=0.6), fill=fill, **O5))
    s.add(path(smooth_d([(40, 58), (120, 76), (200, 58)], closed=False), fill="none", stroke=shade(SUN, 0.3),
               stroke_width=3, stroke_linecap="round", stroke_opacity=0.7))
    s.add(path("M18 44 l-10 -6", stroke=shade(WOOD, 0.5), stroke_width=9, stroke_linecap="round", fill="none"))
    s.add(circle(222, 44, 5, fill=shade(WOOD, 0.5)))
    s.add(path(smooth_d([(70, 52), (120, 62), (160, 54)], closed=False), fill="none", stroke=WHITE,
               stroke_width=6, stroke_linecap="round", stroke_opacity=0.55))
    return s


def carambola():
    s = Svg(170, 170)
    fill = s.rad(80, 76, 90, [(0, tint(SUN, 0.45)), (0.7, mix(SUN, MINT, 0.25)), (1, mix(SUN, GRASS, 0.45))])
    s.add(path(round_star_d(85, 85, 80, 44, n=5, rot=-90, round_=0.18), fill=fill, **O5))
    s.add(path(round_star_d(85, 85, 34, 20, n=5, rot=-90, round_=0.2), fill=tint(SUN, 0.6), stroke=shade(SUN, 0.25),
               stroke_width=3, stroke_linejoin="round"))
    for x, y in star_points(85, 85, 60, 30, n=5, rot=-90)[::2]:
        s.add(line(85, 85, x, y, stroke=shade(SUN, 0.2), stroke_width=2.5, stroke_opacity=0.7))
    for x, y in star_points(85, 85, 22, 10, n=5, rot=-54)[::2]:
        s.add(ellipse(x, y, 3, 5, fill=shade(WOOD, 0.5)))
    s.add(_gloss(62, 58, 7, 14, 30))
    return s


def strawberry():
    s = Svg(120, 150)
    d = smooth_d(strawberry_outline(), closed=True, k=0.8)
    fill = s.rad(50, 60, 80, [(0, tint(CORAL, 0.2)), (0.6, mix(CORAL, BERRY, 0.4)), (1, shade(BERRY, 0.2))])
    s.add(path(d, fill=fill, **O5))
    rnd = random.Random(3)
    for row in range(5):
        y = 42 + row * 18
        half = 40 - row * 6
        for k in range(-2, 3):
            x = 60 + k * half / 2.2 + rnd.uniform(-3, 3)
            s.add(ellipse(x, y + rnd.uniform(-2, 2), 2.2, 3.5, fill=SUN, stroke=shade(SUN, 0.4), stroke_width=1))
    crown = star_points(60, 24, 30, 10, n=6, rot=-90)
    s.add(poly([(x, min(y, 30)) for x, y in crown], fill=GRASS, **O3))
    s.add(path("M60 18 L60 4", stroke=shade(GRASS, 0.35), stroke_width=5, stroke_linecap="round", fill="none"))
    s.add(_gloss(36, 58, 6, 14, 20))
    return s


DRAW = {"apple": apple, "orange": orange_fruit, "blueberry": blueberry, "watermelon": watermelon,
        "banana": banana, "carambola": carambola, "strawberry": strawberry}


# ================================================================ the play field
W, H = 1080, 1920


def background():
    """A market wall that repeats top to bottom, so it can scroll without a seam."""
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, fill=tint(SUN, 0.78)))
    # Vertical planks.
    for i in range(9):
        x = i * 120
        s.add(rect(x, 0, 120, H, fill=tint(WOOD, 0.72 if i % 2 else 0.66)))
        s.add(line(x, 0, x, H, stroke=tint(WOOD, 0.45), stroke_width=4))
    # A loose scatter of little fruit marks; those near the top are repeated at the bottom.
    rnd = random.Random(11)
    cols = [CORAL, ORANGE, SUN, MINT, LAVENDER]
    marks = []
    for _ in range(34):
        marks.append((rnd.uniform(40, W - 40), rnd.uniform(0, H), rnd.choice(cols), rnd.uniform(14, 24)))
    for x, y, c, r in marks:
        for yy in (y - H, y, y + H):
            if -40 < yy < H + 40:
                s.add(circle(x, yy, r, fill=c, fill_opacity=0.22))
                s.add(path("M%s %s q6 -10 14 -6" % (fmt(x), fmt(yy - r)), fill="none", stroke=GRASS,
                           stroke_opacity=0.25, stroke_width=4, stroke_linecap="round"))
    return s


def guide_line():
    """Dashes on a transparent strip: 714 units before the pattern repeats."""
    s = Svg(24, 714)
    n = 17
    step = 714 / n
    for i in range(n):
        y = i * step + 6
        s.add(rect(4, y, 16, step - 16, rx=8, fill=WHITE, stroke=INK, stroke_width=3, stroke_opacity=0.6))
    return s


PLATE_W = 640       # the tray's flat top, picture pixels (the template's collider matches)
RIM_H = 22          # its raised rims at both ends


def scale():
    """The shop's scale: a wide tray with raised rims on a short post with a dial. The tray's
    flat top lies 40 px below the picture's top edge; the rims rise 22 px above it."""
    w = PLATE_W + 60
    c = w / 2
    s = Svg(w, 300)
    s.add(ellipse(c, 286, 220, 14, fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(rect(c - 50, 70, 100, 140, rx=10, fill=shade(SEA, 0.15), **O5))
    body = s.lin(0, 190, 0, 286, [(0, tint(SEA, 0.15)), (1, shade(SEA, 0.25))])
    s.add(path(rrect_d(c - 150, 190, 300, 96, 28), fill=body, **O5))
    s.add(circle(c, 238, 34, fill=WARM, **O3))
    s.add(line(c, 238, c + 18, 216, stroke=CORAL, stroke_width=5, stroke_linecap="round"))
    for k in range(7):
        a = math.radians(200 + k * 23)
        s.add(line(c + 26 * math.cos(a), 238 + 26 * math.sin(a), c + 31 * math.cos(a), 238 + 31 * math.sin(a),
                   stroke=INK, stroke_width=2))
    plate = s.lin(0, 18, 0, 80, [(0, WHITE), (0.5, tint(SKY, 0.55)), (1, tint(SEA, 0.2))])
    x0, x1 = 30, 30 + PLATE_W
    top = 40
    pts = [(x0 - 18, top - RIM_H), (x0 + 4, top - RIM_H), (x0 + 10, top), (x1 - 10, top), (x1 - 4, top - RIM_H),
           (x1 + 18, top - RIM_H)]
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts)
    d += " Q%s %s %s %s H%s Q%s %s %s %s Z" % (fmt(x1 + 10), fmt(top + 40), fmt(x1 - 40), fmt(top + 40),
                                               fmt(x0 + 40), fmt(x0 - 10), fmt(top + 40), fmt(x0 - 18), fmt(top - RIM_H))
    s.add(path(d, fill=plate, **O5))
    s.add(path("M%s %s H%s" % (fmt(x0 + 20), fmt(top + 8), fmt(x1 - 20)), stroke=WHITE, stroke_width=5,
               stroke_linecap="round", stroke_opacity=0.8))
    return s


WIDE = 1800   # the counter and the awning reach past the sides of the widest screens


COUNTER_TOP = 18  # the ledge's outline began this far down the picture: cut there
COUNTER_H = 520 - COUNTER_TOP


def counter():
    """The stall's counter across the bottom of the screen, with crates of fruit. Opaque to
    its edges (the ledge's ends lie outside the picture), so it is copied, not blended."""
    s = Svg(WIDE, COUNTER_H)
    t = -COUNTER_TOP
    s.add(rect(0, 40 + t, WIDE, 480, fill=WOOD))
    for i in range(6):
        s.add(line(0, 100 + i * 80 + t, WIDE, 100 + i * 80 + t, stroke=shade(WOOD, 0.2), stroke_width=5))
    s.add(rect(-40, 20 + t, WIDE + 80, 44, rx=16, fill=tint(WOOD, 0.2), **O5))
    rnd = random.Random(5)
    cols = (LAVENDER, SUN, ORANGE, CORAL, GRASS, SUN, LAVENDER, CORAL, ORANGE, GRASS)
    for i, col in enumerate(cols):
        x = 20 + i * 180
        s.add(rect(x, 110 + t, 160, 110, rx=12, fill=tint(WOOD, 0.35), **O3))
        for k in range(5):
            cx = x + 24 + k * 28 + rnd.uniform(-3, 3)
            s.add(circle(cx, 104 + t + rnd.uniform(-5, 5), 18 if col != LAVENDER else 12, fill=col, **O3))
        s.add(line(x + 10, 160 + t, x + 150, 160 + t, stroke=shade(WOOD, 0.25), stroke_width=4))
    return s


HINT_W, HINT_H = 760, 60


def hint_bar():
    """The dark glass pill behind the drag hint, drawn at the size it is shown: the round
    ends stay round and the bar is copied as it is, not squeezed from another picture."""
    s = Svg(HINT_W, HINT_H)
    d = pill_d(4, 4, HINT_W - 8, HINT_H - 8)
    s.add(path(d, fill=INK, fill_opacity=0.55))
    s.add(path(pill_d(10, 7, HINT_W - 20, 22), fill=WHITE, fill_opacity=0.08))
    s.add(path(d, fill="none", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.25))
    return s


def awning():
    """The striped awning along the top of the screen."""
    s = Svg(WIDE, 200)
    n = 15
    step = WIDE / n
    for i in range(n):
        x0 = i * step
        col = CORAL if i % 2 == 0 else WARM
        s.add(path("M%s 0 L%s 0 L%s 130 A%s %s 0 0 1 %s 130 Z" % (
            fmt(x0), fmt(x0 + step), fmt(x0 + step), fmt(step / 2), fmt(step / 2.6), fmt(x0)), fill=col))
    s.add(path("M0 130 " + " ".join("A%s %s 0 0 0 %s 130" % (fmt(step / 2), fmt(step / 2.6), fmt((i + 1) * step))
                                    for i in range(n)), fill="none", **O5))
    s.add(rect(0, 0, WIDE, 14, fill=shade(CORAL, 0.3)))
    return s


def price_board():
    s = Svg(640, 170)
    s.add(path(rrect_d(10, 18, 620, 140, 40), fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(path(rrect_d(6, 6, 620, 140, 40), fill=mix(INK, SEA, 0.25), **O5))
    s.add(path(rrect_d(20, 18, 592, 40, 20), fill=WHITE, fill_opacity=0.12))
    return s


def icon_retry():
    s = Svg(80, 80)
    s.add(path("M62 40 A22 22 0 1 1 52 22", fill="none", stroke=INK, stroke_width=10, stroke_linecap="round"))
    s.add(poly([(44, 10), (64, 20), (48, 34)], fill=INK, **O3))
    return s


def icon_back():
    s = Svg(80, 80)
    s.add(path("M50 16 L24 40 L50 64", fill="none", stroke=INK, stroke_width=12, stroke_linecap="round",
               stroke_linejoin="round"))
    return s


def icon_checkout():
    """A till with a coin: settle the bill now."""
    s = Svg(96, 96)
    s.add(path(rrect_d(10, 40, 76, 46, 10), fill=SUN, **O5))
    s.add(path(rrect_d(20, 14, 56, 30, 8), fill=WARM, **O5))
    s.add(rect(30, 22, 36, 12, rx=4, fill=MINT))
    s.add(circle(48, 63, 12, fill=ORANGE, **O3))
    s.add(path("M44 58 h8 M44 63 h8 M48 58 v12", stroke=INK, stroke_width=2.5, stroke_linecap="round", fill="none"))
    return s


# ================================================================ result pictures
def result_win():
    s = Svg(360, 300)
    rnd = random.Random(2)
    for k in range(12):
        a = math.radians(k * 30)
        s.add(path("M180 170 L%s %s L%s %s Z" % (fmt(180 + 170 * math.cos(a - 0.12)), fmt(170 + 170 * math.sin(a - 0.12)),
                                                 fmt(180 + 170 * math.cos(a + 0.12)), fmt(170 + 170 * math.sin(a + 0.12))),
                   fill=SUN, fill_opacity=0.35))
    # A tall, proud pile of fruit on a plate.
    s.add(path("M70 250 H290 Q284 276 250 276 H110 Q76 276 70 250 Z", fill=tint(SKY, 0.5), **O5))
    piles = [(120, 226, 26, CORAL), (172, 224, 30, ORANGE), (228, 226, 26, GRASS), (146, 178, 24, SUN),
             (200, 176, 26, CORAL), (174, 132, 24, ORANGE), (176, 92, 18, LAVENDER)]
    for x, y, r, c in piles:
        s.add(circle(x, y, r, fill=c, **O3))
        s.add(circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill=WHITE, fill_opacity=0.55))
    s.add(path(round_star_d(176, 50, 30, 14, n=5), fill=SUN, **O5))
    for _ in range(10):
        x, y = rnd.uniform(20, 340), rnd.uniform(20, 160)
        s.add(circle(x, y, rnd.uniform(4, 8), fill=rnd.choice([CORAL, MINT, SEA, LAVENDER])))
    return s


def result_lost():
    s = Svg(360, 300)
    s.add(path("M70 250 H290 Q284 276 250 276 H110 Q76 276 70 250 Z", fill=tint(SKY, 0.5), **O5))
    # Fruit tumbled off the plate, a sad little heap.
    for x, y, r, c, ang in [(96, 262, 24, CORAL, 0), (300, 258, 26, ORANGE, 0), (150, 232, 20, SUN, 0),
                            (214, 230, 22, GRASS, 0), (40, 240, 18, LAVENDER, 0)]:
        s.add(circle(x, y, r, fill=c, **O3))
        s.add(circle(x - r * 0.3, y - r * 0.3, r * 0.22, fill=WHITE, fill_opacity=0.5))
    for x, y in ((110, 120), (250, 110)):
        s.add(path("M%s %s q-18 26 0 40 q18 -14 0 -40 Z" % (fmt(x), fmt(y)), fill=SKY, **O3))
    s.add(path("M120 190 q60 -50 120 0", fill="none", stroke=INK, stroke_width=8, stroke_linecap="round"))
    return s


# ================================================================ the boss
# Parts drawn about their pivots; the boss rig (fruits_rig.py) joins them.
BOSS_SKIN = "#FFD3B0"


def boss_body():
    s = Svg(260, 220)
    shirt = s.lin(0, 20, 0, 220, [(0, tint(SEA, 0.35)), (1, shade(SEA, 0.1))])
    s.add(path("M30 220 C26 120 60 30 130 26 C200 30 234 120 230 220 Z", fill=shirt, **O5))
    s.add(path("M80 220 C80 150 90 80 130 70 C170 80 180 150 180 220 Z", fill=WARM, **O5))
    s.add(path("M96 100 h68", stroke=shade(CREAM, 0.25), stroke_width=4, fill="none"))
    s.add(rect(108, 130, 44, 34, rx=6, fill=tint(CORAL, 0.3), **O3))
    s.add(path("M106 40 L130 66 L154 40", fill="none", **O5))
    return s


def boss_head(mood):
    s = Svg(200, 210)
    s.add(ellipse(100, 120, 78, 84, fill=BOSS_SKIN, **O5))
    s.add(ellipse(26, 124, 14, 20, fill=BOSS_SKIN, **O3))
    s.add(ellipse(174, 124, 14, 20, fill=BOSS_SKIN, **O3))
    # A cap with the stall's colours.
    s.add(path("M22 86 C24 24 176 24 178 86 Z", fill=CORAL, **O5))
    s.add(path("M14 86 H196 Q200 100 184 100 H16 Q0 100 14 86 Z", fill=shade(CORAL, 0.2), **O5))
    s.add(circle(100, 34, 8, fill=WARM, **O3))
    # Moustache.
    s.add(path("M100 150 C80 136 56 146 50 160 C70 156 86 162 100 156 C114 162 130 156 150 160 C144 146 120 136 100 150 Z",
               fill=shade(WOOD, 0.55), **O3))
    if mood == 1:   # unimpressed: flat brows, half-shut eyes, a straight mouth
        for x in (70, 130):
            s.add(path("M%s 112 h26" % fmt(x - 13), stroke=INK, stroke_width=6, stroke_linecap="round"))
            s.add(path("M%s 124 q13 8 26 0" % fmt(x - 13), fill=WHITE, **O3))
        s.add(path("M84 178 h32", stroke=INK, stroke_width=6, stroke_linecap="round"))
    elif mood == 2:  # pleased: raised brows, smiling eyes, a grin
        for x in (70, 130):
            s.add(path("M%s 108 q13 -10 26 0" % fmt(x - 13), fill="none", stroke=INK, stroke_width=6, stroke_linecap="round"))
            s.add(path("M%s 126 q13 -12 26 0" % fmt(x - 13), fill="none", stroke=INK, stroke_width=6, stroke_linecap="round"))
        s.add(path("M76 170 Q100 196 124 170 Z", fill="#8C3B4A", **O3))
        s.add(ellipse(56, 150, 12, 7, fill=CORAL, fill_opacity=0.4))
        s.add(ellipse(144, 150, 12, 7, fill=CORAL, fill_opacity=0.4))
    else:            # amazed: big eyes with stars, open mouth
        for x in (70, 130):
            s.add(circle(x, 122, 16, fill=WHITE, **O3))
            s.add(path(round_star_d(x, 122, 11, 5, n=5), fill=SUN, stroke=INK, stroke_width=2))
            s.add(path("M%s 96 q13 -12 26 -4" % fmt(x - 13), fill="none", stroke=INK, stroke_width=6, stroke_linecap="round"))
        s.add(ellipse(100, 178, 20, 22, fill="#8C3B4A", **O3))
        s.add(ellipse(100, 188, 11, 8, fill=CORAL))
        s.add(ellipse(52, 154, 14, 8, fill=CORAL, fill_opacity=0.5))
        s.add(ellipse(148, 154, 14, 8, fill=CORAL, fill_opacity=0.5))
    return s


def boss_arm():
    """An arm hanging down from the shoulder (pivot at the top centre, 30, 20)."""
    s = Svg(60, 150)
    s.add(path(pill_d(8, 8, 44, 110), fill=tint(SEA, 0.25), **O5))
    s.add(circle(30, 124, 22, fill=BOSS_SKIN, **O5))
    return s


def flourish():
    s = Svg(420, 200)
    s.add(path(rrect_d(40, 40, 340, 120, 60), fill=SUN, **O5))
    s.add(path(rrect_d(56, 50, 308, 36, 18), fill=WHITE, fill_opacity=0.4))
    for x, y, r in ((30, 40, 26), (390, 50, 30), (360, 170, 20), (60, 170, 18)):
        s.add(path(round_star_d(x, y, r, r * 0.45, n=5), fill=tint(SUN, 0.3), stroke=INK, stroke_width=4,
                   stroke_linejoin="round"))
    return s


# ================================================================ the intro
def intro_bg():
    """A street corner with the fruit stall, seen from the pavement: the 1080-wide scene in
    the middle of a street that reaches past the sides of the widest screens."""
    wide = Svg(WIDE, H)
    side = (WIDE - W) / 2
    sky = wide.lin(0, 0, 0, 1100, [(0, tint(SKY, 0.2)), (1, tint(SKY, 0.7))])
    wide.add(rect(0, 0, WIDE, 1200, fill=sky))
    for x, w, h, c in ((-20, 200, 620, tint(CORAL, 0.55)), (170, 200, 480, tint(SUN, 0.55)),
                       (WIDE - side - 10, 190, 520, tint(LAVENDER, 0.45)), (WIDE - 190, 220, 680, tint(SEA, 0.45))):
        wide.add(rect(x, 1200 - h, w, h, fill=c, **O5))
        for r in range(int(h / 110)):
            for k in range(int(w / 80)):
                wide.add(rect(x + 24 + k * 80, 1200 - h + 40 + r * 110, 44, 60, rx=6, fill=tint(SKY, 0.6), **O3))
    wide.add(rect(0, 1200, WIDE, H - 1200, fill=tint(INK, 0.78)))
    for i in range(14):
        wide.add(line(i * 150 - 60, 1200, i * 150 - 140, H, stroke=tint(INK, 0.65), stroke_width=5))
    wide.add(rect(0, 1200, WIDE, 24, fill=tint(INK, 0.6)))
    wide.embed(_intro_scene(), transform=tr(side, 0))
    return wide


def _intro_scene():
    s = Svg(W, H)
    sky = s.lin(0, 0, 0, 1100, [(0, tint(SKY, 0.2)), (1, tint(SKY, 0.7))])
    s.add(rect(0, 0, W, 1200, fill=sky))
    for cx, cy, w in ((200, 260, 260), (760, 180, 320), (930, 420, 200)):
        s.add(ellipse(cx, cy, w / 2, w / 6, fill=WHITE, fill_opacity=0.85))
        s.add(ellipse(cx - w / 6, cy - w / 10, w / 4, w / 6, fill=WHITE, fill_opacity=0.85))
    # Buildings behind.
    for x, w, h, c in ((-20, 260, 700, tint(LAVENDER, 0.4)), (250, 220, 560, tint(SEA, 0.5)),
                       (780, 320, 760, tint(MINT, 0.4))):
        s.add(rect(x, 1200 - h, w, h, fill=c, **O5))
        for r in range(int(h / 110)):
            for k in range(int(w / 80)):
                s.add(rect(x + 24 + k * 80, 1200 - h + 40 + r * 110, 44, 60, rx=6, fill=tint(SKY, 0.6), **O3))
    # The stall: wall, awning, counter heaped with fruit.
    s.add(rect(420, 560, 420, 640, fill=CREAM, **O5))
    n = 7
    step = 480 / n
    for i in range(n):
        x0 = 390 + i * step
        s.add(path("M%s 520 L%s 520 L%s 640 A%s %s 0 0 1 %s 640 Z" % (
            fmt(x0), fmt(x0 + step), fmt(x0 + step), fmt(step / 2), fmt(step / 2.6), fmt(x0)),
            fill=CORAL if i % 2 == 0 else WARM, **O3))
    s.add(rect(560, 430, 180, 80, rx=18, fill=SUN, **O5))
    s.add(circle(650, 470, 26, fill=ORANGE, **O3))
    # The counter itself is a picture of its own (intro_counter), drawn over the boss.
    # Pavement.
    s.add(rect(0, 1200, W, H - 1200, fill=tint(INK, 0.78)))
    for i in range(8):
        s.add(line(i * 150, 1200, i * 150 - 80, H, stroke=tint(INK, 0.65), stroke_width=5))
    s.add(rect(0, 1200, W, 24, fill=tint(INK, 0.6)))
    return s


def intro_counter():
    """The stall's counter in front of the boss: 480 x 300, its top edge 60 px down, so it
    stands where the backdrop's stall leaves room for it (backdrop x 390..870, y 900..1200)."""
    s = Svg(480, 300)
    s.add(rect(10, 60, 460, 240, rx=12, fill=WOOD, **O5))
    for i in range(3):
        s.add(line(14, 120 + i * 60, 466, 120 + i * 60, stroke=shade(WOOD, 0.2), stroke_width=4))
    rnd = random.Random(9)
    for i in range(16):
        x = 40 + (i % 8) * 57 + rnd.uniform(-4, 4)
        y = 52 - (i // 8) * 30
        s.add(circle(x, y, 24, fill=rnd.choice([CORAL, ORANGE, SUN, GRASS]), **O3))
        s.add(circle(x - 8, y - 8, 6, fill=WHITE, fill_opacity=0.5))
    return s


def files():
    out = {}
    for name, draw in DRAW.items():
        out[DIR + "gk3_%s.svg" % name] = draw()
    out.update({
        DIR + "background.svg": background(),
        DIR + "guide_line.svg": guide_line(),
        DIR + "scale.svg": scale(),
        DIR + "counter.svg": counter(),
        DIR + "hint_bar.svg": hint_bar(),
        DIR + "awning.svg": awning(),
        DIR + "price_board.svg": price_board(),
        DIR + "icon_retry.svg": icon_retry(),
        DIR + "icon_back.svg": icon_back(),
        DIR + "icon_checkout.svg": icon_checkout(),
        DIR + "result_win.svg": result_win(),
        DIR + "result_lost.svg": result_lost(),
        DIR + "boss_body.svg": boss_body(),
        DIR + "boss_arm.svg": boss_arm(),
        DIR + "flourish.svg": flourish(),
        DIR + "intro_bg.svg": intro_bg(),
        DIR + "intro_counter.svg": intro_counter(),
    })
    for mood in (1, 2, 3):
        out[DIR + "boss_head%d.svg" % mood] = boss_head(mood)
    return out
