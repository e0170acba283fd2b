"""Loading, role and result screens: backdrops, the logo and the hero's scenes."""

import math
import random

from svgkit import (Svg, INK, CREAM, WARM, SKY, SEA, MINT, GRASS, SUN, ORANGE, CORAL, BERRY,
                    LAVENDER, WOOD, WHITE, SHADOW_OPACITY, mix, tint, shade, fmt, rect, circle,
                    ellipse, path, poly, line, g, tr, smooth_d, rrect_d, pill_d, round_star_d,
                    cloud_d, pts_d)
import characters as C
import ui_art

W, H = 1080, 1920


# ================================================================ shared bits
def puffy_cloud(cx, cy, w, shade_col=None, opacity=1.0):
    h = w * 0.36
    d = cloud_d(cx, cy, w, h)
    sc = shade_col or tint(SKY, 0.45)
    return [path(d, fill=sc, fill_opacity=opacity, transform=tr(0, h * 0.14)),
            path(d, fill=WHITE, fill_opacity=opacity),
            path(cloud_d(cx - w * 0.08, cy - h * 0.08, w * 0.5, h * 0.35), fill=WHITE, fill_opacity=0.6 * opacity)]


def tree(cx, base, r, col=GRASS):
    return [
        ellipse(cx, base + 2, r * 0.9, r * 0.22, fill=INK, fill_opacity=0.18),
        rect(cx - r * 0.12, base - r * 0.9, r * 0.24, r * 0.9, rx=r * 0.08, fill=shade(WOOD, 0.2)),
        circle(cx, base - r * 1.35, r, fill=shade(col, 0.12)),
        circle(cx - r * 0.1, base - r * 1.45, r * 0.9, fill=col),
        circle(cx - r * 0.38, base - r * 1.75, r * 0.3, fill=tint(col, 0.35)),
    ]


