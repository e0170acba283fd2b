"""The main map: a small town seen from above at a slight angle, with the six
level places strung along one winding road, and the pin layout for the game."""

import math
import random

from svgkit import (Svg, INK, CREAM, WARM, SKY, SEA, MINT, GRASS, SUN, ORANGE, CORAL, BERRY,
                    LAVENDER, WOOD, WHITE, SHADOW_OPACITY, mix, tint, shade, fmt, rect, circle,
                    ellipse, path, poly, line, g, tr, smooth_d, rrect_d, pill_d, round_star_d,
                    cloud_d, pts_d)
import characters as C

MW, MH = 2160, 1560
O4 = dict(stroke=INK, stroke_width=4, stroke_linejoin="round", stroke_linecap="round")
O3 = dict(stroke=INK, stroke_width=3, stroke_linejoin="round", stroke_linecap="round")

# Each place: the x of its front, the ground line its building stands on and the
# paved stop on the road where the level pin's tip touches down.
PLACES = [
    ("fruits", 270, 1040, (270, 1236)),
    ("peeping", 600, 640, (600, 836)),
    ("groupchat", 930, 1050, (930, 1236)),
    ("carriage", 1345, 600, (1300, 836)),
    ("overtime", 1630, 1040, (1630, 1236)),
    ("clues", 1940, 640, (1940, 836)),
]
PIN_TIP = 86          # level_pin.svg: the tip lies 86 px below the picture's centre
RAIL_Y = 330
RIVER = [(1040, -40), (1050, 160), (1080, 420), (1120, 660), (1200, 900), (1262, 1160),
         (1236, 1400), (1260, 1620)]
ROAD = [(-40, 1260), (120, 1250), (270, 1236), (420, 1060), (600, 836), (760, 1000), (930, 1236),
        (1100, 1090), (1300, 836), (1460, 1000), (1630, 1236), (1790, 1060), (1940, 836),
        (2080, 760), (2200, 740)]


# ---------------------------------------------------------------- curves
def catmull(points, per=24):
    """Sample the same curve smooth_d draws (open, k = 1)."""
    out = []
    n = len(points)
    for i in range(n - 1):
        p0 = points[i - 1] if i > 0 else points[i]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        for s in range(per):
            t = s / per
            u = 1 - t
            x = u ** 3 * p1[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p2[0]
            y = u ** 3 * p1[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p2[1]
            out.append((x, y))
    out.append(points[-1])
    return out


def dist_to(poly_pts, x, y):
    best = 1e9
    for (ax, ay), (bx, by) in zip(poly_pts, poly_pts[1:]):
        dx, dy = bx - ax, by - ay
        L = dx * dx + dy * dy
        t = 0 if L == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / L))
        px, py = ax + t * dx, ay + t * dy
        best = min(best, math.hypot(x - px, y - py))
    return best


def crossing(a_pts, b_pts):
    """First point where two sampled curves cross, with the direction of a there."""
    for (ax, ay), (bx, by) in zip(a_pts, a_pts[1:]):
        for (cx, cy), (dx, dy) in zip(b_pts, b_pts[1:]):
            den = (bx - ax) * (dy - cy) - (by - ay) * (dx - cx)
            if abs(den) < 1e-9:
                continue
            t = ((cx - ax) * (dy - cy) - (cy - ay) * (dx - cx)) / den
            u = ((cx - ax) * (by - ay) - (cy - ay) * (bx - ax)) / den
            if 0 <= t <= 1 and 0 <= u <= 1:
                return (ax + t * (bx - ax), ay + t * (by - ay),
                        math.degrees(math.atan2(by - ay, bx - ax)))
    return None


# ---------------------------------------------------------------- ground
def ground(s, rnd):
    out = []
    gr = s.lin(0, 0, 0, MH, [(0, tint(MINT, 0.35)), (1, mix(MINT, GRASS, 0.35))])
    out.append(rect(0, 0, MW, MH, fill=gr))
    for _ in range(40):
        x, y = rnd.uniform(0, MW), rnd.uniform(0, MH)
        out.append(ellipse(x, y, rnd.uniform(60, 160), rnd.uniform(24, 60), fill=GRASS,
                           fill_opacity=0.14))
    for _ in range(30):
        x, y = rnd.uniform(0, MW), rnd.uniform(0, MH)
        out.append(ellipse(x, y, rnd.uniform(40, 110), rnd.uniform(16, 40), fill=WHITE,
                           fill_opacity=0.12))
    for _ in range(160):
        x, y = rnd.uniform(0, MW), rnd.uniform(0, MH)
        out.append(path("M%s %s l4 -10 l4 10 l4 -8 l3 8" % (fmt(x), fmt(y)), fill="none",
                        stroke=shade(GRASS, 0.1), stroke_width=2.5, stroke_linecap="round",
                        stroke_linejoin="round", stroke_opacity=0.45))
    return out


