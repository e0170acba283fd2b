"""Vazurur and the carriage passengers, drawn as separate parts.

Every part is drawn around its own joint (the origin), in the neutral pose a
skeleton expects: heads above their neck joint, bodies hanging from the neck,
arms and legs hanging straight down from the shoulder or hip. Figures are
assembled from the same parts, so all pictures of a character agree.
"""

import math

from svgkit import (INK, CREAM, WARM, SKY, SEA, MINT, GRASS, SUN, ORANGE, CORAL, BERRY,
                    LAVENDER, WOOD, WHITE, SKIN, SKIN_SHADE, HAIR, SHADOW_OPACITY,
                    mix, tint, shade, fmt, rect, circle, ellipse, path, poly, line, g, tr,
                    smooth_d, rrect_d, pill_d, pts_d)

SHIRT = tint(SKY, 0.78)
SHIRT_SHADE = tint(SEA, 0.55)
PANTS = mix(INK, SEA, 0.3)
SHOE = shade(WOOD, 0.45)
MOUTH = "#8C3B4A"


def _o(sw):
    return dict(stroke=INK, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round")


# ================================================================ Vazurur
def za_head(expr="sleepy", sw=5):
    """Head centred on (0, 0); the neck joint is at (0, 62)."""
    o = _o(sw)
    out = []
    # neck stub so the head sits on the collar without a gap
    out.append(rect(-14, 40, 28, 30, rx=8, fill=SKIN_SHADE, **o))
    for ex in (-74, 74):
        out.append(ellipse(ex, 10, 13, 16, fill=SKIN, **o))
        out.append(path("M%s 4 Q%s 12 %s 18" % (fmt(ex * 1.02), fmt(ex * 0.95), fmt(ex * 1.0)),
                        fill="none", stroke=SKIN_SHADE, stroke_width=sw * 0.8, stroke_linecap="round"))
    out.append(ellipse(0, 0, 74, 67, fill=SKIN, **o))
    # soft jaw shading
    out.append(path("M-60 30 Q0 76 60 30 Q30 60 0 62 Q-30 60 -60 30 Z", fill=SKIN_SHADE,
                    fill_opacity=0.45))
    # hair: a messy mop with a forehead fringe and a cowlick
    hair = [(-80, 8), (-86, -28), (-72, -60), (-44, -82), (-14, -90), (-6, -112), (8, -92),
            (36, -88), (56, -104), (62, -76), (82, -50), (86, -16), (78, 10), (70, -8),
            (60, -28), (46, -10), (34, -34), (14, -16), (2, -38), (-16, -14), (-30, -36),
            (-48, -12), (-58, -30), (-70, -4)]
    out.append(path(smooth_d(hair, k=0.55), fill=HAIR, **o))
    out.append(path("M-48 -66 Q-28 -80 -6 -80", fill="none", stroke=tint(HAIR, 0.3),
                    stroke_width=sw * 1.3, stroke_linecap="round"))
    out.append(path("M26 -78 Q44 -76 56 -64", fill="none", stroke=tint(HAIR, 0.3),
                    stroke_width=sw * 1.0, stroke_linecap="round"))
    # cheeks
    out.append(ellipse(-48, 30, 13, 8, fill=CORAL, fill_opacity=0.35))
    out.append(ellipse(48, 30, 13, 8, fill=CORAL, fill_opacity=0.35))
    out.extend(_za_face(expr, sw))
    return out


def _za_face(expr, sw):
    o = _o(sw)
    thin = _o(sw * 0.8)
    out = []
    eyes = (-29, 29)
    ey = 6
    if expr == "sleepy":
        for ex in eyes:
            out.append(ellipse(ex, ey + 2, 11, 9, fill=WHITE))
            out.append(circle(ex + 1, ey + 5, 6, fill=INK))
            out.append(circle(ex + 3, ey + 3, 1.8, fill=WHITE))
            # heavy upper lid covers the top half: half asleep
            out.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                fmt(ex - 13), fmt(ey + 3), fmt(ex), fmt(ey - 12), fmt(ex + 13), fmt(ey + 3),
                fmt(ex + 13), fmt(ey + 3), fmt(ex), fmt(ey + 1), fmt(ex - 13), fmt(ey + 3)),
                fill=SKIN_SHADE))
            out.append(path("M%s %s Q%s %s %s %s" % (fmt(ex - 13), fmt(ey + 3), fmt(ex),
                                                    fmt(ey + 0), fmt(ex + 13), fmt(ey + 3)),
                            fill="none", **o))
            out.append(path("M%s %s Q%s %s %s %s" % (fmt(ex - 7), fmt(ey + 17), fmt(ex),
                                                    fmt(ey + 20), fmt(ex + 7), fmt(ey + 17)),
                            fill="none", stroke=SKIN_SHADE, stroke_width=sw * 0.7,
                            stroke_linecap="round"))
        out.append(path("M-10 40 Q2 46 12 38", fill="none", **o))
        brows = [("M-42 -22 Q-30 -26 -18 -21", "M18 -21 Q30 -26 42 -22")]
    elif expr == "asleep":
        for ex in eyes:
            out.append(path("M%s %s Q%s %s %s %s" % (fmt(ex - 12), fmt(ey + 2), fmt(ex),
                                                    fmt(ey + 12), fmt(ex + 12), fmt(ey + 2)),
                            fill="none", **o))
            out.append(line(ex - 10, ey + 8, ex - 15, ey + 12, **thin))
            out.append(line(ex + 10, ey + 8, ex + 15, ey + 12, **thin))
        out.append(ellipse(4, 42, 7, 8, fill=MOUTH, **thin))
        # drool, the comic sign of deep sleep
        out.append(path("M12 44 Q15 56 13 62", fill="none", stroke=SKY, stroke_width=sw * 1.1,
                        stroke_linecap="round"))
        out.append(circle(13, 64, 3.5, fill=SKY))
        brows = [("M-42 -18 Q-30 -14 -18 -16", "M18 -16 Q30 -14 42 -18")]
    elif expr == "startled":
        for ex in eyes:
            out.append(circle(ex, ey, 14, fill=WHITE, **thin))
            out.append(circle(ex, ey + 1, 5, fill=INK))
            out.append(circle(ex + 2, ey - 1, 1.6, fill=WHITE))
        out.append(ellipse(2, 44, 10, 13, fill=MOUTH, **o))
        out.append(ellipse(2, 51, 6, 4, fill=CORAL))
        brows = [("M-44 -32 Q-30 -42 -16 -34", "M16 -34 Q30 -42 44 -32")]
    elif expr == "happy":
        for ex in eyes:
            out.append(path("M%s %s Q%s %s %s %s" % (fmt(ex - 12), fmt(ey + 8), fmt(ex),
                                                    fmt(ey - 8), fmt(ex + 12), fmt(ey + 8)),
                            fill="none", stroke=INK, stroke_width=sw * 1.2, stroke_linecap="round"))
        out.append(path("M-22 32 Q0 70 22 32 Z", fill=MOUTH, **o))
        out.append(path("M-10 50 Q0 44 12 50 Q2 60 -10 50 Z", fill=CORAL))
        brows = [("M-42 -26 Q-30 -34 -18 -28", "M18 -28 Q30 -34 42 -26")]
    else:  # sad
        for ex in eyes:
            out.append(ellipse(ex, ey + 4, 9, 10, fill=WHITE))
            out.append(circle(ex, ey + 8, 5.5, fill=INK))
            out.append(circle(ex + 2, ey + 6, 1.6, fill=WHITE))
            out.append(path("M%s %s Q%s %s %s %s" % (fmt(ex - 11), fmt(ey + 1), fmt(ex),
                                                    fmt(ey - 6), fmt(ex + 11), fmt(ey + 1)),
                            fill="none", **thin))
        out.append(path("M-14 46 Q-6 36 2 42 Q10 36 16 46", fill="none", **o))
        # one tear on the cheek
        out.append(path("M40 20 Q46 30 42 36 Q36 32 40 20 Z", fill=SKY, stroke=INK,
                        stroke_width=sw * 0.5))
        brows = [("M-42 -14 Q-30 -24 -16 -28", "M16 -28 Q30 -24 42 -14")]
    for b in brows[0]:
        out.append(path(b, fill="none", stroke=HAIR, stroke_width=sw * 1.3, stroke_linecap="round"))
    out.append(path("M-3 20 Q4 24 -1 28", fill="none", stroke=SKIN_SHADE, stroke_width=sw * 0.9,
                    stroke_linecap="round"))
    # big round glasses, slightly askew when asleep
    tilt = 6 if expr == "asleep" else 0
    gl = []
    for ex in eyes:
        gl.append(circle(ex, ey + 2, 24, fill=WHITE, fill_opacity=0.22, stroke=INK, stroke_width=sw))
        gl.append(path("M%s %s A18 18 0 0 1 %s %s" % (fmt(ex - 16), fmt(ey - 4), fmt(ex - 4),
                                                      fmt(ey - 16)),
                       fill="none", stroke=WHITE, stroke_width=sw * 0.9, stroke_linecap="round",
                       stroke_opacity=0.85))
    gl.append(path("M-6 2 Q0 -3 6 2", fill="none", stroke=INK, stroke_width=sw))
    gl.append(line(-53, 2, -70, -2, stroke=INK, stroke_width=sw, stroke_linecap="round"))
    gl.append(line(53, 2, 70, -2, stroke=INK, stroke_width=sw, stroke_linecap="round"))
    out.append(g(gl, transform=tr(0, 0, tilt) if tilt else None))
    return out