def building(s, x, base, w, h, col, rnd, lit=0.35, roof=True):
    out = []
    f = s.lin(x, 0, x + w, 0, [(0, tint(col, 0.12)), (0.7, col), (1, shade(col, 0.12))])
    out.append(rect(x, base - h, w, h + 4, rx=6, fill=f))
    out.append(rect(x + w - w * 0.18, base - h, w * 0.18, h + 4, fill=shade(col, 0.15), fill_opacity=0.5))
    if roof:
        out.append(rect(x - 6, base - h - 12, w + 12, 16, rx=6, fill=shade(col, 0.25)))
        kind = rnd.randint(0, 2)
        if kind == 0:
            out.append(rect(x + w * 0.3, base - h - 50, w * 0.25, 38, rx=6, fill=shade(col, 0.3)))
            out.append(rect(x + w * 0.26, base - h - 54, w * 0.33, 10, rx=5, fill=shade(col, 0.4)))
        elif kind == 1:
            out.append(line(x + w * 0.7, base - h - 12, x + w * 0.7, base - h - 70, stroke=shade(col, 0.4),
                            stroke_width=5, stroke_linecap="round"))
            out.append(circle(x + w * 0.7, base - h - 72, 6, fill=CORAL))
    cols = max(2, int((w - 20) // 34))
    rows = max(2, int((h - 40) // 46))
    ww = (w - 24) / cols - 10
    for r_ in range(rows):
        for c in range(cols):
            wx = x + 12 + c * (ww + 10) + 5
            wy = base - h + 24 + r_ * 46
            on = rnd.random() < lit
            out.append(rect(wx, wy, ww, 28, rx=5, fill=tint(SUN, 0.2) if on else tint(SKY, 0.55),
                            fill_opacity=1 if on else 0.85))
            if not on:
                out.append(rect(wx + 3, wy + 3, ww * 0.35, 22, rx=3, fill=WHITE, fill_opacity=0.45))
    return out


def ray_burst(cx, cy, r, n, col, opacity, rot=0):
    out = []
    for i in range(n):
        a0 = math.radians(rot + i * 360 / n)
        a1 = math.radians(rot + (i + 0.5) * 360 / n)
        out.append(poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                         (cx + r * math.cos(a1), cy + r * math.sin(a1))], fill=col, fill_opacity=opacity))
    return out


# ================================================================ loading
def loading_bg():
    rnd = random.Random(7)
    s = Svg(W, H)
    sky = s.lin(0, 0, 0, 1400, [(0, mix(SEA, SKY, 0.35)), (0.5, SKY), (0.85, tint(SKY, 0.55)),
                                (1, tint(SUN, 0.75))])
    s.add(rect(0, 0, W, H, fill=sky))
    glow = s.rad(800, 1130, 700, [(0, tint(SUN, 0.4), 0.95), (0.35, SUN, 0.35), (1, SUN, 0)])
    s.add(circle(800, 1130, 700, fill=glow))
    s.add(ray_burst(800, 1130, 1300, 18, WHITE, 0.09, 5))
    s.add(circle(800, 1130, 150, fill=tint(SUN, 0.25)))
    s.add(circle(800, 1130, 118, fill=tint(SUN, 0.55)))
    for cx, cy, w_ in ((170, 230, 260), (900, 170, 200), (560, 420, 330), (120, 820, 240),
                       (960, 760, 280), (420, 1010, 200)):
        s.add(puffy_cloud(cx, cy, w_))
    for bx, by, sc in ((300, 620, 1.0), (350, 650, 0.7), (700, 560, 0.8)):
        s.add(path("M%s %s q%s %s %s 0 q%s %s %s 0" % (fmt(bx), fmt(by), fmt(10 * sc), fmt(-12 * sc),
                                                      fmt(22 * sc), fmt(10 * sc), fmt(-12 * sc),
                                                      fmt(22 * sc)),
                   fill="none", stroke=INK, stroke_width=4, stroke_linecap="round", stroke_opacity=0.6))
    # far skyline: one soft silhouette
    far = []
    x = -20
    while x < W + 20:
        w_ = rnd.randint(60, 120)
        h_ = rnd.randint(380, 760)
        far.append(rect(x, 1500 - h_, w_, h_ + 10, rx=4, fill=tint(LAVENDER, 0.55)))
        if rnd.random() < 0.4:
            far.append(rect(x + w_ * 0.4, 1500 - h_ - 40, 8, 40, fill=tint(LAVENDER, 0.55)))
        x += w_ + rnd.randint(-10, 6)
    s.add(far)
    # middle skyline: office towers with morning windows
    palette = [SEA, LAVENDER, tint(CORAL, 0.2), mix(SEA, MINT, 0.5), tint(BERRY, 0.3), tint(SEA, 0.25)]
    towers = [(-30, 170, 480), (150, 150, 620), (315, 130, 410), (455, 190, 720), (655, 140, 520),
             (800, 160, 380), (965, 150, 600)]
    for i, (bx, bw, bh) in enumerate(towers):
        s.add(building(s, bx, 1560, bw, bh, palette[i % len(palette)], rnd, lit=0.3))
    # street: trees, pavement, road with a bus and a car, near pavement
    s.add(rect(0, 1548, W, 80, fill=tint(WOOD, 0.7)))
    s.add(rect(0, 1548, W, 10, fill=shade(WOOD, 0.1), fill_opacity=0.4))
    for tx in (60, 300, 560, 820, 1040):
        s.add(tree(tx, 1600, 46, GRASS if tx % 3 else MINT))
    road = s.lin(0, 1628, 0, 1800, [(0, mix(INK, SEA, 0.2)), (1, INK)])
    s.add(rect(0, 1620, W, 12, fill=tint(INK, 0.6)))
    s.add(rect(0, 1632, W, 170, fill=road))
    for x in range(20, W, 150):
        s.add(rect(x, 1712, 80, 10, rx=5, fill=WHITE, fill_opacity=0.85))
    s.add(vehicle_bus(170, 1700))
    s.add(vehicle_car(760, 1760, CORAL))
    s.add(rect(0, 1800, W, 14, fill=tint(INK, 0.6)))
    s.add(rect(0, 1814, W, H - 1814, fill=CREAM))
    for x in range(0, W, 90):
        s.add(line(x, 1814, x - 30, H, stroke=shade(CREAM, 0.12), stroke_width=4))
    for bx in (250, 400, 700, 860):
        s.add(ellipse(bx, H - 30, 70, 14, fill=INK, fill_opacity=0.15))
        s.add(path(cloud_d(bx, H - 70, 140, 80), fill=GRASS))
        s.add(circle(bx - 30, H - 84, 8, fill=CORAL))
        s.add(circle(bx + 18, H - 96, 8, fill=SUN))
        s.add(circle(bx + 40, H - 70, 7, fill=WHITE))
    for lx in (110, 540, 970):
        s.add(ellipse(lx, H - 24, 30, 8, fill=INK, fill_opacity=0.2))
        s.add(rect(lx - 6, 1570, 12, H - 1594, rx=5, fill=shade(SEA, 0.4)))
        s.add(circle(lx, 1570, 40, fill=SUN, fill_opacity=0.25))
        s.add(path(rrect_d(lx - 26, 1546, 52, 30, 12), fill=tint(SUN, 0.4), stroke=shade(SEA, 0.4),
                   stroke_width=6))
        s.add(rect(lx - 30, 1538, 60, 12, rx=6, fill=shade(SEA, 0.4)))
    return s


def vehicle_bus(x, base):
    o = dict(stroke=INK, stroke_width=5, stroke_linejoin="round")
    out = [ellipse(x + 150, base + 6, 160, 14, fill=INK, fill_opacity=0.3),
           path(rrect_d(x, base - 120, 300, 112, 26), fill=SUN, **o),
           rect(x + 8, base - 48, 284, 16, fill=ORANGE)]
    for i in range(5):
        out.append(rect(x + 18 + i * 54, base - 104, 44, 42, rx=8, fill=tint(SKY, 0.3), stroke=INK,
                        stroke_width=4))
        out.append(poly([(x + 24 + i * 54, base - 66), (x + 44 + i * 54, base - 100),
                         (x + 54 + i * 54, base - 100), (x + 34 + i * 54, base - 66)],
                        fill=WHITE, fill_opacity=0.45))
    for wx in (x + 60, x + 240):
        out.append(circle(wx, base - 6, 24, fill=INK))
        out.append(circle(wx, base - 6, 10, fill="#B9BDCB"))
    out.append(circle(x + 292, base - 30, 7, fill=WARM))
    return out


def vehicle_car(x, base, col):
    o = dict(stroke=INK, stroke_width=5, stroke_linejoin="round")
    return [ellipse(x + 90, base + 4, 96, 10, fill=INK, fill_opacity=0.3),
            path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                fmt(x), fmt(base - 20), fmt(x), fmt(base - 56), fmt(x + 40), fmt(base - 58),
                fmt(x + 60), fmt(base - 92), fmt(x + 120), fmt(base - 96), fmt(x + 140), fmt(base - 58),
                fmt(x + 180), fmt(base - 52), fmt(x + 184), fmt(base - 20), fmt(x + 180), fmt(base - 12)),
                fill=col, **o),
            path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (
                fmt(x + 52), fmt(base - 60), fmt(x + 68), fmt(base - 84), fmt(x + 100), fmt(base - 88),
                fmt(x + 118), fmt(base - 84), fmt(x + 130), fmt(base - 60)), fill=tint(SKY, 0.3),
                stroke=INK, stroke_width=4),
            circle(x + 44, base - 10, 18, fill=INK), circle(x + 44, base - 10, 7, fill="#B9BDCB"),
            circle(x + 144, base - 10, 18, fill=INK), circle(x + 144, base - 10, 7, fill="#B9BDCB")]


