"""The peeping level: the office, Vazurur and Xiaozi side by side at one long desk, the
pictures of the lean, the drag hint, the chat he reads and the question's bubble, and
the skeletons that move them (Xiaozi's five looks, his lean, the two hints).

Everything is drawn on one stage of 1080 x 1920 picture pixels (y down), the size of the
canvas. Each picture is a crop of the stage, so the pieces line up when the level places
each at the centre of its crop. Skeletons use canvas units from the screen centre, y up.
"""

import math

from svgkit import (Svg, INK, CREAM, WARM, SKY, SEA, MINT, GRASS, SUN, ORANGE, CORAL, BERRY,
                    LAVENDER, WOOD, WHITE, SKIN, SKIN_SHADE, HAIR, SHADOW_OPACITY, mix, tint, shade,
                    fmt, rect, circle, ellipse, path, poly, line, g, tr, smooth_d, rrect_d, pill_d,
                    round_star_d, cloud_d, pts_d)
import characters as C

W, H = 1080, 1920
DIR = "level02/"

# ---------------------------------------------------------------- the stage (y down)
DY = 300             # the scene sits low, so the end tips leave the two of them in view
DESK_Y = 1090 + DY        # far edge of the desk top
DESK_FRONT = 1160 + DY    # the desk's front begins
DESK_BOT = 1640 + DY      # and ends on the floor
K = 1.1              # Vazurur's parts at this scale
ZA = (790, 760 + DY)      # his head's centre at rest
ZA_NECK = (790, 835 + DY)
ZA_HIPS = (790, 954 + DY)
XZ = (310, 770 + DY)      # Xiaozi's head centre
XZ_NECK = (310, 842 + DY)
LEAN_BODY = 22       # degrees his torso tilts towards her
LEAN_HEAD = (660, 790 + DY)  # his head's centre at the start of the lean
LEAN_TILT = 30
LEAN_SCALE = 0.9
FACE_END = (530, 820 + DY)   # the face's end pose: half-way there the lean begins
FACE_END_SCALE = 0.8

PURPLE = "#8E6BD8"
PURPLE_DARK = shade(PURPLE, 0.3)
XZ_SKIN = "#FFDDC4"
CARDIGAN = tint(LAVENDER, 0.35)
DESK = tint(WOOD, 0.25)
WALL = "#F4EEE2"