def za_body(sw=5):
    """Torso hanging from the neck joint at (0, 0); hips at (+-24, 108)."""
    o = _o(sw)
    out = []
    out.append(path(rrect_d(-50, 86, 100, 34, 14), fill=PANTS, **o))
    torso = [(-22, 0), (-46, 8), (-56, 26), (-54, 60), (-52, 96), (-30, 102), (0, 98), (30, 103),
             (52, 100), (54, 60), (56, 26), (46, 8), (22, 0)]
    out.append(path(smooth_d(torso, k=0.7), fill=SHIRT, **o))
    # shade on one side and an untucked shirt tail
    out.append(path("M30 14 Q50 30 48 90 Q40 96 30 98 Q40 60 30 14 Z", fill=SHIRT_SHADE,
                    fill_opacity=0.55))
    out.append(path("M-40 40 Q-44 60 -40 80", fill="none", stroke=SHIRT_SHADE, stroke_width=sw * 0.8,
                    stroke_linecap="round"))
    out.append(line(-6, 24, -6, 94, stroke=SHIRT_SHADE, stroke_width=sw * 0.6))
    for by in (40, 60, 80):
        out.append(circle(-10, by, 2.6, fill=WHITE, stroke=INK, stroke_width=sw * 0.4))
    # pocket with a pen
    out.append(rect(-38, 22, 5, 18, rx=2, fill=SEA, stroke=INK, stroke_width=sw * 0.6))
    out.append(path("M-44 30 H-24 V44 Q-34 48 -44 44 Z", fill=SHIRT, **_o(sw * 0.7)))
    # loose tie, pulled to one side
    out.append(path("M2 14 L14 12 L12 22 L4 22 Z", fill=shade(CORAL, 0.15), **_o(sw * 0.8)))
    out.append(path("M5 22 L12 22 Q22 44 24 62 L16 76 L6 64 Q6 40 5 22 Z", fill=CORAL,
                    **_o(sw * 0.8)))
    out.append(path("M8 36 L17 32 M10 48 L21 44 M13 60 L23 56", fill="none", stroke=BERRY,
                    stroke_width=sw * 0.9, stroke_linecap="round"))
    # open collar
    out.append(path("M-22 0 L-4 18 L-26 16 Z", fill=WHITE, **_o(sw * 0.8)))
    out.append(path("M22 0 L8 18 L28 14 Z", fill=WHITE, **_o(sw * 0.8)))
    out.append(rect(-26, 100, 52, 8, rx=3, fill=shade(PANTS, 0.3)))
    out.append(rect(-6, 99, 12, 10, rx=2, fill=SUN, stroke=INK, stroke_width=sw * 0.5))
    return out