def logo():
    s = Svg(800, 360)
    o = dict(stroke=INK, stroke_width=9, stroke_linejoin="round")
    # ribbon behind the plate, with swallow-tail ends
    for sx in (-1, 1):
        cx = 400 + sx * 330
        tail = [(400 + sx * 250, 196), (cx + sx * 40, 196), (cx + sx * 10, 246), (cx + sx * 40, 296),
                (400 + sx * 250, 296)]
        s.add(path(pts_d(tail), fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 10)))
        s.add(path(pts_d(tail), fill=BERRY, **o))
        s.add(path(pts_d([(400 + sx * 250, 296), (400 + sx * 292, 296), (400 + sx * 250, 320)]),
                   fill=shade(BERRY, 0.4), **o))
    plate = ("M120 96 Q400 24 680 96 Q712 104 712 136 L706 258 Q704 282 680 286 Q400 330 120 286 "
             "Q96 282 94 258 L88 136 Q88 104 120 96 Z")
    s.add(path(plate, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 14)))
    pf = s.lin(0, 30, 0, 320, [(0, tint(SUN, 0.2)), (0.5, SUN), (1, ORANGE)])
    s.add(path(plate, fill=pf, **o))
    inner = ("M146 124 Q400 64 654 124 Q674 128 674 150 L670 246 Q668 262 652 264 Q400 302 148 264 "
             "Q132 262 130 246 L126 150 Q126 128 146 124 Z")
    s.add(path(inner, fill=shade(ORANGE, 0.25), fill_opacity=0.5, transform=tr(0, 5)))
    s.add(path(inner, fill=WARM))
    s.add(path("M170 132 Q400 82 630 132", fill="none", stroke=WHITE, stroke_width=8,
               stroke_linecap="round", stroke_opacity=0.9))
    s.add(path("M128 112 Q400 46 672 112", fill="none", stroke=WHITE, stroke_width=6,
               stroke_linecap="round", stroke_opacity=0.5))
    # rivet dots along the plate
    for i in range(9):
        t = i / 8
        x = 150 + 500 * t
        y = 286 - 4 + (0 if i in (0, 8) else 14 * math.sin(math.pi * t))
        s.add(circle(x, y - 2, 5, fill=shade(ORANGE, 0.3)))
    # badge on top: a mug of coffee, what keeps Vazurur going
    bx, by = 400, 56
    s.add(circle(bx, by + 8, 50, fill=INK, fill_opacity=SHADOW_OPACITY))
    bf = s.lin(0, by - 50, 0, by + 50, [(0, tint(SEA, 0.25)), (1, SEA)])
    s.add(circle(bx, by, 50, fill=bf, stroke=INK, stroke_width=8))
    s.add(path("M%s %s A34 34 0 0 1 %s %s" % (fmt(bx - 34), fmt(by - 6), fmt(bx - 8), fmt(by - 36)),
               fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", stroke_opacity=0.6))
    s.add(g(C.coffee_mug(0, 0, 4.5), transform=tr(bx - 4, by + 6, 0, 0.9)))
    for sx, sy, sr, col in ((52, 80, 24, SUN), (96, 40, 14, WHITE), (748, 76, 22, SUN), (712, 30, 12, WHITE)):
        s.add(path(round_star_d(sx, sy, sr, sr * 0.38, 4, -90, 0.12), fill=col, stroke=INK,
                   stroke_width=4, stroke_linejoin="round"))

    def zz(x, y, sz):
        d = "M%s %s H%s L%s %s H%s" % (fmt(x), fmt(y), fmt(x + sz), fmt(x), fmt(y + sz), fmt(x + sz))
        return [path(d, fill="none", stroke=INK, stroke_width=sz * 0.34 + 5, stroke_linecap="round",
                     stroke_linejoin="round"),
                path(d, fill="none", stroke=LAVENDER, stroke_width=sz * 0.34, stroke_linecap="round",
                     stroke_linejoin="round")]
    s.add(zz(468, 24, 22))
    s.add(zz(500, 10, 13))
    # the coffee steam rises close to the top edge: nudge the emblem down
    s.body = [g(s.body, transform=tr(0, 10))]
    return s


def start_btn():
    s = Svg(520, 170)
    s.add(path(pill_d(6, 6, 508, 140), fill=WHITE, fill_opacity=0.35))
    s.add(ui_art.pill_button(s, 16, 14, 488, 128, GRASS, lip=18, stroke=7))
    for sx, sy, sr in ((40, 26, 16), (488, 120, 12), (470, 30, 9)):
        s.add(path(round_star_d(sx, sy, sr, sr * 0.36, 4, -90, 0.12), fill=WHITE, stroke=INK,
                   stroke_width=3, stroke_linejoin="round"))
    return s


# ================================================================ role
def role_bg():
    rnd = random.Random(3)
    s = Svg(W, H)
    wall = s.lin(0, 0, 0, 1380, [(0, tint(SUN, 0.78)), (1, tint(ORANGE, 0.72))])
    s.add(rect(0, 0, W, 1400, fill=wall))
    for x in range(0, W, 90):
        s.add(rect(x, 0, 40, 1380, fill=WHITE, fill_opacity=0.25))
    # wainscot and skirting
    s.add(rect(0, 1100, W, 300, fill=tint(WOOD, 0.45)))
    for x in range(30, W, 150):
        s.add(path(rrect_d(x, 1140, 110, 200, 14), fill="none", stroke=shade(WOOD, 0.05), stroke_width=5,
                   stroke_opacity=0.5))
    s.add(rect(0, 1092, W, 18, fill=tint(WOOD, 0.1)))
    # window with a view of the towers, and curtains
    wx, wy, ww, wh = 290, 230, 500, 520
    sky = s.lin(0, wy, 0, wy + wh, [(0, mix(SEA, SKY, 0.4)), (1, tint(SKY, 0.5))])
    s.add(rect(wx - 24, wy - 24, ww + 48, wh + 48, rx=30, fill=tint(WOOD, 0.2)))
    s.add(rect(wx, wy, ww, wh, rx=14, fill=sky))
    s.add(puffy_cloud(wx + 150, wy + 120, 180))
    s.add(puffy_cloud(wx + 400, wy + 220, 140))
    for i, (bx, bw, bh, col) in enumerate(((wx + 10, 90, 220, SEA), (wx + 110, 110, 320, LAVENDER),
                                           (wx + 230, 80, 180, tint(CORAL, 0.2)),
                                           (wx + 320, 120, 280, mix(SEA, MINT, 0.5)),
                                           (wx + 420, 70, 200, tint(BERRY, 0.3)))):
        s.add(building(s, bx, wy + wh, bw, bh, col, rnd, lit=0.25, roof=False))
    s.add(rect(wx + ww / 2 - 8, wy, 16, wh, fill=tint(WOOD, 0.2)))
    s.add(rect(wx, wy + wh / 2 - 8, ww, 16, fill=tint(WOOD, 0.2)))
    s.add(rect(wx - 40, wy + wh + 10, ww + 80, 30, rx=10, fill=tint(WOOD, 0.1)))
    s.add(rect(wx - 40, wy + wh + 34, ww + 80, 10, rx=5, fill=shade(WOOD, 0.2), fill_opacity=0.5))
    s.add(rect(wx - 90, wy - 70, ww + 180, 20, rx=10, fill=shade(WOOD, 0.25)))
    for sx in (-1, 1):
        x0 = wx - 90 if sx < 0 else wx + ww + 90
        cur = "M%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
            fmt(x0), fmt(wy - 56), fmt(x0 + sx * -130), fmt(wy - 56), fmt(x0 + sx * -150), fmt(wy - 56),
            fmt(x0 + sx * -60), fmt(wy + 300), fmt(x0 + sx * -120), fmt(wy + wh + 80), fmt(x0), fmt(wy + wh + 80))
        s.add(path(cur, fill=CORAL))
        for k in (0.3, 0.6):
            s.add(path("M%s %s Q%s %s %s %s" % (fmt(x0 + sx * -140 * k), fmt(wy - 40),
                                               fmt(x0 + sx * -90 * k), fmt(wy + 300),
                                               fmt(x0 + sx * -100 * k), fmt(wy + wh + 70)),
                       fill="none", stroke=shade(CORAL, 0.2), stroke_width=6, stroke_linecap="round"))
        s.add(ellipse(x0 + sx * -78, wy + 318, 44, 14, fill=SUN, stroke=shade(SUN, 0.3), stroke_width=4))
    # a garland of little flags: it is a cheerful room
    pts = [(x, 96 + 70 * math.sin(math.pi * x / W)) for x in range(-20, W + 21, 60)]
    s.add(path(smooth_d(pts, closed=False), fill="none", stroke=shade(WOOD, 0.3), stroke_width=5))
    cols = [CORAL, SUN, SEA, MINT, LAVENDER]
    for i, (x, y) in enumerate(pts[1:-1]):
        s.add(poly([(x - 24, y), (x + 24, y), (x, y + 50)], fill=cols[i % len(cols)], stroke=shade(WOOD, 0.3),
                   stroke_width=3, stroke_linejoin="round"))
    # bookshelf on the left, plant and lamp on the right, a clock and a picture
    s.add(bookshelf(s, 30, 820, rnd))
    s.add(picture_frame(850, 800))
    s.add(wall_clock(930, 290))
    s.add(floor_lamp(970, 1560))
    s.add(plant(120, 1560))
    # floor with planks and a round rug
    fl = s.lin(0, 1400, 0, H, [(0, tint(WOOD, 0.15)), (1, shade(WOOD, 0.12))])
    s.add(rect(0, 1390, W, H - 1390, fill=fl))
    for y in range(1440, H, 70):
        s.add(line(0, y, W, y, stroke=shade(WOOD, 0.2), stroke_width=4, stroke_opacity=0.5))
    for i, y in enumerate(range(1390, H, 70)):
        for x in range(((i * 130) % 260) - 130, W, 260):
            s.add(line(x, y, x, y + 70, stroke=shade(WOOD, 0.2), stroke_width=4, stroke_opacity=0.5))
    s.add(rect(0, 1384, W, 14, fill=shade(WOOD, 0.35)))
    s.add(ellipse(540, 1560, 420, 120, fill=shade(LAVENDER, 0.2)))
    s.add(ellipse(540, 1550, 420, 120, fill=LAVENDER))
    s.add(ellipse(540, 1550, 340, 92, fill="none", stroke=WHITE, stroke_width=8, stroke_opacity=0.6,
                  stroke_dasharray="2 22", stroke_linecap="round"))
    s.add(ellipse(540, 1550, 240, 62, fill=tint(LAVENDER, 0.3)))
    return s


def bookshelf(s, x, y, rnd):
    out = [rect(x + 10, y + 12, 220, 560, rx=12, fill=INK, fill_opacity=0.2),
           rect(x, y, 220, 560, rx=12, fill=WOOD), rect(x + 14, y + 14, 192, 532, rx=6, fill=shade(WOOD, 0.35))]
    cols = [CORAL, SEA, SUN, MINT, LAVENDER, BERRY, ORANGE, WARM]
    for sh in range(4):
        sy = y + 14 + sh * 133
        out.append(rect(x, sy + 120, 220, 14, fill=tint(WOOD, 0.15)))
        bx = x + 20
        while bx < x + 190:
            bw = rnd.randint(16, 28)
            bh = rnd.randint(70, 108)
            if bx + bw > x + 200:
                break
            col = cols[rnd.randint(0, len(cols) - 1)]
            if rnd.random() < 0.15 and bx < x + 160:
                out.append(g([rect(0, -bh, bw, bh, rx=3, fill=col)], transform=tr(bx + 10, sy + 120, 14)))
                bx += bw + 18
                continue
            out.append(rect(bx, sy + 120 - bh, bw, bh, rx=3, fill=col))
            out.append(rect(bx + 4, sy + 130 - bh, bw - 8, 6, rx=2, fill=WHITE, fill_opacity=0.5))
            bx += bw + 3
        if sh == 1:
            out.append(circle(x + 170, sy + 94, 22, fill=tint(SUN, 0.3)))
            out.append(rect(x + 150, sy + 100, 40, 20, rx=4, fill=CORAL))
    return out


def picture_frame(x, y):
    return [rect(x + 6, y + 10, 180, 150, rx=10, fill=INK, fill_opacity=0.2),
            rect(x, y, 180, 150, rx=10, fill=WOOD),
            rect(x + 14, y + 14, 152, 122, rx=4, fill=tint(SKY, 0.5)),
            path("M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (fmt(x + 14), fmt(y + 136), fmt(x + 60),
                                                          fmt(y + 70), fmt(x + 96), fmt(y + 112),
                                                          fmt(x + 122), fmt(y + 86), fmt(x + 166), fmt(y + 136)),
                 fill=GRASS),
            circle(x + 130, y + 44, 14, fill=SUN)]