def o(sw=5):
    return dict(stroke=INK, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round")


def crop(x, y, w, h, items):
    """A picture of the stage rectangle (x, y, w, h)."""
    s = Svg(w, h)
    s.add(g(items, transform=tr(-x, -y)))
    return s


def centre_of(x, y, w, h):
    """Where a crop's node goes: its centre in canvas units (origin mid-screen, y up)."""
    return [x + w / 2 - W / 2, H / 2 - (y + h / 2)]


def to_canvas(p):
    return [round(p[0] - W / 2, 2), round(H / 2 - p[1], 2)]


# ================================================================ the office
BG_PAD_X, BG_PAD_Y = 260, 240  # the backdrop reaches past the stage for wider and taller screens
BG_W, BG_H = W + 2 * BG_PAD_X, H + 2 * BG_PAD_Y


def office_bg():
    s = Svg(BG_W, BG_H)
    items = []
    x0, x1, y0, y1 = -BG_PAD_X, W + BG_PAD_X, -BG_PAD_Y, H + BG_PAD_Y
    wall = s.lin(0, y0, 0, DESK_Y, [(0, tint(CREAM, 0.4)), (1, WALL)])
    s.add = items.append
    # a wide window with the city at noon
    wx, wy, ww, wh = 70, 520, 560, 330
    sky = s.lin(0, wy, 0, wy + wh, [(0, tint(SEA, 0.3)), (1, tint(SKY, 0.55))])
    s.add(rect(x0, y0, x1 - x0, DESK_Y + 40 - y0, fill=wall))
    s.add(rect(wx - 14, wy - 14, ww + 28, wh + 28, rx=18, fill=WARM, **o(6)))
    s.add(rect(wx, wy, ww, wh, rx=8, fill=sky))
    for cx, cy, cw in ((180, 590, 150), (470, 570, 190)):
        s.add(path(cloud_d(cx, cy, cw, cw * 0.32), fill=WHITE, fill_opacity=0.9))
    for i, (bx, bh, bw) in enumerate(((90, 150, 70), (170, 210, 80), (262, 120, 60), (330, 240, 90),
                                      (430, 170, 70), (508, 220, 100))):
        col = tint(LAVENDER, 0.35) if i % 2 else tint(SEA, 0.45)
        s.add(rect(bx, wy + wh - bh, bw, bh, fill=col))
        for yy in range(int(wy + wh - bh + 16), wy + wh - 10, 26):
            s.add(rect(bx + 12, yy, bw - 24, 8, rx=3, fill=WHITE, fill_opacity=0.55))
    s.add(line(wx + ww / 2, wy, wx + ww / 2, wy + wh, stroke=WARM, stroke_width=10))
    s.add(rect(wx, wy, ww, wh, rx=8, fill="none", **o(5)))
    # wall clock at a quarter to six: nearly home time
    cx, cy = 850, 600
    s.add(circle(cx, cy + 6, 78, fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(circle(cx, cy, 78, fill=WHITE, stroke=INK, stroke_width=7))
    s.add(circle(cx, cy, 62, fill="none", stroke=tint(SEA, 0.5), stroke_width=4))
    for i in range(12):
        a = math.radians(i * 30)
        s.add(line(cx + 52 * math.sin(a), cy - 52 * math.cos(a), cx + 60 * math.sin(a), cy - 60 * math.cos(a),
                   stroke=INK, stroke_width=5 if i % 3 == 0 else 3, stroke_linecap="round"))
    s.add(line(cx, cy, cx - 34, cy - 4, stroke=INK, stroke_width=8, stroke_linecap="round"))
    s.add(line(cx, cy, cx - 4, cy - 50, stroke=CORAL, stroke_width=5, stroke_linecap="round"))
    s.add(circle(cx, cy, 7, fill=INK))
    # a motivational poster, slightly crooked
    s.add(g([rect(-70, -50, 140, 100, rx=8, fill=SUN, **o(5)),
             path(round_star_d(0, -4, 30, 12, 5, -90, 0.2), fill=WHITE, **o(4)),
             rect(-40, 30, 80, 8, rx=4, fill=ORANGE)], transform=tr(930, 410, 4)))
    # the partition behind the desk and a plant at its end
    s.add(rect(x0, 930 + DY, x1 - x0, DESK_Y - 930 - DY + 10, fill=tint(SEA, 0.55)))
    s.add(rect(x0, 930 + DY, x1 - x0, 18, fill=tint(SEA, 0.3)))
    s.add(line(x0, 930 + DY, x1, 930 + DY, stroke=INK, stroke_width=5))
    for x in range(-200, x1, 120):
        s.add(line(x, 960 + DY, x, DESK_Y - 10, stroke=tint(SEA, 0.42), stroke_width=3))
    # floor, and the long desk itself; the two halves in front of them are drawn over it
    s.add(rect(x0, DESK_BOT - 30, x1 - x0, y1 - DESK_BOT + 30, fill=tint(WOOD, 0.55)))
    for y in range(DESK_BOT + 20, y1, 70):
        s.add(line(x0, y, x1, y, stroke=tint(WOOD, 0.4), stroke_width=4))
    s.add(ellipse(W / 2, DESK_BOT + 10, 760, 40, fill=INK, fill_opacity=0.12))
    s.add(rect(x0, DESK_Y, x1 - x0, DESK_FRONT - DESK_Y, fill=DESK))
    s.add(line(x0, DESK_Y, x1, DESK_Y, stroke=INK, stroke_width=5))
    s.add(rect(x0, DESK_FRONT, x1 - x0, DESK_BOT - DESK_FRONT, fill=shade(DESK, 0.12)))
    s.add(rect(x0, DESK_FRONT, x1 - x0, 22, fill=tint(DESK, 0.3)))
    s.add(line(x0, DESK_FRONT, x1, DESK_FRONT, stroke=INK, stroke_width=5))
    del s.add
    s.add(g(items, transform=tr(BG_PAD_X, BG_PAD_Y)))
    return s


def desk(x0, x1, laptop_x, sticker, mug):
    """One half of the long desk with the laptop on it, its lid's back to us."""
    out = []
    out.append(rect(x0 - 10, DESK_Y, x1 - x0 + 20, DESK_FRONT - DESK_Y, fill=DESK))
    out.append(line(x0 - 10, DESK_Y, x1 + 10, DESK_Y, stroke=INK, stroke_width=5))
    out.append(rect(x0 - 10, DESK_FRONT, x1 - x0 + 20, DESK_BOT - DESK_FRONT, fill=shade(DESK, 0.12)))
    out.append(rect(x0 - 10, DESK_FRONT, x1 - x0 + 20, 22, fill=tint(DESK, 0.3)))
    out.append(line(x0 - 10, DESK_FRONT, x1 + 10, DESK_FRONT, stroke=INK, stroke_width=5))
    # drawers
    for i in range(3):
        dy = DESK_FRONT + 60 + i * 140
        dx = x0 + 60 if x0 < 500 else x1 - 300
        out.append(rect(dx, dy, 240, 110, rx=10, fill=tint(DESK, 0.12), **o(4)))
        out.append(rect(dx + 90, dy + 44, 60, 16, rx=8, fill=shade(DESK, 0.35)))
    # the laptop: base on the desk, lid standing up with its back to us
    lx = laptop_x
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (fmt(lx - 140), fmt(DESK_Y + 46), fmt(lx + 140),
                                                     fmt(DESK_Y + 46), fmt(lx + 120), fmt(DESK_Y + 20),
                                                     fmt(lx - 120), fmt(DESK_Y + 20)),
                    fill="#B9BDCB", **o(5)))
    lid = rrect_d(lx - 125, 925 + DY, 250, DESK_Y + 26 - 925 - DY, 16)
    out.append(path(lid, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(6, 6)))
    out.append(path(lid, fill="#D9DCE6", **o(6)))
    out.append(path(rrect_d(lx - 110, 938 + DY, 220, 14, 7), fill=WHITE, fill_opacity=0.6))
    out.append(sticker(lx, 1000 + DY))
    if mug:
        mx = x1 - 90 if x0 > 500 else x0 + 70
        out.extend(C.coffee_mug(mx, DESK_Y + 10, 5))
    return out


def _sticker_cat(x, y):
    return g([circle(x, y, 26, fill=PURPLE, **o(4)),
              poly([(x - 22, y - 12), (x - 16, y - 36), (x - 4, y - 22)], fill=PURPLE, **o(4)),
              poly([(x + 22, y - 12), (x + 16, y - 36), (x + 4, y - 22)], fill=PURPLE, **o(4)),
              circle(x - 9, y - 2, 4, fill=WHITE), circle(x + 9, y - 2, 4, fill=WHITE)])


def _sticker_star(x, y):
    return path(round_star_d(x, y, 28, 12, 5, -90, 0.2), fill=SUN, **o(4))


def desk_right():
    return crop(540, 900 + DY, 540, DESK_BOT - 900 - DY, desk(540, 1080, 790, _sticker_star, True))


def desk_left_items():
    return desk(0, 540, 310, _sticker_cat, True)


DESK_RIGHT_BOX = (540, 900 + DY, 540, DESK_BOT - 900 - DY)
DESK_LEFT_BOX = (0, 900 + DY, 540, DESK_BOT - 900 - DY)


# ================================================================ Vazurur
def _face(expr, sw):
    """The faces this level needs beyond the carriage's; others come from characters.py."""
    oo = o(sw)
    thin = o(sw * 0.8)
    out = []
    eyes = (-29, 29)
    ey = 6
    if expr == "neutral":      # at work, eyes on his own screen
        for ex in eyes:
            out.append(ellipse(ex, ey + 2, 11, 11, fill=WHITE))
            out.append(circle(ex - 1, ey + 6, 6, fill=INK))
            out.append(circle(ex + 1, ey + 3, 1.8, fill=WHITE))
        out.append(path("M-10 40 Q2 44 12 40", fill="none", **oo))
        brows = ("M-42 -22 Q-30 -26 -18 -22", "M18 -22 Q30 -26 42 -22")
    elif expr == "sly_blank":  # sneaky: eye whites only, the pupils are the skeleton's
        for ex in eyes:
            out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                fmt(ex - 13), fmt(ey + 4), fmt(ex), fmt(ey - 6), fmt(ex + 13), fmt(ey + 4),
                fmt(ex), fmt(ey + 12), fmt(ex - 13), fmt(ey + 4)), fill=WHITE, **thin))
        out.append(path("M-16 38 Q0 50 18 34", fill="none", **oo))
        out.append(path("M12 36 L20 32", fill="none", **thin))
        brows = ("M-44 -30 Q-30 -38 -16 -26", "M16 -20 Q30 -22 44 -18")
    else:                      # nervous: caught out, smiling too hard
        for ex in eyes:
            out.append(circle(ex, ey, 12, fill=WHITE, **thin))
            out.append(circle(ex - 4, ey + 1, 5, fill=INK))
        out.append(path("M-16 40 Q-8 34 0 40 Q8 46 16 40", fill="none", **oo))
        out.append(path("M70 -30 Q80 -12 72 -4 Q62 -10 70 -30 Z", fill=SKY, stroke=INK, stroke_width=3))
        brows = ("M-42 -26 Q-30 -20 -18 -26", "M18 -26 Q30 -20 42 -26")
    for b in brows:
        out.append(path(b, fill="none", stroke=HAIR, stroke_width=sw * 1.3, stroke_linecap="round"))
    out.append(path("M-3 20 Q4 24 -1 28", fill="none", stroke=SKIN_SHADE, stroke_width=sw * 0.9,
                    stroke_linecap="round"))
    gl = []
    for ex in eyes:
        gl.append(circle(ex, ey + 2, 24, fill=WHITE, fill_opacity=0.18, stroke=INK, stroke_width=sw))
        gl.append(path("M%s %s A18 18 0 0 1 %s %s" % (fmt(ex - 16), fmt(ey - 4), fmt(ex - 4), fmt(ey - 16)),
                       fill="none", stroke=WHITE, stroke_width=sw * 0.9, stroke_linecap="round",
                       stroke_opacity=0.85))
    gl.append(path("M-6 2 Q0 -3 6 2", fill="none", stroke=INK, stroke_width=sw))
    gl.append(line(-53, 2, -70, -2, stroke=INK, stroke_width=sw, stroke_linecap="round"))
    gl.append(line(53, 2, 70, -2, stroke=INK, stroke_width=sw, stroke_linecap="round"))
    out.append(g(gl))
    return out