def za_arm(sw=5, mug=False):
    """Arm hanging from the shoulder joint at (0, 0); the hand is at (0, 96)."""
    o = _o(sw)
    out = []
    out.append(path(pill_d(-11, 50, 22, 44), fill=SKIN, **o))
    out.append(path("M-16 -8 Q0 -16 16 -8 L16 52 Q0 58 -16 52 Z", fill=SHIRT, **o))
    out.append(path("M6 -4 Q14 20 10 50", fill="none", stroke=SHIRT_SHADE, stroke_width=sw,
                    stroke_linecap="round"))
    out.append(path(rrect_d(-18, 44, 36, 14, 7), fill=tint(SHIRT, 0.4), **o))
    if mug:
        out.extend(coffee_mug(0, 104, sw))
    out.append(circle(0, 96, 14, fill=SKIN, **o))
    out.append(path("M-8 96 Q-2 102 6 100", fill="none", stroke=SKIN_SHADE, stroke_width=sw * 0.7,
                    stroke_linecap="round"))
    return out


def coffee_mug(cx, cy, sw):
    o = _o(sw)
    return [
        path("M%s %s a12 12 0 1 1 0 24" % (fmt(cx + 18), fmt(cy - 10)), fill="none", **o),
        path(rrect_d(cx - 20, cy - 18, 40, 44, 8, 12), fill=WARM, **o),
        rect(cx - 20, cy - 6, 40, 12, fill=CORAL),
        path(rrect_d(cx - 20, cy - 18, 40, 44, 8, 12), fill="none", **o),
        path("M%s %s q-8 -12 0 -22 q8 -10 0 -20" % (fmt(cx - 6), fmt(cy - 26)), fill="none",
             stroke=WHITE, stroke_width=sw * 1.1, stroke_linecap="round", stroke_opacity=0.9),
        path("M%s %s q-6 -10 0 -18" % (fmt(cx + 8), fmt(cy - 28)), fill="none", stroke=WHITE,
             stroke_width=sw * 1.1, stroke_linecap="round", stroke_opacity=0.9),
    ]