def wall_clock(cx, cy):
    return [circle(cx + 4, cy + 8, 64, fill=INK, fill_opacity=0.2),
            circle(cx, cy, 64, fill=SEA, stroke=INK, stroke_width=6),
            circle(cx, cy, 48, fill=WARM, stroke=INK, stroke_width=4),
            line(cx, cy, cx, cy - 32, stroke=INK, stroke_width=6, stroke_linecap="round"),
            line(cx, cy, cx + 22, cy + 8, stroke=CORAL, stroke_width=5, stroke_linecap="round"),
            circle(cx, cy, 6, fill=INK)] + [
        circle(cx + 38 * math.sin(math.radians(a)), cy - 38 * math.cos(math.radians(a)), 3.5, fill=INK)
        for a in range(0, 360, 90)]


def floor_lamp(x, base):
    return [ellipse(x, base + 4, 60, 12, fill=INK, fill_opacity=0.2),
            ellipse(x, base, 46, 12, fill=shade(SEA, 0.4)),
            rect(x - 5, base - 330, 10, 330, fill=shade(SEA, 0.4)),
            circle(x, base - 380, 110, fill=SUN, fill_opacity=0.18),
            path("M%s %s L%s %s L%s %s L%s %s Z" % (fmt(x - 40), fmt(base - 430), fmt(x + 40), fmt(base - 430),
                                                   fmt(x + 70), fmt(base - 330), fmt(x - 70), fmt(base - 330)),
                 fill=SUN, stroke=INK, stroke_width=5, stroke_linejoin="round"),
            rect(x - 70, base - 342, 140, 12, fill=ORANGE)]