def river(s):
    d = smooth_d(RIVER, closed=False)
    out = [path(d, fill="none", stroke=tint(WOOD, 0.55), stroke_width=170, stroke_linecap="round"),
           path(d, fill="none", stroke=shade(SEA, 0.1), stroke_width=128, stroke_linecap="round"),
           path(d, fill="none", stroke=SEA, stroke_width=118, stroke_linecap="round"),
           path(d, fill="none", stroke=SKY, stroke_width=70, stroke_linecap="round", stroke_opacity=0.6)]
    pts = catmull(RIVER, 30)
    for i in range(6, len(pts) - 6, 9):
        x, y = pts[i]
        off = 24 if (i // 9) % 2 else -24
        out.append(path("M%s %s q8 -6 16 0 t16 0" % (fmt(x + off - 16), fmt(y)), fill="none", stroke=WHITE,
                        stroke_width=4, stroke_linecap="round", stroke_opacity=0.8))
    return out


def road(s):
    d = smooth_d(ROAD, closed=False)
    return [path(d, fill="none", stroke=INK, stroke_width=86, stroke_linecap="round", stroke_opacity=0.12,
                 transform=tr(0, 8)),
            path(d, fill="none", stroke=tint(WOOD, 0.3), stroke_width=82, stroke_linecap="round"),
            path(d, fill="none", stroke="#F6E7CB", stroke_width=66, stroke_linecap="round"),
            path(d, fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round",
                 stroke_dasharray="22 26", stroke_opacity=0.9)]


def bridge(x, y, ang, length=210, width=96, col=WOOD):
    out = [rect(-length / 2, -width / 2 + 8, length, width, rx=10, fill=INK, fill_opacity=0.25),
           rect(-length / 2, -width / 2, length, width, rx=10, fill=tint(col, 0.25), **O4)]
    for i in range(1, 12):
        xx = -length / 2 + i * length / 12
        out.append(line(xx, -width / 2 + 10, xx, width / 2 - 10, stroke=shade(col, 0.1), stroke_width=3,
                        stroke_opacity=0.6))
    for sy in (-1, 1):
        yy = sy * (width / 2 - 4)
        out.append(rect(-length / 2 - 6, yy - 6, length + 12, 12, rx=6, fill=col, **O3))
        for i in range(6):
            out.append(circle(-length / 2 + i * length / 5, yy, 7, fill=shade(col, 0.2), **O3))
    return g(out, transform=tr(x, y, ang))


def railway(s):
    out = []
    y = RAIL_Y
    out.append(rect(-10, y - 34, MW + 20, 68, fill=tint(WOOD, 0.45)))
    out.append(rect(-10, y - 34, MW + 20, 6, fill=shade(WOOD, 0.1), fill_opacity=0.4))
    for x in range(-10, MW + 20, 34):
        out.append(rect(x, y - 26, 16, 52, rx=3, fill=shade(WOOD, 0.15)))
    for ry in (y - 14, y + 14):
        out.append(rect(-10, ry - 4, MW + 20, 8, rx=3, fill="#8D96A8"))
        out.append(rect(-10, ry - 4, MW + 20, 3, fill=WHITE, fill_opacity=0.6))
    return out


def pad(x, y, colour):
    return [ellipse(x, y + 4, 70, 26, fill=INK, fill_opacity=0.15),
            ellipse(x, y, 70, 26, fill=tint(colour, 0.55), stroke=WHITE, stroke_width=6),
            ellipse(x, y, 46, 16, fill="none", stroke=colour, stroke_width=4, stroke_dasharray="8 8")]


# ---------------------------------------------------------------- scenery
def map_tree(x, y, r, col):
    return [ellipse(x + 4, y + 2, r * 0.95, r * 0.34, fill=INK, fill_opacity=0.2),
            rect(x - r * 0.14, y - r * 0.8, r * 0.28, r * 0.8, rx=r * 0.1, fill=shade(WOOD, 0.25)),
            circle(x, y - r * 1.2, r, fill=col, stroke=shade(col, 0.35), stroke_width=3),
            circle(x - r * 0.3, y - r * 1.5, r * 0.34, fill=tint(col, 0.35))]


def pine(x, y, r, col):
    return [ellipse(x + 4, y + 2, r * 0.8, r * 0.28, fill=INK, fill_opacity=0.2),
            rect(x - 5, y - 16, 10, 16, fill=shade(WOOD, 0.25)),
            poly([(x - r, y - 12), (x, y - r * 2.6), (x + r, y - 12)], fill=col, stroke=shade(col, 0.35),
                 stroke_width=3, stroke_linejoin="round"),
            poly([(x - r * 0.3, y - r * 1.6), (x, y - r * 2.4), (x + r * 0.05, y - r * 1.5)],
                 fill=tint(col, 0.35))]


def house(x, y, w, col, roof):
    h = w * 0.62
    return [ellipse(x + w / 2 + 6, y + 4, w * 0.62, 14, fill=INK, fill_opacity=0.18),
            rect(x, y - h, w, h, rx=4, fill=col, stroke=shade(col, 0.45), stroke_width=3),
            poly([(x - 10, y - h + 4), (x + w / 2, y - h - w * 0.45), (x + w + 10, y - h + 4)], fill=roof,
                 stroke=shade(roof, 0.4), stroke_width=3, stroke_linejoin="round"),
            rect(x + w * 0.38, y - h * 0.55, w * 0.24, h * 0.55, rx=3, fill=shade(WOOD, 0.2)),
            rect(x + w * 0.1, y - h * 0.75, w * 0.2, w * 0.18, rx=3, fill=tint(SKY, 0.3)),
            rect(x + w * 0.7, y - h * 0.75, w * 0.2, w * 0.18, rx=3, fill=tint(SKY, 0.3))]


def flowers(x, y, rnd):
    out = []
    for _ in range(7):
        fx, fy = x + rnd.uniform(-36, 36), y + rnd.uniform(-12, 12)
        col = (CORAL, SUN, WHITE, LAVENDER)[rnd.randint(0, 3)]
        out.append(circle(fx, fy, 5, fill=col))
        out.append(circle(fx, fy, 2, fill=SUN if col != SUN else ORANGE))
    return out


def map_car(x, y, ang, col):
    body = [rect(-26, -14 + 4, 52, 28, rx=10, fill=INK, fill_opacity=0.25),
            rect(-26, -14, 52, 28, rx=10, fill=col, **O3),
            rect(-10, -11, 20, 22, rx=5, fill=tint(SKY, 0.35), **O3),
            rect(-4, -11, 8, 22, fill=tint(col, 0.2))]
    return g(body, transform=tr(x, y, ang))


def duck(x, y):
    return [ellipse(x, y + 3, 20, 8, fill=INK, fill_opacity=0.2),
            ellipse(x, y, 18, 11, fill=WHITE, **O3), circle(x + 12, y - 10, 8, fill=WHITE, **O3),
            path("M%s %s l9 2 l-9 3 Z" % (fmt(x + 18), fmt(y - 11)), fill=ORANGE, **O3)]


# ---------------------------------------------------------------- the six places
def fruit_stall(s, cx, base):
    out = [ellipse(cx + 10, base + 6, 190, 26, fill=INK, fill_opacity=SHADOW_OPACITY)]
    # shop wall behind the stall
    out.append(rect(cx - 160, base - 230, 320, 230, rx=10, fill=CREAM, **O4))
    out.append(rect(cx - 160, base - 250, 320, 30, rx=10, fill=tint(WOOD, 0.2), **O4))
    out.append(rect(cx + 70, base - 150, 60, 150, rx=6, fill=shade(WOOD, 0.1), **O4))
    # sign board with a big orange on it
    out.append(rect(cx - 90, base - 320, 180, 70, rx=16, fill=SUN, **O4))
    out.append(circle(cx, base - 285, 24, fill=ORANGE, **O3))
    out.append(path("M%s %s q10 -14 22 -8 q-10 10 -22 8 Z" % (fmt(cx), fmt(base - 308)), fill=GRASS, **O3))
    # striped awning with a scalloped edge
    ax0, ax1, ay = cx - 180, cx + 180, base - 200
    n = 9
    step = (ax1 - ax0) / n
    for i in range(n):
        x0 = ax0 + i * step
        col = CORAL if i % 2 == 0 else WARM
        out.append(path("M%s %s L%s %s L%s %s A%s %s 0 0 1 %s %s Z" % (
            fmt(x0 + 10), fmt(ay - 50), fmt(x0 + step + 10), fmt(ay - 50), fmt(x0 + step), fmt(ay),
            fmt(step / 2), fmt(step / 2.5), fmt(x0), fmt(ay)), fill=col))
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (fmt(ax0 + 10), fmt(ay - 50), fmt(ax1 + 10), fmt(ay - 50),
                                                      fmt(ax1), fmt(ay), fmt(ax0), fmt(ay)),
                    fill="none", **O4))
    for px in (ax0 + 14, ax1 - 14):
        out.append(rect(px - 5, ay, 10, 200, fill=shade(WOOD, 0.2), **O3))
    # counter with crates of fruit
    out.append(rect(cx - 170, base - 80, 340, 80, rx=8, fill=WOOD, **O4))
    for i in range(4):
        out.append(line(cx - 170, base - 60 + i * 16, cx + 170, base - 60 + i * 16, stroke=shade(WOOD, 0.2),
                        stroke_width=3))
    piles = [(cx - 120, ORANGE), (cx - 40, CORAL), (cx + 40, SUN), (cx + 120, LAVENDER)]
    for px, col in piles:
        out.append(rect(px - 36, base - 104, 72, 28, rx=5, fill=tint(WOOD, 0.25), **O3))
        for j, (dx, dy) in enumerate(((-22, -110), (0, -112), (22, -110), (-11, -128), (11, -128), (0, -144))):
            if col == SUN:
                out.append(path("M%s %s q15 20 30 0 q-15 9 -30 0 Z" % (fmt(px + dx - 15), fmt(base + dy - 6)),
                                fill=SUN, **O3))
            else:
                r = 9 if col == LAVENDER else 12
                out.append(circle(px + dx, base + dy, r, fill=col, **O3))
                out.append(circle(px + dx - 3, base + dy - 4, r * 0.3, fill=WHITE, fill_opacity=0.6))
    # a watermelon and baskets on the ground
    out.append(ellipse(cx - 190, base - 20, 30, 22, fill=GRASS, **O3))
    out.append(path("M%s %s q10 -20 0 -40 M%s %s q-10 -20 0 -40" % (fmt(cx - 196), fmt(base - 2),
                                                                   fmt(cx - 184), fmt(base - 2)),
                    fill="none", stroke=shade(GRASS, 0.4), stroke_width=3))
    out.append(path("M%s %s h64 l-8 30 h-48 Z" % (fmt(cx + 160), fmt(base - 30)), fill=tint(WOOD, 0.2), **O3))
    for dx in (12, 32, 52):
        out.append(circle(cx + 160 + dx, base - 34, 11, fill=CORAL if dx != 32 else ORANGE, **O3))
    return out