def za_leg(sw=5):
    """Leg hanging from the hip joint at (0, 0); the shoe points to +x."""
    o = _o(sw)
    out = []
    out.append(path("M-18 -6 Q0 -12 18 -6 L16 88 Q0 92 -16 88 Z", fill=PANTS, **o))
    out.append(path("M8 6 Q12 50 8 84", fill="none", stroke=shade(PANTS, 0.3), stroke_width=sw,
                    stroke_linecap="round"))
    out.append(rect(-14, 84, 28, 12, rx=3, fill=CORAL, **_o(sw * 0.8)))
    out.append(line(-10, 90, 10, 90, stroke=WHITE, stroke_width=sw * 0.7, stroke_linecap="round"))
    shoe = "M-18 98 Q-20 92 -10 92 L14 92 Q38 92 42 104 Q44 114 30 114 L-14 114 Q-20 114 -18 98 Z"
    out.append(path(shoe, fill=SHOE, **o))
    out.append(path("M-16 110 H40", fill="none", stroke=shade(SHOE, 0.4), stroke_width=sw * 0.8,
                    stroke_linecap="round"))
    out.append(path("M16 98 Q28 96 34 102", fill="none", stroke=tint(SHOE, 0.35),
                    stroke_width=sw * 0.8, stroke_linecap="round"))
    return out


# Where the parts join in the standing pose (body frame = neck joint).
ZA_JOINTS = {
    "head": (0, -58),      # head centre relative to the neck joint (head's own neck is at +62)
    "arm_l": (-44, 16),
    "arm_r": (44, 16),
    "leg_l": (-24, 108),
    "leg_r": (24, 108),
}


def za_figure(pose="stand", expr="sleepy", sw=5):
    """Whole Vazurur in body coordinates (neck joint at the origin)."""
    j = ZA_JOINTS
    hx, hy = j["head"]
    out = []
    if pose == "stand":
        arm_l, arm_r, leg_l, leg_r, head_rot, body_rot = 8, -14, 4, -4, -4, 0
    elif pose == "cheer":
        arm_l, arm_r, leg_l, leg_r, head_rot, body_rot = 128, -128, 14, -14, 4, 0
    else:  # slump
        arm_l, arm_r, leg_l, leg_r, head_rot, body_rot = 3, -3, 6, -6, 12, 2
    legs = [
        g(za_leg(sw), transform=tr(j["leg_l"][0], j["leg_l"][1], leg_l, -1, 1)),
        g(za_leg(sw), transform=tr(j["leg_r"][0], j["leg_r"][1], leg_r)),
    ]
    arms_back = []
    arms_front = []
    if pose == "cheer":
        arms_back.append(g(za_arm(sw), transform=tr(j["arm_l"][0], j["arm_l"][1], arm_l)))
        arms_back.append(g(za_arm(sw), transform=tr(j["arm_r"][0], j["arm_r"][1], arm_r, -1, 1)))
    else:
        arms_front.append(g(za_arm(sw), transform=tr(j["arm_l"][0], j["arm_l"][1], arm_l)))
        arms_front.append(g(za_arm(sw), transform=tr(j["arm_r"][0], j["arm_r"][1], arm_r, -1, 1)))
    drop = 16 if pose == "slump" else 0
    head = g(za_head(expr, sw), transform=tr(hx, hy + drop, head_rot))
    out.extend(legs)
    out.extend(arms_back)
    out.append(g(za_body(sw), transform=tr(0, 0, body_rot)))
    out.extend(arms_front)
    if pose == "stand":
        # the morning coffee, held upright in the right hand
        # the arm is mirrored, so its hand swings to -x for a positive angle
        a = math.radians(arm_r)
        hx2 = j["arm_r"][0] - 96 * math.sin(a)
        hy2 = j["arm_r"][1] + 96 * math.cos(a)
        out.append(g(coffee_mug(0, 0, sw), transform=tr(hx2 + 16, hy2 + 6)))
        out.append(circle(hx2, hy2, 14, fill=SKIN, **_o(sw)))
        out.append(path("M%s %s q8 -2 10 6" % (fmt(hx2 - 6), fmt(hy2 - 6)), fill="none",
                        stroke=SKIN_SHADE, stroke_width=sw * 0.7, stroke_linecap="round"))
    out.append(head)
    return out


