"""Buttons, icons, panels, bars and badges of the shell screens."""

import math

from svgkit import (Svg, INK, CREAM, WARM, SKY, SEA, MINT, GRASS, SUN, ORANGE, CORAL,
                    BERRY, LAVENDER, WHITE, SHADOW_OPACITY, mix, tint, shade, fmt,
                    rect, circle, ellipse, path, poly, line, g, tr, pill_d, rrect_d,
                    round_star_d, gear_d, circle_d, pts_d, smooth_d)


# ---------------------------------------------------------------- buttons
def pill_button(svg, x, y, w, h, colour, lip=16, stroke=6):
    """Glossy pill: shadow, ink outline, darker bottom lip, lit face, top gloss."""
    r = h / 2
    out = [path(pill_d(x + 4, y + lip * 0.9, w - 8, h), fill=INK, fill_opacity=SHADOW_OPACITY)]
    # Body = lip colour; the face sits on its upper part.
    out.append(path(pill_d(x, y, w, h), fill=shade(colour, 0.28), stroke=INK,
                    stroke_width=stroke, stroke_linejoin="round"))
    fh = h - lip
    face = svg.lin(0, y, 0, y + fh, [(0, tint(colour, 0.22)), (0.55, colour), (1, mix(colour, BERRY, 0.12))])
    inset = stroke / 2
    out.append(path(pill_d(x + inset, y + inset, w - 2 * inset, fh - inset), fill=face))
    # Thin dark seam between face and lip reads as a bevel.
    out.append(path("M%s %s Q%s %s %s %s" % (fmt(x + r * 0.55), fmt(y + fh - 1), fmt(x + w / 2),
                                             fmt(y + fh + 3), fmt(x + w - r * 0.55), fmt(y + fh - 1)),
                    fill="none", stroke=shade(colour, 0.45), stroke_width=3, stroke_opacity=0.5,
                    stroke_linecap="round"))
    band_h = fh * 0.30
    out.append(path(pill_d(x + r * 0.45, y + inset + fh * 0.09, w - r * 0.9, band_h),
                    fill=WHITE, fill_opacity=0.38))
    out.append(circle(x + r * 0.52, y + fh * 0.46, fh * 0.07, fill=WHITE, fill_opacity=0.7))
    out.append(path(pill_d(x + r * 0.46, y + fh * 0.62, fh * 0.11, fh * 0.2), fill=WHITE,
                    fill_opacity=0.45))
    return out


def btn(colour, w=480, h=150):
    s = Svg(w, h)
    s.add(pill_button(s, 8, 8, w - 16, h - 30, colour))
    return s