def office_tower(s, cx, base, rnd):
    w, h = 220, 440
    x0, top = cx - w / 2, base - h
    out = [ellipse(cx + 20, base + 8, 170, 26, fill=INK, fill_opacity=SHADOW_OPACITY)]
    glass = s.lin(x0, 0, x0 + w, 0, [(0, tint(SEA, 0.15)), (0.6, SEA), (1, shade(SEA, 0.15))])
    out.append(rect(x0, top, w, h, rx=8, fill=glass, **O4))
    out.append(poly([(x0 + 4, top + 4), (x0 + w - 4, top + 4), (x0 + w + 16, top - 26), (x0 + 24, top - 26)],
                    fill=tint(SEA, 0.45), **O4))
    for r in range(9):
        for c in range(4):
            wx = x0 + 16 + c * 50
            wy = top + 22 + r * 42
            lit = rnd.random() < 0.3
            out.append(rect(wx, wy, 38, 28, rx=4, fill=tint(SUN, 0.25) if lit else tint(SKY, 0.45)))
            if not lit:
                out.append(poly([(wx + 4, wy + 24), (wx + 16, wy + 4), (wx + 24, wy + 4), (wx + 12, wy + 24)],
                                fill=WHITE, fill_opacity=0.5))
    # the peeping gag: two colleagues in one window, one leaning over
    wx, wy = x0 + 66, top + 190
    out.append(rect(wx - 6, wy - 6, 100, 62, rx=6, fill=WARM, **O3))
    out.append(rect(wx + 8, wy + 22, 30, 20, rx=3, fill=INK))
    out.append(rect(wx + 11, wy + 25, 24, 14, rx=2, fill=SKY))
    out.append(circle(wx + 20, wy + 14, 11, fill=C.SKIN, **O3))
    out.append(path("M%s %s q10 -14 22 0" % (fmt(wx + 9), fmt(wy + 10)), fill=C.HAIR, **O3))
    out.append(g([circle(0, 0, 11, fill=C.SKIN, **O3), path("M-11 -2 q10 -16 22 0", fill=C.HAIR, **O3),
                  circle(-5, 0, 5, fill="none", stroke=INK, stroke_width=2.5),
                  circle(5, 0, 5, fill="none", stroke=INK, stroke_width=2.5)],
                 transform=tr(wx + 56, wy + 18, -28)))
    out.append(rect(x0 - 10, base - 60, w + 20, 60, rx=6, fill=CREAM, **O4))
    out.append(rect(cx - 34, base - 52, 68, 52, rx=4, fill=tint(SKY, 0.3), **O3))
    out.append(line(cx, base - 52, cx, base, stroke=INK, stroke_width=3))
    # rooftop billboard: a pair of eyes glancing sideways
    bx, by = cx + 10, top - 80
    out.append(rect(bx - 4, by + 40, 8, 30, fill=shade(SEA, 0.4)))
    out.append(rect(bx - 70, by - 40, 140, 80, rx=18, fill=WARM, **O4))
    for ex in (-30, 30):
        out.append(ellipse(bx + ex, by, 24, 26, fill=WHITE, **O3))
        out.append(circle(bx + ex + 11, by + 4, 11, fill=INK))
        out.append(circle(bx + ex + 14, by, 3.5, fill=WHITE))
        out.append(path("M%s %s q24 -10 48 0" % (fmt(bx + ex - 24), fmt(by - 20)), fill="none", **O4))
    return out