# ================================================================ passengers
# Each passenger faces left (the way they walk). Units are pixels at game size.

def _leg(trouser, shoe, sw, length=70, width=26, sock=None, skirt_len=0):
    o = _o(sw)
    out = []
    hw = width / 2
    out.append(path("M%s -4 Q0 -8 %s -4 L%s %s Q0 %s %s %s Z" % (
        fmt(-hw), fmt(hw), fmt(hw - 2), fmt(length), fmt(length + 3), fmt(-hw + 2), fmt(length)),
        fill=trouser, **o))
    out.append(path("M%s 6 Q%s %s %s %s" % (fmt(-hw + 6), fmt(-hw + 8), fmt(length * 0.5),
                                           fmt(-hw + 6), fmt(length - 6)),
                    fill="none", stroke=shade(trouser, 0.25), stroke_width=sw * 0.9,
                    stroke_linecap="round"))
    if sock:
        out.append(rect(-hw + 1, length - 8, width - 2, 10, rx=3, fill=sock, **_o(sw * 0.8)))
    top = length
    sh = ("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        fmt(hw + 2), fmt(top), fmt(-hw + 2), fmt(top), fmt(-hw - 14), fmt(top + 2),
        fmt(-hw - 18), fmt(top + 10), fmt(-hw - 20), fmt(top + 18), fmt(-hw - 8), fmt(top + 18),
        fmt(hw + 2), fmt(top + 18), fmt(hw + 6), fmt(top + 10), fmt(hw + 2), fmt(top)))
    out.append(path(sh, fill=shoe, **o))
    out.append(path("M%s %s H%s" % (fmt(-hw - 16), fmt(top + 14), fmt(hw + 4)), fill="none",
                    stroke=shade(shoe, 0.35) if shoe != WHITE else CORAL, stroke_width=sw * 0.9,
                    stroke_linecap="round"))
    return out


def _profile_head(skin, sw, r=40):
    """Round head seen in three-quarter view facing left; neck joint at (0, r+14)."""
    o = _o(sw)
    return [
        rect(-10, r - 8, 20, 24, rx=6, fill=shade(skin, 0.12), **o),
        ellipse(12, 4, 9, 12, fill=skin, **o),
        circle(0, 0, r, fill=skin, **o),
        path("M%s 10 Q%s 22 %s 26 Q%s 30 %s 24" % (fmt(-r + 2), fmt(-r - 10), fmt(-r - 4),
                                                    fmt(-r + 6), fmt(-r + 8)),
             fill=skin, **_o(sw * 0.9)),
        ellipse(-r * 0.35, r * 0.42, 8, 5, fill=CORAL, fill_opacity=0.4),
    ]


def _eye(x, y, sw, look=-1.5):
    return [ellipse(x, y, 5, 6.5, fill=INK), circle(x + look * 0.3 + 1.5, y - 2, 1.6, fill=WHITE)]