def btn_round():
    s = Svg(140, 140)
    cx, cy, r = 70, 64, 58
    s.add(circle(cx, cy + 10, r, fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(circle(cx, cy + 4, r, fill=shade(CREAM, 0.22), stroke=INK, stroke_width=6))
    face = s.lin(0, cy - r, 0, cy + r, [(0, WARM), (1, CREAM)])
    s.add(circle(cx, cy - 2, r - 5, fill=face))
    s.add(path("M%s %s A%s %s 0 0 1 %s %s" % (fmt(cx - r * 0.62), fmt(cy - r * 0.3), fmt(r * 0.7),
                                              fmt(r * 0.7), fmt(cx + r * 0.1), fmt(cy - r * 0.78)),
               fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round", stroke_opacity=0.9))
    s.add(path("M%s %s A%s %s 0 0 0 %s %s" % (fmt(cx - r * 0.55), fmt(cy + r * 0.55), fmt(r * 0.85),
                                              fmt(r * 0.85), fmt(cx + r * 0.6), fmt(cy + r * 0.5)),
               fill="none", stroke=shade(CREAM, 0.12), stroke_width=5, stroke_linecap="round"))
    return s


# ---------------------------------------------------------------- icons
def icon_settings():
    s = Svg(96, 96)
    c = 48
    d = gear_d(c, c, 42, 32, 8, hole=13)
    s.add(path(d, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 4)))
    fill = s.lin(0, 6, 0, 90, [(0, tint(LAVENDER, 0.15)), (1, shade(LAVENDER, 0.15))])
    s.add(path(d, fill=fill, stroke=INK, stroke_width=5, stroke_linejoin="round"))
    s.add(circle(c, c, 22, fill="none", stroke=shade(LAVENDER, 0.25), stroke_width=4))
    s.add(path("M%s %s A26 26 0 0 1 %s %s" % (fmt(c - 22), fmt(c - 8), fmt(c + 2), fmt(c - 26)),
               fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", stroke_opacity=0.75))
    s.add(circle(c, c, 13, fill=CREAM, stroke=INK, stroke_width=4))
    return s


def icon_role():
    s = Svg(96, 96)
    body = "M14 88 C14 64 30 54 48 54 C66 54 82 64 82 88 Z"
    s.add(path(body, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 3)))
    s.add(circle(48, 33, 22, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 3)))
    bfill = s.lin(0, 54, 0, 88, [(0, tint(SEA, 0.1)), (1, shade(SEA, 0.12))])
    s.add(path(body, fill=bfill, stroke=INK, stroke_width=5, stroke_linejoin="round"))
    # Tie: the hero is an office worker even as an icon.
    s.add(path("M44 56 L52 56 L50 62 L54 80 L48 86 L42 80 L46 62 Z", fill=CORAL, stroke=INK,
               stroke_width=3, stroke_linejoin="round"))
    hfill = s.lin(0, 11, 0, 55, [(0, tint(SUN, 0.2)), (1, ORANGE)])
    s.add(circle(48, 33, 22, fill=hfill, stroke=INK, stroke_width=5))
    s.add(path("M36 26 A14 14 0 0 1 50 17", fill="none", stroke=WHITE, stroke_width=4,
               stroke_linecap="round", stroke_opacity=0.8))
    return s


def coin(s, cx, cy, r, stroke=4.5):
    out = [circle(cx, cy + r * 0.1, r, fill=INK, fill_opacity=SHADOW_OPACITY)]
    out.append(circle(cx, cy, r, fill=shade(ORANGE, 0.12), stroke=INK, stroke_width=stroke))
    face = s.lin(0, cy - r, 0, cy + r, [(0, tint(SUN, 0.35)), (0.6, SUN), (1, ORANGE)])
    out.append(circle(cx, cy - r * 0.06, r * 0.86, fill=face))
    out.append(circle(cx, cy - r * 0.06, r * 0.62, fill="none", stroke=shade(SUN, 0.15),
                      stroke_width=r * 0.07, stroke_opacity=0.6))
    out.append(path(round_star_d(cx, cy - r * 0.06, r * 0.42, r * 0.2, 5, -90, 0.25),
                    fill=ORANGE, stroke=shade(ORANGE, 0.2), stroke_width=r * 0.04))
    out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (fmt(cx - r * 0.62), fmt(cy - r * 0.25),
                                                   fmt(r * 0.68), fmt(r * 0.68), fmt(cx - r * 0.1),
                                                   fmt(cy - r * 0.74)),
                    fill="none", stroke=WHITE, stroke_width=r * 0.13, stroke_linecap="round",
                    stroke_opacity=0.8))
    return out


def icon_coin():
    s = Svg(80, 80)
    s.add(coin(s, 40, 38, 34))
    return s


def bolt_d(cx, cy, sc):
    pts = [(4, -30), (-16, 4), (-2, 4), (-8, 30), (16, -6), (2, -6), (8, -30)]
    return pts_d([(cx + x * sc, cy + y * sc) for x, y in pts])


def icon_power():
    s = Svg(80, 80)
    cx, cy, r = 40, 38, 34
    s.add(circle(cx, cy + 3, r, fill=INK, fill_opacity=SHADOW_OPACITY))
    fill = s.lin(0, cy - r, 0, cy + r, [(0, tint(GRASS, 0.2)), (1, shade(GRASS, 0.15))])
    s.add(circle(cx, cy, r, fill=fill, stroke=INK, stroke_width=4.5))
    s.add(circle(cx, cy, r - 7, fill="none", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.35))
    s.add(path(bolt_d(cx, cy + 1.5, 0.95), fill=INK, fill_opacity=0.3))
    s.add(path(bolt_d(cx, cy, 0.95), fill=SUN, stroke=INK, stroke_width=3.5, stroke_linejoin="round"))
    s.add(path("M%s %s A%s %s 0 0 1 %s %s" % (fmt(cx - 24), fmt(cy - 8), fmt(26), fmt(26),
                                              fmt(cx - 6), fmt(cy - 26)),
               fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.6))
    return s


def icon_close():
    s = Svg(80, 80)
    cx, cy, r = 40, 38, 34
    s.add(circle(cx, cy + 3, r, fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(circle(cx, cy + 2, r, fill=shade(CORAL, 0.3), stroke=INK, stroke_width=4.5))
    fill = s.lin(0, cy - r, 0, cy + r, [(0, tint(CORAL, 0.2)), (1, CORAL)])
    s.add(circle(cx, cy - 1, r - 3, fill=fill))
    k = 13
    x_d = "M%s %s L%s %s M%s %s L%s %s" % (fmt(cx - k), fmt(cy - k), fmt(cx + k), fmt(cy + k),
                                           fmt(cx + k), fmt(cy - k), fmt(cx - k), fmt(cy + k))
    s.add(path(x_d, fill="none", stroke=INK, stroke_width=15, stroke_linecap="round"))
    s.add(path(x_d, fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round"))
    s.add(path("M%s %s A26 26 0 0 1 %s %s" % (fmt(cx - 24), fmt(cy - 10), fmt(cx - 8), fmt(cy - 26)),
               fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.6))
    return s


def icon_hint():
    """A lit bulb: the hint button's face."""
    s = Svg(96, 96)
    cx, cy = 48, 40
    bulb = smooth_d([(cx, cy - 32), (cx + 25, cy - 12), (cx + 15, cy + 14), (cx + 11, cy + 22),
                     (cx - 11, cy + 22), (cx - 15, cy + 14), (cx - 25, cy - 12)])
    s.add(path(bulb, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 4)))
    fill = s.lin(0, cy - 32, 0, cy + 22, [(0, tint(SUN, 0.45)), (0.7, SUN), (1, ORANGE)])
    s.add(path(bulb, fill=fill, stroke=INK, stroke_width=5, stroke_linejoin="round"))
    s.add(path("M%s %s Q%s %s %s %s" % (fmt(cx - 14), fmt(cy - 10), fmt(cx - 12), fmt(cy - 24),
                                       fmt(cx), fmt(cy - 26)),
               fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", stroke_opacity=0.85))
    # Screw base in two rings.
    s.add(rect(cx - 13, cy + 23, 26, 10, rx=4, fill=tint(INK, 0.55), stroke=INK, stroke_width=4))
    s.add(rect(cx - 10, cy + 33, 20, 9, rx=4, fill=tint(INK, 0.4), stroke=INK, stroke_width=4))
    # Rays.
    for a in (-160, -120, -60, -20):
        ra = math.radians(a)
        s.add(line(cx + 33 * math.cos(ra), cy - 6 + 33 * math.sin(ra), cx + 43 * math.cos(ra),
                   cy - 6 + 43 * math.sin(ra), stroke=INK, stroke_width=5, stroke_linecap="round"))
    return s


def level_done():
    """The stamp a finished level's pin wears: a green seal with a white tick."""
    s = Svg(96, 96)
    cx, cy, r = 48, 46, 38
    seal = round_star_d(cx, cy, r + 6, r - 2, 12, -90, 0.5)
    s.add(path(seal, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 4)))
    fill = s.lin(0, cy - r, 0, cy + r, [(0, tint(GRASS, 0.25)), (1, shade(GRASS, 0.12))])
    s.add(path(seal, fill=fill, stroke=INK, stroke_width=5, stroke_linejoin="round"))
    s.add(circle(cx, cy, r - 10, fill="none", stroke=WHITE, stroke_width=3, stroke_opacity=0.55))
    tick = "M%s %s L%s %s L%s %s" % (fmt(cx - 17), fmt(cy + 1), fmt(cx - 5), fmt(cy + 13),
                                     fmt(cx + 18), fmt(cy - 12))
    s.add(path(tick, fill="none", stroke=INK, stroke_width=15, stroke_linecap="round",
               stroke_linejoin="round"))
    s.add(path(tick, fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round",
               stroke_linejoin="round"))
    return s


def star_shape(s, cx, cy, r, stroke=5):
    d = round_star_d(cx, cy, r, r * 0.5, 5, -90, 0.22)
    out = [path(d, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, r * 0.09))]
    fill = s.lin(0, cy - r, 0, cy + r, [(0, tint(SUN, 0.3)), (0.55, SUN), (1, ORANGE)])
    out.append(path(d, fill=fill, stroke=INK, stroke_width=stroke, stroke_linejoin="round"))
    inner = round_star_d(cx, cy + r * 0.04, r * 0.55, r * 0.27, 5, -90, 0.2)
    out.append(path(inner, fill=WHITE, fill_opacity=0.22))
    out.append(path("M%s %s L%s %s" % (fmt(cx - r * 0.12), fmt(cy - r * 0.62), fmt(cx - r * 0.26),
                                       fmt(cy - r * 0.3)),
                    stroke=WHITE, stroke_width=r * 0.11, stroke_linecap="round", stroke_opacity=0.85))
    return out


def star():
    s = Svg(90, 90)
    s.add(star_shape(s, 45, 46, 40))
    return s


# ---------------------------------------------------------------- panels
def panel_shape(s, w, h, header_h, header_colour, r=48, stroke=8):
    m = 10
    x, y, pw, ph = m, m, w - 2 * m, h - 2 * m - 14
    out = [path(rrect_d(x, y + 16, pw, ph, r), fill=INK, fill_opacity=SHADOW_OPACITY)]
    body = s.lin(0, y, 0, y + ph, [(0, WARM), (1, CREAM)])
    out.append(path(rrect_d(x, y, pw, ph, r), fill=body))
    # Header band follows the top corners, so it needs its own outline path.
    hx, hy = x, y
    band = ("M%s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s Z" % (
        fmt(hx), fmt(hy + header_h), fmt(hy + r), fmt(r), fmt(r), fmt(hx + r), fmt(hy),
        fmt(hx + pw - r), fmt(r), fmt(r), fmt(hx + pw), fmt(hy + r), fmt(hy + header_h)))
    hfill = s.lin(0, hy, 0, hy + header_h, [(0, tint(header_colour, 0.2)), (1, header_colour)])
    out.append(path(band, fill=hfill))
    # Scalloped lower edge of the header: a row of half circles.
    n = int(pw // 60)
    step = pw / n
    sc = ["M%s %s" % (fmt(hx), fmt(hy + header_h))]
    for i in range(n):
        sc.append("A%s %s 0 0 0 %s %s" % (fmt(step / 2), fmt(step / 3), fmt(hx + step * (i + 1)),
                                          fmt(hy + header_h)))
    sc.append("Z")
    out.append(path("".join(sc), fill=header_colour))
    out.append(path("M%s %s H%s" % (fmt(hx + r), fmt(hy + 22), fmt(hx + pw - r)), stroke=WHITE,
                    stroke_width=10, stroke_linecap="round", stroke_opacity=0.35))
    # Stitched inner border gives the card a crafted feel.
    out.append(path(rrect_d(x + 22, y + header_h + 40, pw - 44, ph - header_h - 62, r - 22),
                    fill="none", stroke=shade(CREAM, 0.18), stroke_width=4, stroke_dasharray="14 12",
                    stroke_linecap="round"))
    out.append(path(rrect_d(x, y, pw, ph, r), fill="none", stroke=INK, stroke_width=stroke))
    for bx in (x + 44, x + pw - 44):
        out.append(circle(bx, y + header_h / 2 + 4, 10, fill=shade(header_colour, 0.3)))
        out.append(circle(bx, y + header_h / 2 + 2, 8, fill=tint(header_colour, 0.45)))
    return out


def panel():
    s = Svg(900, 1100)
    s.add(panel_shape(s, 900, 1100, 150, ORANGE))
    return s


def panel_small():
    s = Svg(860, 520)
    s.add(panel_shape(s, 860, 520, 110, SEA, r=42))
    return s


def counter_bg():
    s = Svg(300, 90)
    d = pill_d(4, 6, 292, 78)
    s.add(path(d, fill=INK, fill_opacity=0.55))
    s.add(path(pill_d(8, 10, 284, 34), fill=WHITE, fill_opacity=0.08))
    s.add(path(d, fill="none", stroke=WHITE, stroke_width=3, stroke_opacity=0.25))
    return s


def hint_bar():
    """The dark glass pill under the map's drag hint, drawn at the size it is shown: its
    ends stay round and it is copied as it is, not squeezed from the counter's picture."""
    s = Svg(640, 64)
    d = pill_d(4, 4, 632, 56)
    s.add(path(d, fill=INK, fill_opacity=0.55))
    s.add(path(pill_d(10, 7, 620, 24), fill=WHITE, fill_opacity=0.08))
    s.add(path(d, fill="none", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.25))
    return s


def legal_bg():
    """Dark glass card behind the legal lines at the foot of the loading screen, so they
    read over the street, the bushes and the lamp posts."""
    s = Svg(860, 170)
    d = rrect_d(4, 4, 852, 162, 40)
    s.add(path(d, fill=INK, fill_opacity=0.7))
    s.add(path(rrect_d(12, 10, 836, 48, 24), fill=WHITE, fill_opacity=0.06))
    s.add(path(d, fill="none", stroke=WHITE, stroke_width=3, stroke_opacity=0.25))
    return s


# Item frames by rank, the usual ladder: grey, green, blue, purple, orange.
RANK_COLOURS = ("#B9BDCB", GRASS, SEA, LAVENDER, ORANGE)


def rank_bg(colour):
    """Square item frame: shadow, ink outline, the rank's colour fading to a lit centre."""
    s = Svg(160, 160)
    s.add(path(rrect_d(8, 14, 144, 140, 30), fill=INK, fill_opacity=SHADOW_OPACITY))
    face = s.rad(80, 70, 90, [(0, tint(colour, 0.65)), (1, colour)])
    s.add(path(rrect_d(6, 6, 148, 142, 30), fill=face, stroke=INK, stroke_width=6, stroke_linejoin="round"))
    s.add(path(rrect_d(20, 16, 120, 30, 15), fill=WHITE, fill_opacity=0.35))
    return s


def toggle(colour):
    s = Svg(160, 84)
    d = pill_d(5, 5, 150, 72)
    s.add(path(pill_d(5, 9, 150, 72), fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(path(d, fill=colour, stroke=INK, stroke_width=5))
    # Inner shadow along the top edge: the track looks sunk in.
    s.add(path(pill_d(12, 11, 136, 22), fill=shade(colour, 0.3), fill_opacity=0.35))
    s.add(path(pill_d(30, 56, 100, 10), fill=WHITE, fill_opacity=0.3))
    return s


def toggle_knob():
    s = Svg(72, 72)
    s.add(circle(36, 38, 30, fill=INK, fill_opacity=SHADOW_OPACITY))
    fill = s.lin(0, 4, 0, 64, [(0, WHITE), (1, mix(WARM, CREAM, 0.8))])
    s.add(circle(36, 34, 29, fill=fill, stroke=INK, stroke_width=4))
    s.add(path("M18 28 A20 20 0 0 1 32 15", fill="none", stroke=WHITE, stroke_width=5,
               stroke_linecap="round"))
    s.add(circle(36, 34, 17, fill="none", stroke=shade(CREAM, 0.12), stroke_width=3))
    return s


def bar_bg(w, h):
    s = Svg(w, h)
    s.add(path(pill_d(2, 2, w - 4, h - 4), fill=shade(INK, 0.1), stroke=INK, stroke_width=4))
    s.add(path(pill_d(8, 7, w - 16, (h - 14) * 0.45), fill="#000000", fill_opacity=0.2))
    s.add(path("M%s %s H%s" % (fmt(h * 0.6), fmt(h - 7), fmt(w - h * 0.6)), stroke=WHITE,
               stroke_width=2.5, stroke_opacity=0.18, stroke_linecap="round"))
    return s


def bar_fill(w, h, top=SUN, bottom=ORANGE):
    s = Svg(w, h)
    m = 6
    x, y, fw, fh = m, m, w - 2 * m, h - 2 * m
    r = fh / 2
    fill = s.lin(0, y, 0, y + fh, [(0, tint(top, 0.3)), (0.45, top), (1, bottom)])
    s.add(path(pill_d(x, y, fw, fh), fill=fill))
    # Candy stripes, kept off the round ends since there is no clipping.
    sl = fh * 0.6
    sw = fh * 0.55
    xs = x + r
    while xs + sw + sl < x + fw - r:
        s.add(poly([(xs + sl, y), (xs + sl + sw, y), (xs + sw, y + fh), (xs, y + fh)], fill=WHITE,
                   fill_opacity=0.16))
        xs += sw * 2.2
    s.add(path(pill_d(x + r * 0.6, y + fh * 0.14, fw - r * 1.2, fh * 0.28), fill=WHITE,
               fill_opacity=0.45))
    s.add(path(pill_d(x, y, fw, fh), fill="none", stroke=shade(bottom, 0.25), stroke_width=2.5))
    return s


# ---------------------------------------------------------------- tips
def tips_card(fail):
    w, h = 1000, 560
    s = Svg(w, h)
    if fail:
        body_top, body_bot, band, edge, badge = "#FFF1EE", tint(CORAL, 0.72), CORAL, BERRY, CORAL
    else:
        body_top, body_bot, band, edge, badge = WARM, CREAM, SUN, ORANGE, SUN
    x, y, bw, bh, r = 24, 56, 952, 430, 56
    # Card with a speech tail at the lower left.
    d = rrect_d(x, y, bw, bh, r)
    tail = "M150 %s L120 540 L250 %s Z" % (fmt(y + bh - 6), fmt(y + bh - 6))
    s.add(path(d, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 14)))
    s.add(path(tail, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 10)))
    fill = s.lin(0, y, 0, y + bh, [(0, body_top), (1, body_bot)])
    s.add(path(tail, fill=body_bot, stroke=INK, stroke_width=8, stroke_linejoin="round"))
    s.add(path(d, fill=fill, stroke=INK, stroke_width=8))
    s.add(path("M146 %s L254 %s" % (fmt(y + bh - 10), fmt(y + bh - 10)), stroke=body_bot,
               stroke_width=12))
    # Accent band along the top and a dotted inner frame.
    s.add(path(rrect_d(x + 26, y + 22, bw - 52, 18, 9), fill=band, fill_opacity=0.9))
    s.add(path(rrect_d(x + 30, y + 60, bw - 60, bh - 90, r - 26), fill="none",
               stroke=mix(body_bot, edge, 0.35), stroke_width=4, stroke_dasharray="2 14",
               stroke_linecap="round"))
    # Corner badge: a light bulb for tips, a sweat drop for the sad ones.
    bx, by = 96, 62
    s.add(circle(bx, by + 6, 50, fill=INK, fill_opacity=SHADOW_OPACITY))
    bf = s.lin(0, by - 50, 0, by + 50, [(0, tint(badge, 0.25)), (1, shade(badge, 0.08))])
    s.add(circle(bx, by, 50, fill=bf, stroke=INK, stroke_width=7))
    if fail:
        drop = ("M%s %s C%s %s %s %s %s %s A22 22 0 0 1 %s %s C%s %s %s %s %s %s Z" % (
            fmt(bx), fmt(by - 32), fmt(bx + 6), fmt(by - 18), fmt(bx + 22), fmt(by - 2),
            fmt(bx + 22), fmt(by + 12), fmt(bx - 22), fmt(by + 12), fmt(bx - 22), fmt(by - 2),
            fmt(bx - 6), fmt(by - 18), fmt(bx), fmt(by - 32)))
        s.add(path(drop, fill=SKY, stroke=INK, stroke_width=5, stroke_linejoin="round"))
        s.add(path("M%s %s Q%s %s %s %s" % (fmt(bx - 10), fmt(by + 4), fmt(bx - 12), fmt(by + 18),
                                           fmt(bx - 2), fmt(by + 24)),
                   fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round"))
    else:
        bulb = smooth_d([(bx, by - 34), (bx + 24, by - 14), (bx + 14, by + 12), (bx + 10, by + 18),
                         (bx - 10, by + 18), (bx - 14, by + 12), (bx - 24, by - 14)])
        s.add(path(bulb, fill=WARM, stroke=INK, stroke_width=5, stroke_linejoin="round"))
        s.add(rect(bx - 11, by + 19, 22, 14, rx=4, fill=shade(CREAM, 0.3), stroke=INK, stroke_width=4))
        s.add(path("M%s %s Q%s %s %s %s" % (fmt(bx - 12), fmt(by - 12), fmt(bx - 10), fmt(by - 24),
                                           fmt(bx), fmt(by - 26)),
                   fill="none", stroke=SUN, stroke_width=5, stroke_linecap="round"))
        for a in (-150, -90, -30):
            ra = math.radians(a)
            s.add(line(bx + 46 * math.cos(ra) * 0.82, by - 6 + 46 * math.sin(ra) * 0.82,
                       bx + 46 * math.cos(ra) * 0.95, by - 6 + 46 * math.sin(ra) * 0.95,
                       stroke=WHITE, stroke_width=4, stroke_linecap="round"))
    # Little sparkles on the right: a friendly touch, well away from the text.
    for sx, sy, sr in ((918, 100, 14), (888, 132, 8)):
        col = WHITE if fail else SUN
        s.add(path(round_star_d(sx, sy, sr, sr * 0.35, 4, -90, 0.1), fill=col, stroke=INK,
                   stroke_width=2.5, stroke_linejoin="round"))
    return s


# ---------------------------------------------------------------- map pins
def pin_d(cx, cy, r, tip_y):
    # Teardrop: circle on top, tangents meeting at the tip.
    dy = tip_y - cy
    a = math.asin(r / dy)
    tx = r * math.cos(a)
    ty = r * math.sin(a)
    return "M%s %s A%s %s 0 1 1 %s %s L%s %s Z" % (
        fmt(cx - tx), fmt(cy + ty), fmt(r), fmt(r), fmt(cx + tx), fmt(cy + ty), fmt(cx), fmt(tip_y))


def level_pin(current):
    s = Svg(200, 220)
    cx, cy, r, tip = 100, 92, 70, 196
    if current:
        glow = s.rad(cx, cy, 100, [(0, SUN, 0.9), (0.6, SUN, 0.45), (1, SUN, 0)])
        s.add(circle(cx, cy, 100, fill=glow))
    s.add(ellipse(cx, 204, 42, 11, fill=INK, fill_opacity=SHADOW_OPACITY))
    colour = CORAL if current else ORANGE
    d = pin_d(cx, cy, r, tip)
    s.add(path(d, fill=shade(colour, 0.3), stroke=INK, stroke_width=7, stroke_linejoin="round",
               transform=tr(0, 5)))
    fill = s.lin(0, cy - r, 0, tip, [(0, tint(colour, 0.25)), (0.6, colour), (1, shade(colour, 0.1))])
    s.add(path(d, fill=fill, stroke=INK, stroke_width=7, stroke_linejoin="round"))
    s.add(path("M%s %s A%s %s 0 0 1 %s %s" % (fmt(cx - r * 0.75), fmt(cy - r * 0.2), fmt(r * 0.8),
                                              fmt(r * 0.8), fmt(cx - r * 0.15), fmt(cy - r * 0.82)),
               fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round", stroke_opacity=0.6))
    # The number's place: an empty round window.
    s.add(circle(cx, cy + 3, 48, fill=shade(colour, 0.35), fill_opacity=0.55))
    s.add(circle(cx, cy, 48, fill=WARM, stroke=INK, stroke_width=5))
    s.add(path("M%s %s A42 42 0 0 0 %s %s" % (fmt(cx - 36), fmt(cy + 16), fmt(cx + 36), fmt(cy + 16)),
               fill="none", stroke=CREAM, stroke_width=6, stroke_linecap="round"))
    if current:
        s.add(circle(cx, cy, 88, fill="none", stroke=WHITE, stroke_width=5, stroke_dasharray="14 12",
                     stroke_linecap="round", stroke_opacity=0.9))
        for sx, sy, sr in ((26, 30, 13), (176, 44, 10), (180, 150, 8)):
            s.add(path(round_star_d(sx, sy, sr, sr * 0.35, 4, -90, 0.1), fill=WHITE, stroke=INK,
                       stroke_width=2.5, stroke_linejoin="round"))
    return s


def marker(lit):
    s = Svg(48, 48)
    cx, cy = 24, 23
    if lit:
        glow = s.rad(cx, cy, 24, [(0, SUN, 0.9), (1, SUN, 0)])
        s.add(circle(cx, cy, 24, fill=glow))
    s.add(circle(cx, cy + 2.5, 17, fill=INK, fill_opacity=SHADOW_OPACITY))
    if lit:
        s.add(circle(cx, cy, 17, fill=ORANGE, stroke=INK, stroke_width=3.5))
        s.add(path(round_star_d(cx, cy + 0.5, 11, 5, 5, -90, 0.2), fill=SUN, stroke=INK,
                   stroke_width=2, stroke_linejoin="round"))
        s.add(path("M13 18 A12 12 0 0 1 20 11", fill="none", stroke=WHITE, stroke_width=3,
                   stroke_linecap="round"))
    else:
        s.add(circle(cx, cy, 17, fill=mix("#B9BDCB", INK, 0.08), stroke=INK, stroke_width=3.5))
        s.add(circle(cx, cy, 8, fill=shade("#B9BDCB", 0.25)))
        s.add(path("M13 18 A12 12 0 0 1 20 11", fill="none", stroke=WHITE, stroke_width=3,
                   stroke_linecap="round", stroke_opacity=0.6))
    return s


def files():
    return {
        "ui/btn_primary.svg": btn(ORANGE),
        "ui/btn_secondary.svg": btn(SEA),
        "ui/btn_green.svg": btn(GRASS),
        "ui/btn_round.svg": btn_round(),
        "ui/icon_settings.svg": icon_settings(),
        "ui/icon_role.svg": icon_role(),
        "ui/icon_coin.svg": icon_coin(),
        "ui/icon_power.svg": icon_power(),
        "ui/icon_close.svg": icon_close(),
        "ui/panel.svg": panel(),
        "ui/panel_small.svg": panel_small(),
        "ui/counter_bg.svg": counter_bg(),
        "ui/hint_bar.svg": hint_bar(),
        "ui/legal_bg.svg": legal_bg(),
        **{"ui/rank_bg_%d.svg" % (i + 1): rank_bg(c) for i, c in enumerate(RANK_COLOURS)},
        "ui/toggle_bg.svg": toggle("#B9BDCB"),
        "ui/toggle_on.svg": toggle(GRASS),
        "ui/toggle_knob.svg": toggle_knob(),
        "ui/bar_bg.svg": bar_bg(800, 56),
        "ui/bar_fill.svg": bar_fill(800, 56),
        "ui/tips_panel.svg": tips_card(False),
        "ui/tips_panel_fail.svg": tips_card(True),
        "ui/level_pin.svg": level_pin(False),
        "ui/level_pin_current.svg": level_pin(True),
        "ui/level_done.svg": level_done(),
        "ui/icon_hint.svg": icon_hint(),
        "ui/star.svg": star(),
    }