def chat_plaza(s, cx, base, rnd):
    out = [ellipse(cx, base - 40, 190, 80, fill=INK, fill_opacity=0.18, transform=tr(0, 8)),
           ellipse(cx, base - 40, 190, 80, fill=tint(WOOD, 0.65), stroke=WHITE, stroke_width=8),
           ellipse(cx, base - 40, 140, 56, fill="none", stroke=tint(WOOD, 0.3), stroke_width=5,
                   stroke_dasharray="14 12")]
    # giant phone on a plinth
    out.append(rect(cx - 60, base - 70, 120, 30, rx=8, fill=tint(LAVENDER, 0.3), **O4))
    out.append(rect(cx - 46, base - 250, 92, 186, rx=18, fill=INK, **O4))
    out.append(rect(cx - 36, base - 234, 72, 150, rx=8, fill=tint(SKY, 0.4)))
    for i, (dx, w, col) in enumerate(((-28, 44, WHITE), (-12, 44, MINT), (-28, 36, WHITE), (-8, 40, MINT))):
        out.append(rect(cx + dx, base - 224 + i * 34, w, 22, rx=8, fill=col, **O3))
    out.append(circle(cx, base - 76, 5, fill="#8D96A8"))
    # speech bubbles floating above
    for bx, by, col, sc in ((cx - 120, base - 260, WHITE, 1.0), (cx + 120, base - 300, MINT, 0.9),
                            (cx - 40, base - 340, SUN, 0.8)):
        d = "M%s %s h%s a16 16 0 0 1 16 16 v%s a16 16 0 0 1 -16 16 h-%s l-16 16 v-16 a16 16 0 0 1 -16 -16 v-%s " \
            "a16 16 0 0 1 16 -16 Z" % (fmt(bx - 40 * sc), fmt(by - 26 * sc), fmt(80 * sc), fmt(20 * sc),
                                       fmt(56 * sc), fmt(20 * sc))
        out.append(path(d, fill=INK, fill_opacity=0.2, transform=tr(0, 6)))
        out.append(path(d, fill=col, **O4))
        for k in (-1, 0, 1):
            out.append(circle(bx + k * 18 * sc, by + 4 * sc, 6 * sc, fill=INK))
    # benches and two friends chatting on their phones
    for bx, flip in ((cx - 150, 1), (cx + 150, -1)):
        out.append(rect(bx - 34, base - 56, 68, 14, rx=5, fill=WOOD, **O3))
        out.append(rect(bx - 34, base - 74, 68, 10, rx=5, fill=WOOD, **O3))
    for px, col in ((cx - 150, CORAL), (cx + 150, SEA)):
        out.append(rect(px - 14, base - 100, 28, 40, rx=12, fill=col, **O3))
        out.append(circle(px, base - 110, 14, fill=C.SKIN, **O3))
        out.append(rect(px - 6, base - 92, 12, 16, rx=2, fill=INK))
    for lx in (cx - 200, cx + 200):
        out.append(rect(lx - 4, base - 170, 8, 130, fill=shade(SEA, 0.4)))
        out.append(circle(lx, base - 176, 16, fill=SUN, **O3))
        out.append(circle(lx, base - 176, 28, fill=SUN, fill_opacity=0.25))
    return out