def lady_head(sw=4):
    o = _o(sw)
    skin = "#FFDCC2"
    grey = "#D9DCE6"
    out = [circle(26, -26, 17, fill=grey, **o),           # bun
           path("M26 -40 Q34 -30 28 -14", fill="none", stroke=shade(grey, 0.2), stroke_width=sw * 0.8)]
    out.extend(_profile_head(skin, sw))
    hair = [(-38, -6), (-36, -26), (-20, -40), (2, -44), (24, -36), (38, -20), (42, 2), (36, 14),
            (26, 6), (20, -14), (4, -22), (-14, -20), (-28, -12)]
    out.append(path(smooth_d(hair, k=0.8), fill=grey, **o))
    out.append(path("M-10 -34 Q6 -38 20 -28", fill="none", stroke=WHITE, stroke_width=sw,
                    stroke_linecap="round"))
    out.extend(_eye(-20, 2, sw))
    out.extend(_eye(2, 2, sw))
    # reading glasses low on the nose
    for ex in (-20, 2):
        out.append(circle(ex, 6, 11, fill=WHITE, fill_opacity=0.25, stroke=BERRY,
                          stroke_width=sw * 0.8))
    out.append(line(-9, 5, -9, 5, stroke=BERRY, stroke_width=sw))
    out.append(path("M13 6 L30 2", stroke=BERRY, stroke_width=sw * 0.8, fill="none"))
    out.append(path("M-22 24 Q-14 30 -6 24", fill="none", **o))
    out.append(path("M-30 -10 Q-22 -14 -14 -10 M-6 -10 Q2 -14 10 -10", fill="none",
                    stroke=shade(grey, 0.4), stroke_width=sw * 0.8, stroke_linecap="round"))
    return out


def lady_body(sw=4):
    o = _o(sw)
    knit = LAVENDER
    skirt = BERRY
    out = []
    out.append(path("M-34 60 Q-40 100 -44 118 L44 118 Q40 100 34 60 Z", fill=skirt, **o))
    out.append(path("M-20 80 Q-22 100 -24 116 M8 80 Q8 100 10 116", fill="none",
                    stroke=shade(skirt, 0.25), stroke_width=sw * 0.8, stroke_linecap="round"))
    cardigan = [(-16, 0), (-34, 8), (-40, 34), (-40, 66), (0, 72), (40, 66), (40, 34), (34, 8), (16, 0)]
    out.append(path(smooth_d(cardigan, k=0.7), fill=knit, **o))
    out.append(path("M-4 4 L-6 66", fill="none", stroke=shade(knit, 0.3), stroke_width=sw))
    for by in (22, 38, 54):
        out.append(circle(-10, by, 3, fill=SUN, stroke=INK, stroke_width=sw * 0.5))
    out.append(path("M-16 0 Q-4 12 10 0", fill=WHITE, **_o(sw * 0.8)))
    # back arm
    out.append(path("M26 12 Q40 36 34 62", fill="none", stroke=INK, stroke_width=18 + sw * 2,
                    stroke_linecap="round"))
    out.append(path("M26 12 Q40 36 34 62", fill="none", stroke=shade(knit, 0.12), stroke_width=18,
                    stroke_linecap="round"))
    # shopping bag with a leek poking out, held in front
    out.append(path("M-58 34 L-50 20 M-34 34 L-40 20", fill="none", **o))
    out.append(path("M-60 20 Q-46 8 -30 20", fill="none", **o))
    out.append(g([path(pill_d(-8, -44, 16, 70), fill=tint(WOOD, 0.2), **_o(sw * 0.8)),
                  path("M-4 -32 L4 -36 M-4 -18 L4 -22 M-4 -4 L4 -8", fill="none",
                       stroke=shade(WOOD, 0.2), stroke_width=sw * 0.8, stroke_linecap="round")],
                 transform=tr(-52, 20, -18)))
    out.append(path("M-36 30 Q-40 8 -24 14 Q-22 2 -18 2", fill=GRASS, **_o(sw * 0.7)))
    out.append(path(rrect_d(-74, 30, 54, 50, 8, 14), fill=SUN, **o))
    out.append(path("M-70 46 H-24", stroke=ORANGE, stroke_width=sw * 1.4))
    out.append(circle(-34, 28, 8, fill=CORAL, **_o(sw * 0.8)))
    # front arm holding the bag
    out.append(path("M-22 12 Q-42 24 -44 30", fill="none", stroke=INK, stroke_width=18 + sw * 2,
                    stroke_linecap="round"))
    out.append(path("M-22 12 Q-42 24 -44 30", fill="none", stroke=knit, stroke_width=18,
                    stroke_linecap="round"))
    out.append(circle(-46, 30, 8, fill="#FFDCC2", **_o(sw * 0.8)))
    return out