def za_head(expr):
    """His head around its centre (0, 0), at K."""
    if expr in ("neutral", "sly_blank", "nervous"):
        keep = C._za_face
        C._za_face = lambda e, sw: _face(e, sw)
        try:
            items = C.za_head(expr, 5)
        finally:
            C._za_face = keep
    else:
        items = C.za_head(expr, 5)
    return g(items, transform=tr(0, 0, 0, K))


HEAD_BOX = 200  # a head picture is this square, its centre the head's centre


def head_picture(expr):
    s = Svg(HEAD_BOX, HEAD_BOX + 20)
    s.add(g([za_head(expr)], transform=tr(HEAD_BOX / 2, HEAD_BOX / 2 + 20)))
    return s


def _za_arm(shoulder, angle):
    return g(C.za_arm(5), transform="translate(%s %s) rotate(%s) scale(%s)" % (
        fmt(shoulder[0]), fmt(shoulder[1]), fmt(angle), fmt(K)))


def za_torso(rot=0.0):
    """Torso with both arms reaching for the keyboard, neck at ZA_NECK, tilted `rot` degrees
    (clockwise on the stage) about the hips."""
    nx, ny = ZA_NECK
    items = [_za_arm((nx + 44 * K, ny + 16 * K), 18), _za_arm((nx - 44 * K, ny + 16 * K), -18),
             g(C.za_body(5), transform="translate(%s %s) scale(%s)" % (fmt(nx), fmt(ny), fmt(K)))]
    if rot:
        return g(items, transform="rotate(%s %s %s)" % (fmt(rot), fmt(ZA_HIPS[0]), fmt(ZA_HIPS[1])))
    return g(items)


ZA_BOX = (640, 640 + DY, 320, 330)    # the upright torso's crop
LEAN_BOX = (540, 640 + DY, 420, 330)  # the leaning figure's crop


def za_sit():
    return crop(*ZA_BOX, [za_torso()])


def _lean_neck_points():
    a = math.radians(LEAN_BODY)
    body_neck = (ZA_HIPS[0] - (ZA_HIPS[1] - ZA_NECK[1]) * math.sin(a),
                 ZA_HIPS[1] - (ZA_HIPS[1] - ZA_NECK[1]) * math.cos(a))
    t = math.radians(LEAN_TILT)
    r = 62 * K * LEAN_SCALE
    head_neck = (LEAN_HEAD[0] + r * math.sin(t) * 0.6, LEAN_HEAD[1] + r * math.cos(t))
    return body_neck, head_neck


def lean_head_transform():
    return "translate(%s %s) rotate(%s) scale(%s)" % (fmt(LEAN_HEAD[0]), fmt(LEAN_HEAD[1]), fmt(-LEAN_TILT),
                                                      fmt(LEAN_SCALE))


def za_lean(expr="startled"):
    """Leaning over, neck craned: under the lean skeleton, and what is left when she catches him."""
    body_neck, head_neck = _lean_neck_points()
    neck = "M%s %s L%s %s" % (fmt(body_neck[0]), fmt(body_neck[1]), fmt(head_neck[0]), fmt(head_neck[1]))
    items = [za_torso(-LEAN_BODY),
             path(neck, fill="none", stroke=INK, stroke_width=36, stroke_linecap="round"),
             path(neck, fill="none", stroke=SKIN_SHADE, stroke_width=26, stroke_linecap="round"),
             g([za_head(expr)], transform=lean_head_transform())]
    return crop(*LEAN_BOX, items)


def pupil():
    s = Svg(14, 14)
    s.add(circle(7, 7, 6.5, fill=INK))
    s.add(circle(9, 5, 1.8, fill=WHITE))
    return s