def train(s, x0, y):
    out = []
    cars = [(x0, 150), (x0 + 160, 150), (x0 + 320, 170)]
    for i, (cx, w) in enumerate(cars):
        last = i == len(cars) - 1
        out.append(rect(cx, y - 44 + 8, w, 60, rx=18, fill=INK, fill_opacity=0.25))
        if last:
            d = "M%s %s H%s Q%s %s %s %s L%s %s Q%s %s %s %s H%s Q%s %s %s %s V%s Q%s %s %s %s Z" % (
                fmt(cx + 16), fmt(y - 44), fmt(cx + w - 50), fmt(cx + w - 10), fmt(y - 44), fmt(cx + w + 4),
                fmt(y - 10), fmt(cx + w + 6), fmt(y + 2), fmt(cx + w + 6), fmt(y + 16), fmt(cx + w - 10),
                fmt(y + 16), fmt(cx + 16), fmt(cx), fmt(y + 16), fmt(cx), fmt(y), fmt(y - 28), fmt(cx),
                fmt(y - 44), fmt(cx + 16), fmt(y - 44))
        else:
            d = rrect_d(cx, y - 44, w, 60, 16)
        out.append(path(d, fill=WARM, **O4))
        out.append(rect(cx + 4, y - 2, w - 8 + (6 if last else 0), 12, fill=SEA))
        out.append(rect(cx + 4, y - 6, w - 8 + (6 if last else 0), 4, fill=SUN))
        nwin = 4 if not last else 3
        for k in range(nwin):
            wx = cx + 14 + k * 34
            out.append(rect(wx, y - 34, 24, 22, rx=5, fill=tint(SKY, 0.25), **O3))
        if last:
            out.append(path("M%s %s Q%s %s %s %s L%s %s Z" % (
                fmt(cx + w - 40), fmt(y - 34), fmt(cx + w - 8), fmt(y - 32), fmt(cx + w - 2), fmt(y - 12),
                fmt(cx + w - 40), fmt(y - 12)), fill=tint(SKY, 0.25), **O3))
            out.append(circle(cx + w - 2, y + 6, 5, fill=SUN, **O3))
        if i:
            out.append(rect(cx - 14, y - 22, 14, 20, fill=shade(WARM, 0.3), **O3))
    return out