def lady_leg(sw=4):
    return _leg("#E7D3C8", BERRY, sw, length=54, width=20)


def biz_head(sw=4):
    o = _o(sw)
    skin = "#F3C39F"
    hair = "#2F2A33"
    out = _profile_head(skin, sw)
    hp = [(-40, -4), (-38, -28), (-20, -42), (6, -46), (30, -36), (42, -14), (40, 8), (30, 0),
          (24, -20), (-6, -24), (-26, -20), (-34, -12)]
    out.append(path(smooth_d(hp, k=0.8), fill=hair, **o))
    out.append(path("M-18 -34 Q0 -40 16 -36", fill="none", stroke=tint(hair, 0.35),
                    stroke_width=sw, stroke_linecap="round"))
    out.extend(_eye(-20, 2, sw))
    out.extend(_eye(2, 2, sw))
    out.append(path("M-30 -10 L-12 -8 M-4 -8 L12 -10", fill="none", stroke=hair,
                    stroke_width=sw * 1.3, stroke_linecap="round"))
    # moustache and a busy, slightly worried mouth
    out.append(path("M-32 20 Q-24 14 -16 20 Q-8 14 0 20 Q-8 26 -16 22 Q-24 26 -32 20 Z",
                    fill=hair, **_o(sw * 0.6)))
    out.append(path("M-22 30 H-10", fill="none", **o))
    return out


def biz_body(sw=4):
    o = _o(sw)
    suit = mix(INK, SEA, 0.45)
    out = []
    out.append(path("M28 14 Q40 40 30 66", fill="none", stroke=INK, stroke_width=18 + sw * 2,
                    stroke_linecap="round"))
    out.append(path("M28 14 Q40 40 30 66", fill="none", stroke=shade(suit, 0.2), stroke_width=18,
                    stroke_linecap="round"))
    jacket = [(-16, 0), (-34, 8), (-40, 36), (-38, 90), (0, 96), (38, 90), (40, 36), (34, 8), (16, 0)]
    out.append(path(smooth_d(jacket, k=0.7), fill=suit, **o))
    out.append(path("M-14 0 L0 40 L12 0 Z", fill=WHITE, **_o(sw * 0.7)))
    out.append(path("M-4 8 L4 8 L6 34 L0 42 L-6 34 Z", fill=SUN, **_o(sw * 0.7)))
    out.append(path("M-16 0 L-2 44 L-14 30 L-22 34 Z M14 0 L2 44 L14 30 L20 34 Z",
                    fill=shade(suit, 0.2), **_o(sw * 0.7)))
    out.append(circle(2, 60, 3, fill=tint(suit, 0.4)))
    out.append(circle(2, 76, 3, fill=tint(suit, 0.4)))
    out.append(path("M-30 70 H-14", fill="none", stroke=shade(suit, 0.3), stroke_width=sw))
    # briefcase in the front hand
    out.append(path("M-64 50 Q-64 40 -54 40 L-42 40 Q-32 40 -32 50", fill="none", **o))
    out.append(path(rrect_d(-80, 50, 64, 46, 7), fill=WOOD, **o))
    out.append(line(-80, 66, -16, 66, stroke=shade(WOOD, 0.3), stroke_width=sw))
    out.append(rect(-53, 61, 10, 10, rx=2, fill=SUN, stroke=INK, stroke_width=sw * 0.6))
    out.append(path("M-22 12 Q-40 30 -44 44", fill="none", stroke=INK, stroke_width=18 + sw * 2,
                    stroke_linecap="round"))
    out.append(path("M-22 12 Q-40 30 -44 44", fill="none", stroke=suit, stroke_width=18,
                    stroke_linecap="round"))
    out.append(circle(-46, 44, 8, fill="#F3C39F", **_o(sw * 0.8)))
    return out


def biz_leg(sw=4):
    return _leg(mix(INK, SEA, 0.45), INK, sw, length=74, width=24)