def sweat():
    s = Svg(30, 44)
    s.add(path("M15 2 Q30 24 26 32 Q20 42 10 40 Q2 36 4 26 Q8 16 15 2 Z", fill=SKY, **o(3)))
    s.add(path("M10 28 Q10 34 15 36", fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round"))
    return s


def peek_lines():
    """Three short dashes: his stare, aimed at her screen."""
    s = Svg(90, 70)
    for i, (y, ln) in enumerate(((14, 56), (35, 70), (56, 56))):
        s.add(line(86 - ln, y + (i - 1) * 4, 84, y, stroke=INK, stroke_width=6, stroke_linecap="round"))
    return s


# ================================================================ Xiaozi
def xz_head(expr, sw=5):
    """Xiaozi's head around its centre, facing us; a purple bob with a star clip."""
    oo = o(sw)
    thin = o(sw * 0.8)
    out = []
    # the back of the bob
    out.append(path(smooth_d([(-92, 40), (-96, -20), (-70, -74), (0, -96), (70, -74), (96, -20),
                              (92, 40), (70, 64), (-70, 64)], k=0.8), fill=PURPLE_DARK, **oo))
    out.append(rect(-14, 50, 28, 30, rx=8, fill=shade(XZ_SKIN, 0.12), **oo))
    out.append(ellipse(-72, 12, 12, 15, fill=XZ_SKIN, **oo))
    out.append(ellipse(72, 12, 12, 15, fill=XZ_SKIN, **oo))
    out.append(ellipse(0, 4, 70, 66, fill=XZ_SKIN, **oo))
    # fringe
    out.append(path(smooth_d([(-80, 14), (-84, -36), (-50, -78), (0, -88), (50, -78), (84, -36), (80, 14),
                              (66, -18), (40, -36), (14, -20), (-8, -40), (-34, -26), (-62, -22)], k=0.6),
                    fill=PURPLE, **oo))
    out.append(path("M-40 -64 Q-10 -78 24 -70", fill="none", stroke=tint(PURPLE, 0.35), stroke_width=sw * 1.4,
                    stroke_linecap="round"))
    out.append(path(round_star_d(56, -52, 18, 8, 5, -80, 0.2), fill=SUN, **o(3.5)))
    out.append(ellipse(-44, 34, 13, 8, fill=CORAL, fill_opacity=0.45 if expr != "angry" else 0.8))
    out.append(ellipse(44, 34, 13, 8, fill=CORAL, fill_opacity=0.45 if expr != "angry" else 0.8))
    eyes = (-27, 27)
    ey = 10
    if expr == "work":      # eyes down on her chat, a little smile
        for ex in eyes:
            out.append(path("M%s %s Q%s %s %s %s" % (fmt(ex - 12), fmt(ey), fmt(ex), fmt(ey + 8), fmt(ex + 12),
                                                    fmt(ey)), fill="none", stroke=INK, stroke_width=sw * 1.1,
                            stroke_linecap="round"))
            out.append(line(ex + 10, ey - 2, ex + 15, ey - 6, **thin))
        out.append(path("M-12 38 Q0 48 12 38", fill="none", **oo))
        brows = ("M-40 -14 Q-28 -20 -16 -16", "M16 -16 Q28 -20 40 -14")
    elif expr == "look":    # turned to her right: who is that?
        for ex in eyes:
            out.append(ellipse(ex, ey, 13, 15, fill=WHITE, **thin))
            out.append(circle(ex + 6, ey + 1, 7.5, fill=INK))
            out.append(circle(ex + 8, ey - 2, 2.2, fill=WHITE))
        out.append(line(-8, 42, 12, 40, **oo))
        brows = ("M-42 -20 Q-28 -26 -14 -20", "M14 -30 Q28 -40 42 -30")
    elif expr == "squint":  # holding the look, suspicious
        for ex in eyes:
            out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                fmt(ex - 13), fmt(ey + 2), fmt(ex), fmt(ey - 4), fmt(ex + 13), fmt(ey + 2),
                fmt(ex), fmt(ey + 10), fmt(ex - 13), fmt(ey + 2)), fill=WHITE, **thin))
            out.append(circle(ex + 6, ey + 3, 5.5, fill=INK))
            out.append(line(ex - 14, ey - 2, ex + 14, ey - 6, **o(sw * 1.1)))
        out.append(path("M-6 42 Q4 36 14 42", fill="none", **oo))
        brows = ("M-42 -12 Q-28 -10 -14 -14", "M14 -16 Q28 -12 42 -12")
    else:                   # angry: caught you!
        for ex in eyes:
            out.append(ellipse(ex, ey, 12, 13, fill=WHITE, **thin))
            out.append(circle(ex + 5, ey + 2, 6.5, fill=INK))
        out.append(path("M-16 34 Q0 28 16 34 Q14 56 0 56 Q-14 56 -16 34 Z", fill=C.MOUTH, **oo))
        out.append(path("M-8 48 Q0 44 8 48 Q0 54 -8 48 Z", fill=CORAL))
        brows = ("M-44 -26 L-14 -12", "M14 -12 L44 -26")
    for b in brows:
        out.append(path(b, fill="none", stroke=PURPLE_DARK, stroke_width=sw * 1.5, stroke_linecap="round"))
    out.append(path("M-2 22 Q4 26 0 30", fill="none", stroke=shade(XZ_SKIN, 0.2), stroke_width=sw * 0.8,
                    stroke_linecap="round"))
    return out


def xz_head_picture(expr):
    s = Svg(HEAD_BOX, HEAD_BOX + 10)
    s.add(g(xz_head(expr), transform=tr(HEAD_BOX / 2, HEAD_BOX / 2 + 6)))
    return s


def xz_body():
    """Her torso hanging from the neck at (0, 0), arms down to the keyboard."""
    out = []
    for sx in (-1, 1):
        arm = "M%s 20 Q%s 70 %s 130" % (fmt(sx * 50), fmt(sx * 66), fmt(sx * 40))
        out.append(path(arm, fill="none", stroke=INK, stroke_width=36, stroke_linecap="round"))
        out.append(path(arm, fill="none", stroke=CARDIGAN, stroke_width=26, stroke_linecap="round"))
    torso = [(-20, 0), (-52, 10), (-60, 40), (-56, 100), (-50, 140), (0, 146), (50, 140), (56, 100), (60, 40),
             (52, 10), (20, 0)]
    out.append(path(smooth_d(torso, k=0.7), fill=CARDIGAN, **o(5)))
    out.append(path("M-20 0 L0 40 L20 0 Z", fill=WHITE, **o(4)))
    out.append(path("M0 40 L0 140", fill="none", stroke=shade(CARDIGAN, 0.3), stroke_width=4))
    for by in (62, 90, 118):
        out.append(circle(-10, by, 3.5, fill=SUN, stroke=INK, stroke_width=2))
    out.append(path("M-44 70 Q-40 100 -44 126", fill="none", stroke=shade(CARDIGAN, 0.2), stroke_width=4,
                    stroke_linecap="round"))
    return out


def xz_body_picture():
    s = Svg(200, 170)
    s.add(g(xz_body(), transform=tr(100, 12)))
    return s


def xz_point_arm():
    """Her arm flung out to the right, finger pointing at him; the shoulder at (16, 30)."""
    s = Svg(230, 70)
    arm = "M16 34 Q90 20 176 30"
    s.add(path(arm, fill="none", stroke=INK, stroke_width=36, stroke_linecap="round"))
    s.add(path(arm, fill="none", stroke=CARDIGAN, stroke_width=26, stroke_linecap="round"))
    s.add(circle(186, 32, 17, fill=XZ_SKIN, **o(4)))
    s.add(path(pill_d(186, 24, 40, 14), fill=XZ_SKIN, **o(4)))
    return s