def station(s, cx, base):
    out = [ellipse(cx + 10, base + 8, 230, 28, fill=INK, fill_opacity=SHADOW_OPACITY)]
    # platform along the rails
    out.append(rect(cx - 260, RAIL_Y + 34, 520, 50, rx=6, fill="#D7DCE6", **O4))
    out.append(rect(cx - 260, RAIL_Y + 34, 520, 10, fill=SUN))
    for x in range(int(cx - 240), int(cx + 260), 40):
        out.append(rect(x, RAIL_Y + 36, 20, 6, fill=INK, fill_opacity=0.6))
    # station house with a clock tower
    w = 340
    top = base - 150
    out.append(rect(cx - w / 2, top, w, 150, rx=8, fill=CREAM, **O4))
    out.append(poly([(cx - w / 2 - 16, top + 6), (cx - w / 2 + 20, top - 40), (cx + w / 2 - 20, top - 40),
                     (cx + w / 2 + 16, top + 6)], fill=CORAL, **O4))
    for wx in (cx - 130, cx - 70, cx + 70, cx + 130):
        out.append(path("M%s %s v-40 a22 22 0 0 1 44 0 v40 Z" % (fmt(wx - 22), fmt(base - 30)),
                        fill=tint(SKY, 0.3), **O3))
    out.append(path("M%s %s v-70 a34 34 0 0 1 68 0 v70 Z" % (fmt(cx - 34), fmt(base)), fill=shade(WOOD, 0.1),
                    **O4))
    out.append(rect(cx - 46, top - 110, 92, 90, rx=6, fill=CREAM, **O4))
    out.append(poly([(cx - 56, top - 106), (cx, top - 160), (cx + 56, top - 106)], fill=CORAL, **O4))
    out.append(circle(cx, top - 64, 30, fill=WARM, **O4))
    out.append(line(cx, top - 64, cx, top - 84, stroke=INK, stroke_width=5, stroke_linecap="round"))
    out.append(line(cx, top - 64, cx + 14, top - 58, stroke=INK, stroke_width=4, stroke_linecap="round"))
    out.append(circle(cx, top - 64, 4, fill=INK))
    return out


def boss_office(s, cx, base, rnd):
    w, h = 300, 330
    x0, top = cx - w / 2, base - h
    stone = mix(LAVENDER, INK, 0.25)
    out = [ellipse(cx + 16, base + 8, 200, 28, fill=INK, fill_opacity=SHADOW_OPACITY)]
    f = s.lin(x0, 0, x0 + w, 0, [(0, tint(stone, 0.15)), (1, shade(stone, 0.1))])
    out.append(rect(x0, top, w, h, rx=8, fill=f, **O4))
    out.append(poly([(x0 + 4, top + 4), (x0 + w - 4, top + 4), (x0 + w + 14, top - 24), (x0 + 22, top - 24)],
                    fill=tint(stone, 0.35), **O4))
    for r in range(5):
        for c in (0, 1, 4, 5):
            wx = x0 + 18 + c * 46
            wy = top + 24 + r * 52
            out.append(rect(wx, wy, 32, 34, rx=4, fill=tint(SUN, 0.3) if (r + c) % 3 == 0 else tint(SKY, 0.4)))
    # the giant wall calendar: a weekend, circled for overtime
    kx, ky, kw, kh = cx - 78, top + 30, 156, 170
    out.append(rect(kx + 6, ky + 8, kw, kh, rx=8, fill=INK, fill_opacity=0.3))
    out.append(rect(kx, ky, kw, kh, rx=8, fill=WHITE, **O4))
    out.append(path(rrect_d(kx, ky, kw, 40, 8, 0), fill=CORAL, **O4))
    for rx_ in (kx + 36, kx + kw - 36):
        out.append(rect(rx_ - 5, ky - 14, 10, 26, rx=5, fill="#8D96A8", **O3))
    cw = (kw - 16) / 7
    for r in range(4):
        for c in range(7):
            x = kx + 8 + c * cw
            y = ky + 50 + r * 28
            weekend = c >= 5
            out.append(rect(x + 2, y, cw - 4, 22, rx=3, fill=tint(CORAL, 0.35) if weekend else tint(SKY, 0.6)))
    hx, hy = kx + 8 + 5.5 * cw, ky + 50 + 2 * 28 + 11
    out.append(ellipse(hx, hy, cw * 1.25, 19, fill="none", stroke=BERRY, stroke_width=6))
    # door with steps, and the tie-shaped flag on the roof
    out.append(rect(cx - 40, base - 96, 80, 96, rx=6, fill=shade(WOOD, 0.2), **O4))
    out.append(circle(cx + 24, base - 48, 4, fill=SUN))
    out.append(rect(cx - 60, base - 12, 120, 12, rx=4, fill="#D7DCE6", **O3))
    out.append(rect(x0 + w - 50, top - 130, 8, 110, fill="#8D96A8", **O3))
    out.append(path("M%s %s l30 4 l-6 10 l14 40 l-16 14 l-14 -14 l8 -40 Z" % (fmt(x0 + w - 42), fmt(top - 128)),
                    fill=CORAL, **O3))
    # an angry little puff over the roof: the boss is in
    out.append(path(round_star_d(x0 + 40, top - 60, 26, 16, 8, -90, 0.2), fill=WHITE, **O3))
    out.append(path("M%s %s l10 10 m0 -10 l-10 10" % (fmt(x0 + 35), fmt(top - 65)), fill="none",
                    stroke=CORAL, stroke_width=4, stroke_linecap="round"))
    return out