def student_head(sw=4):
    o = _o(sw)
    skin = "#FFD9B8"
    hair = shade(ORANGE, 0.15)
    out = _profile_head(skin, sw)
    hp = [(-42, -2), (-44, -22), (-30, -38), (-10, -48), (12, -48), (30, -40), (42, -24),
          (46, -4), (40, 10), (32, 2), (28, -14), (14, -22), (6, -14), (-6, -22), (-18, -12),
          (-26, -20), (-34, -6)]
    out.append(path(smooth_d(hp, k=0.75), fill=hair, **o))
    out.append(path("M-16 -40 Q2 -46 20 -38", fill="none", stroke=tint(hair, 0.35),
                    stroke_width=sw, stroke_linecap="round"))
    # headphones over the hair
    out.append(path("M-30 -20 Q-4 -64 32 -18", fill="none", stroke=INK, stroke_width=sw * 3.2,
                    stroke_linecap="round"))
    out.append(path("M-30 -20 Q-4 -64 32 -18", fill="none", stroke=CORAL, stroke_width=sw * 1.6,
                    stroke_linecap="round"))
    out.append(ellipse(14, -2, 11, 15, fill=CORAL, **o))
    out.append(ellipse(14, -2, 5, 8, fill=shade(CORAL, 0.3)))
    out.extend(_eye(-22, 4, sw))
    out.extend(_eye(0, 4, sw))
    out.append(path("M-30 -8 Q-22 -12 -14 -8 M-8 -8 Q0 -12 6 -8", fill="none", stroke=hair,
                    stroke_width=sw, stroke_linecap="round"))
    out.append(path("M-26 24 Q-16 32 -6 24 Z", fill=MOUTH, **_o(sw * 0.8)))
    return out


def student_body(sw=4):
    o = _o(sw)
    hoodie = MINT
    out = []
    # backpack behind
    out.append(path(rrect_d(22, 4, 40, 70, 14), fill=SEA, **o))
    out.append(path(rrect_d(40, 30, 26, 30, 8), fill=shade(SEA, 0.15), **_o(sw * 0.8)))
    out.append(line(44, 40, 62, 40, stroke=SUN, stroke_width=sw, stroke_linecap="round"))
    hood = [(-16, 0), (-34, 8), (-40, 36), (-38, 84), (0, 90), (36, 84), (38, 36), (32, 8), (16, 0)]
    out.append(path(smooth_d(hood, k=0.7), fill=hoodie, **o))
    out.append(path("M-30 62 Q0 70 30 62 L30 76 Q0 84 -30 76 Z", fill=shade(hoodie, 0.15),
                    **_o(sw * 0.7)))
    out.append(path("M-14 2 Q0 16 14 2", fill=shade(hoodie, 0.2), **_o(sw * 0.8)))
    out.append(line(-4, 14, -6, 34, stroke=WHITE, stroke_width=sw * 0.8, stroke_linecap="round"))
    out.append(line(4, 14, 4, 36, stroke=WHITE, stroke_width=sw * 0.8, stroke_linecap="round"))
    out.append(path("M24 8 Q30 30 26 50", fill="none", stroke=INK, stroke_width=sw * 2.4,
                    stroke_linecap="round"))
    out.append(path("M24 8 Q30 30 26 50", fill="none", stroke=shade(SEA, 0.2), stroke_width=sw,
                    stroke_linecap="round"))
    # front arm holding a phone, eyes on the screen
    out.append(path("M-22 12 Q-40 30 -40 42", fill="none", stroke=INK, stroke_width=17 + sw * 2,
                    stroke_linecap="round"))
    out.append(path("M-22 12 Q-40 30 -40 42", fill="none", stroke=hoodie, stroke_width=17,
                    stroke_linecap="round"))
    out.append(rect(-54, 24, 14, 24, rx=3, fill=INK, transform=tr(0, 0, 0)))
    out.append(rect(-52, 27, 10, 16, rx=1, fill=SKY))
    out.append(circle(-42, 40, 8, fill="#FFD9B8", **_o(sw * 0.8)))
    return out


def student_leg(sw=4):
    return _leg("#5C7DB8", WHITE, sw, length=68, width=24, sock=SUN)


# Assembly of a passenger: joints in body coordinates (neck at the origin).
PASSENGERS = {
    1: {"name": "old lady", "head": lady_head, "body": lady_body, "leg": lady_leg,
        "head_at": (-2, -50), "hips": [(-12, 112), (12, 112)], "head_r": 40},
    2: {"name": "businessman", "head": biz_head, "body": biz_body, "leg": biz_leg,
        "head_at": (-2, -50), "hips": [(-12, 92), (12, 92)], "head_r": 40},
    3: {"name": "student", "head": student_head, "body": student_body, "leg": student_leg,
        "head_at": (-2, -50), "hips": [(-12, 86), (12, 86)], "head_r": 40},
}