def mark_question():
    s = Svg(90, 120)
    d = "M24 40 Q24 10 48 10 Q74 10 74 36 Q74 54 54 62 Q48 66 48 80"
    s.add(path(d, fill="none", stroke=INK, stroke_width=26, stroke_linecap="round"))
    s.add(path(d, fill="none", stroke=SUN, stroke_width=15, stroke_linecap="round"))
    s.add(circle(48, 104, 12, fill=SUN, **o(5)))
    return s


def mark_exclaim():
    s = Svg(110, 160)
    s.add(path("M55 10 Q84 10 78 40 L66 104 Q55 114 44 104 L32 40 Q26 10 55 10 Z", fill=CORAL, **o(7)))
    s.add(circle(55, 136, 16, fill=CORAL, **o(7)))
    s.add(path("M46 30 Q44 50 48 70", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round"))
    return s


def anger_vein():
    s = Svg(80, 80)
    for a in (0, 90, 180, 270):
        s.add(g(path("M10 -4 Q22 -4 26 -20", fill="none", stroke=CORAL, stroke_width=9, stroke_linecap="round"),
                transform="translate(40 40) rotate(%d)" % a))
    return s


def desk_left():
    return crop(*DESK_LEFT_BOX, desk_left_items())


# ================================================================ hints
def hand():
    """A finger pressing, seen from above; the fingertip at (30, 12)."""
    s = Svg(110, 130)
    s.add(path("M22 20 Q22 6 32 6 Q42 6 42 20 L42 60 Q56 52 64 60 Q76 54 84 64 Q96 60 100 72 L100 98"
               " Q96 124 70 126 L48 126 Q30 124 24 104 L10 80 Q4 66 16 64 Q22 64 22 72 Z",
               fill=WHITE, **o(5)))
    s.add(path("M42 60 L42 84 M64 60 L64 86 M84 64 L84 88", fill="none", stroke=tint(INK, 0.55), stroke_width=4,
               stroke_linecap="round"))
    return s


def press_ring():
    s = Svg(80, 80)
    s.add(circle(40, 40, 32, fill=SUN, fill_opacity=0.35, stroke=WHITE, stroke_width=6))
    return s


def arrow_left():
    s = Svg(200, 80)
    d = "M190 40 L70 40 M70 40 L100 12 M70 40 L100 68"
    s.add(path("M190 40 L70 40", fill="none", stroke=INK, stroke_width=30, stroke_linecap="round",
               stroke_dasharray="1 36"))
    s.add(path("M190 40 L70 40", fill="none", stroke=WHITE, stroke_width=18, stroke_linecap="round",
               stroke_dasharray="1 36"))
    s.add(path("M40 40 L84 10 L84 70 Z", fill=SUN, **o(6)))
    del d
    return s


def eye_white():
    s = Svg(120, 80)
    d = "M6 40 Q60 -14 114 40 Q60 94 6 40 Z"
    s.add(path(d, fill=WHITE, **o(6)))
    return s


def eye_iris():
    s = Svg(40, 40)
    s.add(circle(20, 20, 18, fill=PURPLE, **o(4)))
    s.add(circle(20, 20, 8, fill=INK))
    s.add(circle(26, 13, 4, fill=WHITE))
    return s


def eye_lid():
    s = Svg(124, 50)
    s.add(path("M4 46 Q62 -12 120 46 Z", fill=SKIN, **o(6)))
    return s


# ================================================================ the chat and the question
CHAT_SIZE = (900, 420)
FRIEND_BUBBLE = (680, 96)
XIAOZI_BUBBLE = (720, 96)


def chat_panel():
    """A phone chat window: what he read over her shoulder."""
    w, h = CHAT_SIZE
    s = Svg(w, h)
    s.add(path(rrect_d(10, 18, w - 20, h - 28, 44), fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(path(rrect_d(10, 6, w - 20, h - 28, 44), fill="#EEF2F8", **o(8)))
    s.add(path(rrect_d(10, 6, w - 20, 80, 44, 0), fill=PURPLE, **o(8)))
    s.add(circle(66, 46, 24, fill=tint(CORAL, 0.3), **o(4)))
    s.add(circle(57, 42, 3.5, fill=INK))
    s.add(circle(75, 42, 3.5, fill=INK))
    s.add(path("M58 52 Q66 58 74 52", fill="none", stroke=INK, stroke_width=4, stroke_linecap="round"))
    return s


def bubble(w, h, colour, tail_right):
    s = Svg(w, h)
    d = rrect_d(14, 6, w - 28, h - 20, 28)
    tx = w - 40 if tail_right else 40
    tail = "M%s %s L%s %s L%s %s Z" % (fmt(tx - 16), fmt(h - 20), fmt(tx + (18 if tail_right else -18)),
                                       fmt(h - 2), fmt(tx + 16), fmt(h - 20))
    s.add(path(tail, fill=colour, **o(5)))
    s.add(path(d, fill=colour, **o(5)))
    s.add(path("M%s %s L%s %s" % (fmt(tx - 12), fmt(h - 21), fmt(tx + 12), fmt(h - 21)), stroke=colour,
               stroke_width=7))
    return s


def question_bubble():
    """Her question, the tail pointing down-left at her."""
    w, h = 760, 230
    s = Svg(w, h)
    d = rrect_d(12, 10, w - 24, h - 60, 50)
    tail = "M120 %s L70 %s L200 %s Z" % (fmt(h - 56), fmt(h - 4), fmt(h - 56))
    s.add(path(d, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 10)))
    s.add(path(tail, fill=WHITE, **o(7)))
    s.add(path(d, fill=WHITE, **o(7)))
    s.add(path("M124 %s L196 %s" % (fmt(h - 58), fmt(h - 58)), stroke=WHITE, stroke_width=10))
    s.add(circle(w - 60, 50, 16, fill=PURPLE, fill_opacity=0.8))
    return s


def answer_card(colour):
    w, h = 880, 150
    s = Svg(w, h)
    d = rrect_d(10, 6, w - 20, h - 26, 40)
    s.add(path(d, fill=shade(colour, 0.35), transform=tr(0, 12), **o(6)))
    s.add(path(d, fill=colour, **o(6)))
    s.add(path(rrect_d(40, 20, w - 80, 18, 9), fill=WHITE, fill_opacity=0.35))
    return s


def progress_pill():
    w, h = 240, 90
    s = Svg(w, h)
    s.add(path(pill_d(4, 10, w - 8, h - 14), fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(path(pill_d(4, 4, w - 8, h - 14), fill=WHITE, **o(5)))
    # an eye: the peeping tally
    s.add(path("M22 40 Q58 6 94 40 Q58 74 22 40 Z", fill=WARM, **o(5)))
    s.add(circle(58, 40, 13, fill=PURPLE, **o(3)))
    s.add(circle(58, 40, 5, fill=INK))
    return s


def peeping_banner():
    w, h = 820, 110
    s = Svg(w, h)
    s.add(path(pill_d(6, 14, w - 12, h - 20), fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(path(pill_d(6, 6, w - 12, h - 20), fill=CORAL, **o(6)))
    return s


def files():
    out = {
        DIR + "office_bg.svg": office_bg(),
        DIR + "desk_right.svg": desk_right(),
        DIR + "desk_left.svg": desk_left(),
        DIR + "za_sit.svg": za_sit(),
        DIR + "za_head.svg": head_picture("neutral"),
        DIR + "za_head_nervous.svg": head_picture("nervous"),
        DIR + "za_head_sly.svg": head_picture("sly_blank"),
        DIR + "za_lean.svg": za_lean("startled"),
        DIR + "pupil.svg": pupil(),
        DIR + "sweat.svg": sweat(),
        DIR + "peek_lines.svg": peek_lines(),
        DIR + "xz_body.svg": xz_body_picture(),
        DIR + "xz_point_arm.svg": xz_point_arm(),
        DIR + "mark_question.svg": mark_question(),
        DIR + "mark_exclaim.svg": mark_exclaim(),
        DIR + "anger.svg": anger_vein(),
        DIR + "hand.svg": hand(),
        DIR + "press_ring.svg": press_ring(),
        DIR + "arrow_left.svg": arrow_left(),
        DIR + "eye_white.svg": eye_white(),
        DIR + "eye_iris.svg": eye_iris(),
        DIR + "eye_lid.svg": eye_lid(),
        DIR + "chat_panel.svg": chat_panel(),
        DIR + "bubble_friend.svg": bubble(*FRIEND_BUBBLE, WHITE, False),
        DIR + "bubble_xiaozi.svg": bubble(*XIAOZI_BUBBLE, tint(PURPLE, 0.55), True),
        DIR + "question_bubble.svg": question_bubble(),
        DIR + "answer_a.svg": answer_card(tint(GRASS, 0.2)),
        DIR + "answer_b.svg": answer_card(tint(ORANGE, 0.15)),
        DIR + "progress_pill.svg": progress_pill(),
        DIR + "peeping_banner.svg": peeping_banner(),
    }
    for e in ("work", "look", "squint", "angry"):
        out[DIR + "xz_head_%s.svg" % e] = xz_head_picture(e)
    return out


# ================================================================ skeletons
# Every skeleton of this level is placed at the screen centre, so its units are canvas
# units from the centre and its bones sit where the stage pictures put the parts.
def _k(kind, pts):
    out = []
    for p in pts:
        k = {"time": round(p[0], 3)}
        if kind == "rotate":
            k["angle"] = round(p[1], 2)
            c = p[2] if len(p) > 2 else None
        elif kind == "color":
            k["color"] = p[1]
            c = p[2] if len(p) > 2 else None
        else:
            k["x"], k["y"] = round(p[1], 2), round(p[2], 2)
            c = p[3] if len(p) > 3 else None
        if c:
            k["curve"] = c
        out.append(k)
    return out


class Rig:
    def __init__(self, name):
        self.name = name
        self.bones = [{"name": "root"}]
        self.slots = []
        self.atts = {}
        self.anims = {}

    def bone(self, name, parent="root", x=0.0, y=0.0, rotation=0.0, scale=1.0):
        b = {"name": name, "parent": parent}
        for key, v, d in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", scale, 1),
                          ("scaleY", scale, 1)):
            if abs(v - d) > 1e-9:
                b[key] = round(v, 2)
        self.bones.append(b)

    def slot(self, name, bone, setup=None):
        s = {"name": name, "bone": bone}
        if setup:
            s["attachment"] = setup
        self.slots.append(s)

    def att(self, slot, name, picture, size, pivot):
        self.atts.setdefault(slot, {})[name] = {"picture": picture, "size": list(size),
                                                "pivot": [round(pivot[0], 1), round(pivot[1], 1)]}

    def anim(self, name, duration, bones, slots=None):
        a = {"duration": duration, "bones": {b: {kind: _k(kind, pts) for kind, pts in kinds.items()}
                                             for b, kinds in bones.items()}}
        if slots:
            a["slots"] = {}
            for s, kinds in slots.items():
                a["slots"][s] = {}
                for kind, pts in kinds.items():
                    if kind == "attachment":
                        a["slots"][s][kind] = [{"time": t, "name": n} for t, n in pts]
                    else:
                        a["slots"][s][kind] = _k("color", pts)
        self.anims[name] = a

    def data(self):
        return {"skeleton": {"name": self.name, "images": "Images/" + DIR}, "defaultMix": 0, "bones": self.bones,
                "slots": self.slots, "attachments": self.atts, "animations": self.anims}


HEAD_PIVOT = (HEAD_BOX / 2, HEAD_BOX / 2 + 20)
XZ_HEAD_PIVOT = (HEAD_BOX / 2, HEAD_BOX / 2 + 6)
XZ_HIPS = (310, 980 + DY)


def xiaozi():
    """Xiaozi at her laptop. Every animation lasts 1 s, the length of the steps between her
    looks, and begins where the one before it in the sequence ends: typing (map2start), turning
    to look (map2faxian1), holding the look (map2faxian2), turning back (map2faxian3), and
    catching him (map2end, from wherever she is)."""
    r = Rig("xiaozi")
    hips = to_canvas(XZ_HIPS)
    r.bone("hips", "root", hips[0], hips[1])
    r.bone("body", "hips", 0, XZ_HIPS[1] - XZ_NECK[1])
    r.bone("head", "body", 0, XZ_NECK[1] - XZ[1])
    r.bone("arm", "body", 52, -22)
    r.bone("anger", "head", -58, 62)
    mark = to_canvas((440, 1000))
    r.bone("mark", "root", mark[0], mark[1])
    desk_c = centre_of(*DESK_LEFT_BOX)
    r.bone("desk", "root", desk_c[0], desk_c[1])
    r.slot("body", "body", "xz_body")
    r.att("body", "xz_body", "xz_body.svg", (200, 170), (100, 12))
    r.slot("desk", "desk", "desk_left")
    r.att("desk", "desk_left", "desk_left.svg", DESK_LEFT_BOX[2:], (DESK_LEFT_BOX[2] / 2, DESK_LEFT_BOX[3] / 2))
    r.slot("arm", "arm")
    r.att("arm", "xz_point_arm", "xz_point_arm.svg", (230, 70), (16, 34))
    r.slot("head", "head", "xz_head_work")
    for e in ("work", "look", "squint", "angry"):
        r.att("head", "xz_head_" + e, "xz_head_%s.svg" % e, (HEAD_BOX, HEAD_BOX + 10), XZ_HEAD_PIVOT)
    r.slot("anger", "anger")
    r.att("anger", "anger", "anger.svg", (80, 80), (40, 40))
    r.slot("mark", "mark")
    r.att("mark", "mark_question", "mark_question.svg", (90, 120), (45, 110))
    r.att("mark", "mark_exclaim", "mark_exclaim.svg", (110, 160), (55, 150))

    head_work = {"head": {"attachment": [(0, "xz_head_work")]}, "mark": {"attachment": [(0, None)]},
                 "arm": {"attachment": [(0, None)]}, "anger": {"attachment": [(0, None)]}}
    r.anim("map2start", 1.0, {
        "head": {"rotate": [(0, 0, "inOutSine"), (0.3, -4, "inOutSine"), (0.65, 3, "inOutSine"), (1.0, 0)],
                 "translate": [(0, 0, 0, "inOutSine"), (0.3, 0, -6, "inOutSine"), (1.0, 0, 0)]},
        "hips": {"translate": [(0, 0, 0, "inOutSine"), (0.25, 0, -5, "inOutSine"), (0.5, 0, 0, "inOutSine"),
                               (0.75, 0, -4, "inOutSine"), (1.0, 0, 0)]},
    }, head_work)
    # Turning to look: the head swings round to him with a start, and a question mark pops up.
    r.anim("map2faxian1", 1.0, {
        "head": {"rotate": [(0, 0, "outQuad"), (0.12, 4, "outBack"), (0.4, -12, "inOutSine"), (1.0, -9)],
                 "translate": [(0, 0, 0, "outQuad"), (0.4, 16, 6, "inOutSine"), (1.0, 14, 6)]},
        "hips": {"rotate": [(0, 0, "inOutSine"), (0.4, -4, "inOutSine"), (1.0, -3)]},
        "mark": {"scale": [(0, 0, 0), (0.15, 0, 0, "outBack"), (0.4, 1.3, 1.3, "inOutSine"), (0.55, 1, 1)],
                 "rotate": [(0.15, -20, "outBack"), (0.45, 8, "inOutSine"), (0.7, -4, "inOutSine"), (1.0, 0)]},
    }, {"head": {"attachment": [(0, "xz_head_work"), (0.14, "xz_head_look")]},
        "mark": {"attachment": [(0, None), (0.15, "mark_question")]},
        "arm": {"attachment": [(0, None)]}, "anger": {"attachment": [(0, None)]}})
    # Holding the look: she narrows her eyes and leans in; the question mark wobbles.
    r.anim("map2faxian2", 1.0, {
        "head": {"rotate": [(0, -9, "inOutSine"), (0.4, -13, "inOutSine"), (1.0, -12)],
                 "translate": [(0, 14, 6, "inOutSine"), (0.4, 26, 2, "inOutSine"), (1.0, 24, 2)]},
        "hips": {"rotate": [(0, -3, "inOutSine"), (0.4, -6, "inOutSine"), (1.0, -5)]},
        "mark": {"scale": [(0, 1, 1, "inOutSine"), (0.25, 1.15, 1.15, "inOutSine"), (0.5, 1, 1, "inOutSine"),
                           (0.75, 1.15, 1.15, "inOutSine"), (1.0, 1, 1)],
                 "rotate": [(0, 0, "inOutSine"), (0.25, 12, "inOutSine"), (0.5, -10, "inOutSine"),
                            (0.75, 8, "inOutSine"), (1.0, 0)]},
    }, {"head": {"attachment": [(0, "xz_head_look"), (0.12, "xz_head_squint")]},
        "mark": {"attachment": [(0, "mark_question")]},
        "arm": {"attachment": [(0, None)]}, "anger": {"attachment": [(0, None)]}})
    # Turning back: nothing to see after all; back to her chat.
    r.anim("map2faxian3", 1.0, {
        "head": {"rotate": [(0, -12, "inOutSine"), (0.5, 2, "inOutSine"), (1.0, 0)],
                 "translate": [(0, 24, 2, "inOutSine"), (0.5, 0, -2, "inOutSine"), (1.0, 0, 0)]},
        "hips": {"rotate": [(0, -5, "inOutSine"), (0.5, 0)],
                 "translate": [(0.5, 0, 0, "inOutSine"), (0.75, 0, -4, "inOutSine"), (1.0, 0, 0)]},
        "mark": {"scale": [(0, 1, 1, "inQuad"), (0.3, 0, 0)]},
    }, {"head": {"attachment": [(0, "xz_head_squint"), (0.35, "xz_head_work")]},
        "mark": {"attachment": [(0, "mark_question"), (0.3, None)]},
        "arm": {"attachment": [(0, None)]}, "anger": {"attachment": [(0, None)]}})
    # Catching him: she whips round, points straight at him and a big red mark goes up.
    r.anim("map2end", 1.0, {
        "head": {"rotate": [(0, -6, "outQuad"), (0.12, -16, "outBack"), (0.4, -11, "inOutSine"), (1.0, -12)],
                 "translate": [(0, 14, 4, "outQuad"), (0.12, 32, 12, "outBack"), (0.4, 26, 8)]},
        "hips": {"rotate": [(0, -3, "outQuad"), (0.12, -10, "outBack"), (0.4, -8)],
                 "translate": [(0, 0, 0), (0.08, 6, 0), (0.16, -5, 0), (0.24, 4, 0), (0.32, -2, 0), (0.4, 0, 0)]},
        "arm": {"scale": [(0, 0.2, 1, "outBack"), (0.2, 1.1, 1, "inOutSine"), (0.35, 1, 1)],
                "rotate": [(0, 20, "outQuad"), (0.2, -4, "inOutSine"), (0.35, 0)]},
        "mark": {"scale": [(0, 0, 0, "outBack"), (0.2, 1.5, 1.5, "inOutSine"), (0.35, 1.1, 1.1, "inOutSine"),
                           (0.7, 1.25, 1.25, "inOutSine"), (1.0, 1.1, 1.1)],
                 "rotate": [(0, -14, "outBack"), (0.25, 6, "inOutSine"), (0.5, 0)]},
        "anger": {"scale": [(0.1, 0, 0, "outBack"), (0.3, 1.2, 1.2, "inOutSine"), (0.5, 0.9, 0.9, "inOutSine"),
                            (0.7, 1.15, 1.15, "inOutSine"), (1.0, 1, 1)]},
    }, {"head": {"attachment": [(0, "xz_head_angry")]},
        "mark": {"attachment": [(0, "mark_exclaim")]},
        "arm": {"attachment": [(0, "xz_point_arm")]}, "anger": {"attachment": [(0, None), (0.1, "anger")]}})
    return r.data()


def za_peep():
    """His sneaky face over the leaning picture: the eyes dart at her screen, a sweat drop runs
    down and his stare pulses. Nothing moves its outline, so the picture under it never shows;
    when she catches him the skeleton hides and the picture's startled face is left."""
    r = Rig("za_peep")
    hc = to_canvas(LEAN_HEAD)
    r.bone("head", "root", hc[0], hc[1], LEAN_TILT, LEAN_SCALE)
    for side, ex in (("l", -29), ("r", 29)):
        r.bone("pupil_" + side, "head", (ex - 4) * K, -(6 + 4) * K)
    r.bone("sweat", "head", 72 * K, 20 * K)
    r.bone("stare", "head", -92 * K, -6 * K)
    r.slot("head", "head", "za_head_sly")
    r.att("head", "za_head_sly", "za_head_sly.svg", (HEAD_BOX, HEAD_BOX + 20), HEAD_PIVOT)
    for side in ("l", "r"):
        r.slot("pupil_" + side, "pupil_" + side, "pupil")
        r.att("pupil_" + side, "pupil", "pupil.svg", (14, 14), (7, 7))
    r.slot("sweat", "sweat", "sweat")
    r.att("sweat", "sweat", "sweat.svg", (30, 44), (15, 4))
    r.slot("stare", "stare", "peek_lines")
    r.att("stare", "peek_lines", "peek_lines.svg", (90, 70), (88, 35))
    dart = [(0, 0, 0, "inOutSine"), (0.25, -5, -1, "inOutSine"), (0.7, -5, -1, "inOutSine"),
            (0.85, 3, 1, "inOutSine"), (1.2, 3, 1, "inOutSine"), (1.6, 0, 0)]
    r.anim("peep", 1.6, {
        "pupil_l": {"translate": dart}, "pupil_r": {"translate": dart},
        "sweat": {"translate": [(0, 0, 0, "inQuad"), (1.6, 0, -34)],
                  "scale": [(0, 0.6, 0.6, "outQuad"), (0.4, 1, 1)]},
        "stare": {"scale": [(0, 0.7, 1, "inOutSine"), (0.4, 1.05, 1, "inOutSine"), (0.8, 0.7, 1, "inOutSine"),
                            (1.2, 1.05, 1, "inOutSine"), (1.6, 0.7, 1)]},
    }, {"sweat": {"color": [(0, "#ffffff00"), (0.25, "#ffffffff"), (1.2, "#ffffffff"), (1.6, "#ffffff00")]},
        "stare": {"color": [(0, "#ffffff66", "inOutSine"), (0.4, "#ffffffff", "inOutSine"),
                            (0.8, "#ffffff66", "inOutSine"), (1.2, "#ffffffff", "inOutSine"),
                            (1.6, "#ffffff66")]}})
    return r.data()


def peep_hint():
    """A watchful eye beside the peeping banner: keep an eye on her."""
    r = Rig("peep_hint")
    r.bone("eye")
    r.bone("iris", "eye")
    r.slot("white", "eye", "eye_white")
    r.att("white", "eye_white", "eye_white.svg", (120, 80), (60, 40))
    r.slot("iris", "iris", "eye_iris")
    r.att("iris", "eye_iris", "eye_iris.svg", (40, 40), (20, 20))
    r.anim("loop", 1.2, {
        "iris": {"translate": [(0, 0, 0, "inOutSine"), (0.25, -24, 2, "inOutSine"), (0.6, -24, 2, "inOutSine"),
                               (0.8, 14, 0, "inOutSine"), (1.2, 0, 0)]},
        "eye": {"scale": [(0, 1, 1), (0.95, 1, 1, "inQuad"), (1.02, 1.05, 0.1, "outQuad"), (1.1, 1, 1)]},
    })
    return r.data()


def drag_hint():
    """A finger presses on him and drags left, over and over."""
    r = Rig("drag_hint")
    r.bone("arrow", "root", -80, -70)
    r.bone("finger", "root", 0, 0)
    r.bone("ring", "finger")
    r.slot("arrow", "arrow", "arrow_left")
    r.att("arrow", "arrow_left", "arrow_left.svg", (200, 80), (100, 40))
    r.slot("ring", "ring", "press_ring")
    r.att("ring", "press_ring", "press_ring.svg", (80, 80), (40, 40))
    r.slot("finger", "finger", "hand")
    r.att("finger", "hand", "hand.svg", (110, 130), (32, 14))
    r.anim("loop", 1.8, {
        "finger": {"translate": [(0, 30, -20, "outQuad"), (0.25, 0, 0), (0.4, 0, 0, "inOutSine"),
                                 (1.2, -150, 0), (1.4, -150, 0, "inQuad"), (1.8, 30, -20)],
                   "scale": [(0, 1.1, 1.1, "outQuad"), (0.3, 0.92, 0.92), (1.25, 0.92, 0.92, "outQuad"),
                             (1.45, 1.1, 1.1)]},
        "ring": {"scale": [(0, 0, 0), (0.25, 0, 0, "outBack"), (0.4, 1, 1), (1.2, 1, 1, "inQuad"), (1.35, 0, 0)]},
        "arrow": {"translate": [(0, 0, 0, "inOutSine"), (0.9, -16, 0, "inOutSine"), (1.8, 0, 0)]},
    }, {"arrow": {"color": [(0, "#ffffffaa", "inOutSine"), (0.9, "#ffffffff", "inOutSine"), (1.8, "#ffffffaa")]}})
    return r.data()


def skeletons():
    return {"xiaozi": xiaozi(), "za_peep": za_peep(), "peep_hint": peep_hint(), "drag_hint": drag_hint()}


def layout():
    """Where the level's template puts each picture (canvas units, centre and size)."""
    def box(b):
        return {"pos": centre_of(*b), "size": [b[2], b[3]]}
    return {
        "desk_right": box(DESK_RIGHT_BOX),
        "za_sit": box(ZA_BOX),
        "za_lean": box(LEAN_BOX),
        "face": {"pos": to_canvas(ZA), "size": [HEAD_BOX, HEAD_BOX + 20], "pivot": [0.5, (HEAD_BOX / 2) / (HEAD_BOX + 20)]},
        "face_end": {"pos": to_canvas(FACE_END), "scale": FACE_END_SCALE},
    }