def meeting_house(s, cx, base, rnd):
    w, h = 320, 250
    x0, top = cx - w / 2, base - h
    col = mix(MINT, SEA, 0.35)
    out = [ellipse(cx + 16, base + 8, 210, 28, fill=INK, fill_opacity=SHADOW_OPACITY)]
    out.append(rect(x0, top, w, h, rx=10, fill=col, **O4))
    out.append(poly([(x0 + 4, top + 4), (x0 + w - 4, top + 4), (x0 + w + 14, top - 24), (x0 + 22, top - 24)],
                    fill=tint(col, 0.4), **O4))
    # big glass front showing the meeting: table, chairs and a chart on the board
    gx, gy, gw, gh = x0 + 20, top + 24, w - 40, 150
    out.append(rect(gx, gy, gw, gh, rx=8, fill=tint(SKY, 0.55), **O4))
    out.append(rect(gx + 20, gy + 14, 90, 60, rx=4, fill=WHITE, **O3))
    for i, bh in enumerate((20, 34, 26, 44)):
        out.append(rect(gx + 32 + i * 18, gy + 66 - bh, 12, bh, fill=(CORAL, SUN, SEA, GRASS)[i]))
    out.append(path("M%s %s l20 -12 l18 8 l20 -20" % (fmt(gx + 30), fmt(gy + 36)), fill="none",
                    stroke=BERRY, stroke_width=3, stroke_linecap="round", stroke_linejoin="round"))
    for i in range(5):
        out.append(circle(gx + 60 + i * 44, gy + 104, 13, fill=(CORAL, SUN, LAVENDER, ORANGE, MINT)[i], **O3))
    out.append(ellipse(gx + gw / 2, gy + 124, 130, 20, fill=WOOD, **O3))
    out.append(poly([(gx + 140, gy + 4), (gx + 180, gy + 4), (gx + 120, gy + gh - 4), (gx + 80, gy + gh - 4)],
                    fill=WHITE, fill_opacity=0.3))
    out.append(rect(cx - 36, base - 60, 72, 60, rx=4, fill=tint(SKY, 0.3), **O3))
    out.append(line(cx, base - 60, cx, base, stroke=INK, stroke_width=3))
    # magnifying glass on the roof: find the clues
    mx, my = cx + 90, top - 80
    out.append(g([line(0, 0, 0, 56, stroke=INK, stroke_width=18, stroke_linecap="round"),
                  line(0, 0, 0, 56, stroke=WOOD, stroke_width=11, stroke_linecap="round")],
                 transform=tr(mx, my, -40)))
    out.append(circle(mx, my, 40, fill=tint(SKY, 0.5), stroke=INK, stroke_width=6))
    out.append(circle(mx, my, 40, fill="none", stroke=SUN, stroke_width=8))
    out.append(circle(mx, my, 40, fill="none", stroke=INK, stroke_width=3))
    out.append(circle(mx, my, 30, fill="none", stroke=INK, stroke_width=3))
    out.append(path("M%s %s a22 22 0 0 1 18 -16" % (fmt(mx - 20), fmt(my - 2)), fill="none", stroke=WHITE,
                    stroke_width=5, stroke_linecap="round"))
    out.append(path(round_star_d(mx - 70, my + 10, 16, 6, 4, -90, 0.1), fill=SUN, **O3))
    return out


