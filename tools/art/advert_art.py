"""The simulated SDK's advert: a full-screen poster for an iced coffee that keeps office
workers going, drawn in the game's palette."""

import math

from svgkit import (Svg, INK, CREAM, WARM, SKY, SEA, MINT, SUN, ORANGE, CORAL, BERRY,
                    WOOD, WHITE, SHADOW_OPACITY, mix, tint, shade, fmt, rect, circle,
                    ellipse, path, poly, g, tr, rrect_d, pill_d, round_star_d)


def background(w=1080, h=1920):
    """Warm sunburst behind the product; stretched over the whole screen."""
    s = Svg(w, h)
    s.add(rect(0, 0, w, h, fill=s.lin(0, 0, 0, h, [(0, tint(SUN, 0.35)), (0.55, SUN), (1, ORANGE)])))
    cx, cy = w / 2, h * 0.44
    rays = []
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = math.radians(i * 20 + 10)
        r = 1450
        rays.append(poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                          (cx + r * math.cos(a1), cy + r * math.sin(a1))], fill=WHITE, fill_opacity=0.16))
    s.add(rays)
    s.add(circle(cx, cy, 420, fill=s.rad(cx, cy, 420, [(0, WHITE, 0.55), (1, WHITE, 0)])))
    # Confetti in the palette, placed by a fixed rule so every run draws the same.
    colours = [CORAL, SEA, MINT, BERRY, WHITE]
    for i in range(34):
        x = (i * 317) % w
        y = (i * 577) % h
        c = colours[i % len(colours)]
        rot = (i * 47) % 180
        s.add(g(path(rrect_d(-14, -6, 28, 12, 6), fill=c, fill_opacity=0.8), transform=tr(x, y, rot)))
    return s


def coffee():
    """A tall iced coffee with a face, a straw and ice cubes."""
    w, h = 640, 880
    s = Svg(w, h)
    cx = w / 2
    top, bottom = 200, 820
    tw, bw = 460, 340
    cup_d = "M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        fmt(cx - tw / 2), fmt(top), fmt(cx + tw / 2), fmt(top),
        fmt(cx + bw / 2 + 6), fmt(bottom - 10), fmt(cx + bw / 2 - 30), fmt(bottom),
        fmt(cx - bw / 2 + 30), fmt(bottom),
        fmt(cx - bw / 2 - 6), fmt(bottom - 10), fmt(cx - tw / 2), fmt(top))
    # A soft floor under the cup, drawn with it so it stays under it at every screen shape.
    s.add(ellipse(cx, bottom + 22, 250, 34, fill=shade(ORANGE, 0.3), fill_opacity=0.4))
    # Straw behind the lid.
    s.add(g(path(rrect_d(-22, -260, 44, 420, 22), fill=CORAL, stroke=INK, stroke_width=8), transform=tr(cx + 80, 150, 14)))
    s.add(g(path("M-22 -200 H22 M-22 -140 H22 M-22 -80 H22", stroke=WHITE, stroke_width=14, fill="none",
                 stroke_opacity=0.8), transform=tr(cx + 80, 150, 14)))
    s.add(path(cup_d, fill=INK, fill_opacity=SHADOW_OPACITY, transform="translate(10 16)"))
    s.add(path(cup_d, fill=s.lin(0, top, 0, bottom, [(0, tint(WOOD, 0.35)), (1, shade(WOOD, 0.25))]),
               stroke=INK, stroke_width=9, stroke_linejoin="round"))
    # Milk swirl in the upper part of the drink.
    s.add(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (
        fmt(cx - 200), fmt(top + 90), fmt(cx - 90), fmt(top + 30), fmt(cx - 40), fmt(top + 170),
        fmt(cx + 60), fmt(top + 110), fmt(cx + 130), fmt(top + 70), fmt(cx + 170), fmt(top + 120),
        fmt(cx + 205), fmt(top + 100)), fill="none", stroke=CREAM, stroke_width=26, stroke_linecap="round",
        stroke_opacity=0.85))
    # Ice cubes.
    for (x, y, r) in ((cx - 120, top + 40, -12), (cx + 20, top + 20, 8), (cx + 140, top + 55, 18)):
        s.add(g([path(rrect_d(-48, -44, 96, 88, 18), fill=tint(SKY, 0.55), fill_opacity=0.95, stroke=INK, stroke_width=6),
                 path(rrect_d(-30, -30, 30, 18, 8), fill=WHITE, fill_opacity=0.8)], transform=tr(x, y, r)))
    # Lid rim.
    s.add(path(rrect_d(cx - tw / 2 - 26, top - 30, tw + 52, 56, 28), fill=WARM, stroke=INK, stroke_width=8))
    # Sleeve with the face.
    sy = top + 300
    s.add(path("M%s %s L%s %s L%s %s L%s %s Z" % (fmt(cx - 205), fmt(sy), fmt(cx + 205), fmt(sy),
                                                 fmt(cx + 188), fmt(sy + 220), fmt(cx - 188), fmt(sy + 220)),
               fill=SEA, stroke=INK, stroke_width=8, stroke_linejoin="round"))
    fy = sy + 100
    for ex in (cx - 70, cx + 70):
        s.add(ellipse(ex, fy, 20, 26, fill=INK))
        s.add(circle(ex + 6, fy - 9, 7, fill=WHITE))
    s.add(path("M%s %s Q%s %s %s %s" % (fmt(cx - 50), fmt(fy + 44), fmt(cx), fmt(fy + 94), fmt(cx + 50), fmt(fy + 44)),
               fill="none", stroke=INK, stroke_width=12, stroke_linecap="round"))
    for bx in (cx - 130, cx + 130):
        s.add(ellipse(bx, fy + 50, 28, 16, fill=CORAL, fill_opacity=0.7))
    # Gloss along the left side.
    s.add(path("M%s %s Q%s %s %s %s" % (fmt(cx - 190), fmt(top + 60), fmt(cx - 175), fmt(top + 380),
                                        fmt(cx - 140), fmt(bottom - 60)), fill="none", stroke=WHITE,
               stroke_width=16, stroke_linecap="round", stroke_opacity=0.45))
    # Sparkles.
    for (x, y, r) in ((70, 300, 46), (580, 520, 38), (90, 700, 30)):
        s.add(path(round_star_d(x, y, r, r * 0.38, n=4, rot=-90), fill=WHITE, stroke=INK, stroke_width=5))
    return s


def badge():
    """The "广告" corner tag."""
    s = Svg(140, 64)
    s.add(path(pill_d(2, 2, 136, 60), fill=INK, fill_opacity=0.55))
    return s


def files():
    return {
        "sdk/advert_bg.svg": background(),
        "sdk/advert_coffee.svg": coffee(),
        "sdk/advert_badge.svg": badge(),
    }