def plant(x, base):
    out = [ellipse(x, base + 4, 80, 14, fill=INK, fill_opacity=0.2)]
    for a, l in ((-40, 190), (-18, 240), (6, 260), (28, 220), (50, 170), (-62, 140), (70, 130)):
        ra = math.radians(a - 90)
        tx, ty = x + l * math.cos(ra), base - 120 + l * math.sin(ra)
        mx, my = x + l * 0.5 * math.cos(ra) - 20, base - 120 + l * 0.5 * math.sin(ra)
        out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            fmt(x), fmt(base - 110), fmt(mx - 24), fmt(my), fmt(tx), fmt(ty), fmt(mx + 40), fmt(my + 10),
            fmt(x), fmt(base - 110)), fill=GRASS if a % 20 else tint(GRASS, 0.2)))
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (fmt(x - 70), fmt(base - 130), fmt(x + 70),
                                                      fmt(base - 130), fmt(x + 52), fmt(base),
                                                      fmt(x - 52), fmt(base)),
                    fill=CORAL, stroke=INK, stroke_width=5, stroke_linejoin="round"))
    out.append(rect(x - 76, base - 144, 152, 24, rx=8, fill=tint(CORAL, 0.15), stroke=INK, stroke_width=5))
    return out


def vazurur_full():
    s = Svg(600, 900)
    k = 2.05
    s.add(ellipse(300, 848, 190, 30, fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(g(C.za_figure("stand", "sleepy", sw=8 / k), transform=tr(290, 395, 0, k)))
    return s


# ================================================================ results
def result_bg():
    s = Svg(W, H)
    bg = s.rad(540, 820, 1200, [(0, WARM), (0.35, tint(SUN, 0.55)), (0.75, tint(ORANGE, 0.45)),
                                (1, tint(CORAL, 0.35))])
    s.add(rect(0, 0, W, H, fill=bg))
    s.add(ray_burst(540, 820, 1500, 20, WHITE, 0.16, 0))
    glow = s.rad(540, 820, 560, [(0, WHITE, 0.9), (0.5, WHITE, 0.35), (1, WHITE, 0)])
    s.add(circle(540, 820, 560, fill=glow))
    rnd = random.Random(11)
    for _ in range(26):
        x = rnd.randint(0, W)
        y = rnd.randint(0, H)
        r = rnd.randint(10, 48)
        s.add(circle(x, y, r, fill=WHITE, fill_opacity=round(rnd.uniform(0.12, 0.3), 2)))
    return s


def raindrop(x, y, sc):
    d = "M%s %s C%s %s %s %s %s %s A%s %s 0 0 1 %s %s C%s %s %s %s %s %s Z" % (
        fmt(x), fmt(y - 16 * sc), fmt(x + 3 * sc), fmt(y - 8 * sc), fmt(x + 8 * sc), fmt(y - 2 * sc),
        fmt(x + 8 * sc), fmt(y + 4 * sc), fmt(8 * sc), fmt(8 * sc), fmt(x - 8 * sc), fmt(y + 4 * sc),
        fmt(x - 8 * sc), fmt(y - 2 * sc), fmt(x - 3 * sc), fmt(y - 8 * sc), fmt(x), fmt(y - 16 * sc))
    return [path(d, fill=tint(SEA, 0.2), stroke=shade(SEA, 0.25), stroke_width=2.5),
            circle(x - 3 * sc, y + 2 * sc, 2 * sc, fill=WHITE, fill_opacity=0.8)]


CONFETTI_COLOURS = [CORAL, SUN, SEA, MINT, LAVENDER, BERRY, ORANGE]
CONFETTI_KINDS = ("strip", "dot", "curl", "star")


def confetti_pieces(rnd, n, box):
    """Where `n` confetti pieces lie in `box`: (kind, colour, x, y, turn in degrees or the
    dot's radius)."""
    out = []
    x0, y0, x1, y1 = box
    for i in range(n):
        x = rnd.uniform(x0, x1)
        y = rnd.uniform(y0, y1)
        col = CONFETTI_COLOURS[i % len(CONFETTI_COLOURS)]
        kind = CONFETTI_KINDS[i % 4]
        rot = rnd.randint(0, 179)
        out.append((kind, col, x, y, rnd.uniform(5, 8) if kind == "dot" else rot))
    return out


def confetti_piece(kind, col, x=0, y=0, rot=0, radius=8):
    """One confetti piece centred on (x, y)."""
    if kind == "strip":
        return rect(-9, -5, 18, 10, rx=2, fill=col, transform=tr(x, y, rot))
    if kind == "dot":
        return circle(x, y, radius, fill=col)
    if kind == "curl":
        return path("M-14 0 q7 -10 14 0 t14 0", fill="none", stroke=col, stroke_width=6,
                    stroke_linecap="round", transform=tr(x, y, rot))
    return path(round_star_d(0, 0, 11, 5, 5, -90, 0.15), fill=col, transform=tr(x, y, rot))


def confetti(rnd, n, box):
    return [confetti_piece(kind, col, x, y, 0, v) if kind == "dot" else confetti_piece(kind, col, x, y, v)
            for kind, col, x, y, v in confetti_pieces(rnd, n, box)]


def success_scene():
    rnd = random.Random(21)
    s = Svg(1080, 1000)
    s.add(ray_burst(540, 470, 700, 16, WHITE, 0.22, 8))
    s.add(confetti(rnd, 70, (40, 30, 1040, 900)))
    s.add(ellipse(540, 940, 220, 30, fill=INK, fill_opacity=0.16))
    k = 1.85
    s.add(g(C.za_figure("cheer", "happy", sw=8 / k), transform=tr(540, 470, 0, k)))
    for cx, cy, r in ((200, 300, 44), (880, 260, 40), (150, 640, 34), (930, 620, 38)):
        s.add(ui_art.coin(s, cx, cy, r, stroke=6) if (cx + cy) % 3 else ui_art.star_shape(s, cx, cy, r + 8))
    for x, y, sc in ((330, 140, 1.0), (760, 120, 0.8)):
        s.add(path(round_star_d(x, y, 26 * sc, 9 * sc, 4, -90, 0.1), fill=WHITE, stroke=INK, stroke_width=4,
                   stroke_linejoin="round"))
    return s


def fail_scene():
    rnd = random.Random(31)
    s = Svg(1080, 1000)
    # puddle
    s.add(ellipse(540, 930, 320, 46, fill=tint(SEA, 0.35)))
    s.add(ellipse(540, 924, 250, 30, fill=tint(SKY, 0.4)))
    s.add(ellipse(460, 918, 60, 8, fill=WHITE, fill_opacity=0.6))
    s.add(ellipse(540, 930, 200, 30, fill=INK, fill_opacity=SHADOW_OPACITY))
    # rain first, so it falls behind him and never streaks across his face
    for i in range(22):
        x = 360 + (i * 37) % 370 + rnd.randint(-8, 8)
        y = 230 + (i * 71) % 520
        s.add(raindrop(x, y, 1.0 if i % 3 else 0.8))
    k = 1.85
    s.add(g(C.za_figure("slump", "sad", sw=8 / k), transform=tr(540, 520, 0, k)))
    # rain cloud with its own gloomy face
    d = ("M370 190 Q320 190 322 150 Q324 110 370 108 Q380 50 450 56 Q490 10 560 30 Q630 14 660 70 "
         "Q730 66 740 126 Q770 180 720 196 Z")
    s.add(path(d, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 12)))
    cf = s.lin(0, 20, 0, 200, [(0, "#B7BCD0"), (1, "#8E95AE")])
    s.add(path(d, fill=cf, stroke=INK, stroke_width=8, stroke_linejoin="round"))
    s.add(path("M400 96 Q420 70 452 74", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round",
               stroke_opacity=0.45))
    for ex in (490, 590):
        s.add(path("M%s 130 q12 10 24 0" % fmt(ex - 12), fill="none", stroke=INK, stroke_width=6,
                   stroke_linecap="round"))
    s.add(path("M520 166 q20 -12 40 0", fill="none", stroke=INK, stroke_width=6, stroke_linecap="round"))
    # drops splashing on his hair
    for x, y in ((470, 250), (600, 236)):
        s.add(path("M%s %s l-10 -12 M%s %s l0 -16 M%s %s l10 -12" % (
            fmt(x - 4), fmt(y), fmt(x), fmt(y - 2), fmt(x + 4), fmt(y)), fill="none", stroke=SEA,
            stroke_width=5, stroke_linecap="round"))
    # a fallen leaf blowing past and little gloom squiggles
    for x, y in ((300, 520), (790, 470)):
        s.add(path("M%s %s q10 -14 20 0 t20 0" % (fmt(x), fmt(y)), fill="none", stroke=INK,
                   stroke_width=5, stroke_linecap="round", stroke_opacity=0.4))
    return s


def files():
    return {
        "loading/loading_bg.svg": loading_bg(),
        "loading/logo.svg": logo(),
        "loading/start_btn.svg": start_btn(),
        "role/role_bg.svg": role_bg(),
        "role/vazurur_full.svg": vazurur_full(),
        "result/result_bg.svg": result_bg(),
        "result/success_scene.svg": success_scene(),
        "result/fail_scene.svg": fail_scene(),
    }