# ---------------------------------------------------------------- assembly
def layout():
    return [{"level": name, "x": px - MW // 2, "y": MH // 2 - (py - PIN_TIP)}
            for name, _, _, (px, py) in PLACES]


def map_svg():
    rnd = random.Random(2024)
    s = Svg(MW, MH)
    s.add(ground(s, rnd))
    s.add(river(s))
    s.add(railway(s))
    road_pts = catmull(ROAD, 30)
    river_pts = catmull(RIVER, 30)
    s.add(road(s))
    c = crossing(road_pts, river_pts)
    if c:
        s.add(bridge(c[0], c[1], c[2]))
    rc = crossing([(-10, RAIL_Y), (MW + 10, RAIL_Y)], river_pts)
    if rc:
        s.add(bridge(rc[0], rc[1], 0, length=200, width=80, col="#8D96A8"))
        s.add(railway_strip(rc[0]))
    for name, _, _, (px, py) in PLACES:
        s.add(pad(px, py, {"fruits": ORANGE, "peeping": SEA, "groupchat": MINT, "carriage": CORAL,
                           "overtime": BERRY, "clues": LAVENDER}[name]))

    # Things that stand up are drawn from the back (top) to the front (bottom).
    objects = []
    places = dict((p[0], p) for p in PLACES)

    def add(y, items):
        objects.append((y, len(objects), items))
    _, x, b, _ = places["fruits"]
    add(b, fruit_stall(s, x, b))
    _, x, b, _ = places["peeping"]
    add(b, office_tower(s, x, b, rnd))
    _, x, b, _ = places["groupchat"]
    add(b, chat_plaza(s, x, b, rnd))
    _, x, b, _ = places["carriage"]
    add(RAIL_Y, train(s, x - 250, RAIL_Y + 2))
    add(b, station(s, x, b))
    _, x, b, _ = places["overtime"]
    add(b, boss_office(s, x, b, rnd))
    _, x, b, _ = places["clues"]
    add(b, meeting_house(s, x, b, rnd))

    # Keep-out zones: buildings, pins and their pads, and the top/bottom bands the UI covers.
    keep = [(160, 700, 420, 1100), (460, 130, 760, 690), (700, 660, 1180, 1100), (1050, 280, 1620, 640),
            (1440, 640, 1820, 1100), (1760, 300, 2130, 690)]
    for _, _, _, (px, py) in PLACES:
        keep.append((px - 120, py - 240, px + 120, py + 50))

    def free(x, y, r):
        for x0, y0, x1, y1 in keep:
            if x0 - r < x < x1 + r and y0 - r * 2 < y < y1 + r:
                return False
        if dist_to(road_pts, x, y) < 52 + r or dist_to(river_pts, x, y) < 92 + r:
            return False
        if abs(y - RAIL_Y) < 50 + r:
            return False
        return True
    # houses in the strip above the railway
    hx = 30
    while hx < MW - 80:
        w = rnd.randint(80, 110)
        if free(hx + w / 2, 222, 30):
            col = (WARM, tint(SUN, 0.6), tint(SKY, 0.6), tint(CORAL, 0.7))[rnd.randint(0, 3)]
            roof = (CORAL, SEA, BERRY, ORANGE)[rnd.randint(0, 3)]
            add(222, house(hx, 222, w, col, roof))
        hx += w + rnd.randint(40, 110)
    placed = 0
    tries = 0
    while placed < 100 and tries < 4000:
        tries += 1
        x = rnd.uniform(20, MW - 20)
        y = rnd.uniform(120, MH - 20)
        r = rnd.uniform(24, 38)
        if not free(x, y, r):
            continue
        keep.append((x - r * 0.8, y - r * 1.3, x + r * 0.8, y + r * 0.2))
        col = (GRASS, mix(GRASS, MINT, 0.5), shade(GRASS, 0.1))[rnd.randint(0, 2)]
        if rnd.random() < 0.3:
            add(y, pine(x, y, r * 0.9, shade(GRASS, 0.15)))
        else:
            add(y, map_tree(x, y, r, col))
        placed += 1
    for _ in range(24):
        x, y = rnd.uniform(40, MW - 40), rnd.uniform(140, MH - 40)
        if free(x, y, 30):
            add(y - 30, flowers(x, y, rnd))
    for i, t in ((40, 0), (150, 1), (260, 2), (330, 3)):
        if i < len(road_pts) - 1:
            (ax, ay), (bx, by) = road_pts[i], road_pts[i + 1]
            ang = math.degrees(math.atan2(by - ay, bx - ax))
            side = 14 if t % 2 else -14
            nx, ny = -math.sin(math.radians(ang)) * side, math.cos(math.radians(ang)) * side
            add(ay, [map_car(ax + nx, ay + ny, ang, (CORAL, SUN, SEA, LAVENDER)[t])])
    for k in (55, 150):
        if k < len(river_pts):
            x, y = river_pts[k]
            add(y, duck(x + 14, y))
    objects.sort(key=lambda o: (o[0], o[1]))
    for _, _, items in objects:
        s.add(items)
    return s


def railway_strip(x):
    # the track over the river bridge
    out = []
    for xx in range(int(x - 100), int(x + 100), 34):
        out.append(rect(xx, RAIL_Y - 26, 16, 52, rx=3, fill=shade(WOOD, 0.15)))
    for ry in (RAIL_Y - 14, RAIL_Y + 14):
        out.append(rect(x - 104, ry - 4, 208, 8, rx=3, fill="#8D96A8"))
    return out


def files():
    return {"map/map.svg": map_svg(), "map/map_layout.json": layout()}
