#!/usr/bin/env python3
"""The success and failure scenes taken apart for the skeletal runtime.

`files()` gives the part pictures (assets/Images/result/parts/), drawn like
scenes.success_scene() and scenes.fail_scene(); `skeletons()` gives the two skeletons
that put them back together and animate them ("animation", played once when the screen
shows). Run this file to write the pictures: python3 tools/art/result_rig.py
(tools/art/skeletons.py writes the skeletons).

Scene pixels: the 1080 x 1000 scene, y down. Skeleton units: y up, origin at the
scene's centre (540, 500), which is the pivot of the screens' "Scene" node.
"""

import math
import os
import random
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from svgkit import (Svg, INK, SEA, SKY, WHITE, SHADOW_OPACITY, tint, fmt, circle, ellipse, path, g,  # noqa: E402
                    round_star_d)
import characters as C  # noqa: E402
import level01_art as L  # noqa: E402
import scenes as S  # noqa: E402
import ui_art  # noqa: E402

K = 1.85          # the hero's scale in both scenes
SW = 8 / K        # outline width in figure units (8 px drawn)
CX, CY = 540, 500
DIR = "result/parts/"


def sk(p):
    """Scene pixels to skeleton units."""
    return round(p[0] - CX, 2), round(CY - p[1], 2)


# ================================================================ pictures
def hero_parts():
    j = C.ZA_JOINTS
    head_b = (-94, -120, 94, 76)
    head_joints = {"pivot": (0, 62), "centre": (0, 0)}
    return {
        "za_head_happy": L.Part("za_head_happy", C.za_head("happy", SW), head_b, K, head_joints),
        "za_head_sad": L.Part("za_head_sad", C.za_head("sad", SW), head_b, K, head_joints),
        "za_body": L.Part("za_body", C.za_body(SW), (-62, -6, 62, 124), K,
                          {"pivot": (0, 0), "head": (j["head"][0], j["head"][1] + 62),
                           "shoulder_l": j["arm_l"], "shoulder_r": j["arm_r"],
                           "hip_l": j["leg_l"], "hip_r": j["leg_r"]}),
        "za_arm": L.Part("za_arm", C.za_arm(SW), (-22, -16, 22, 114), K, {"pivot": (0, 0), "hand": (0, 96)}),
        "za_leg": L.Part("za_leg", C.za_leg(SW), (-24, -14, 48, 120), K, {"pivot": (0, 0), "foot": (10, 104)}),
    }


def centred(w, h, items_fn):
    s = Svg(w, h)
    s.add(items_fn(s, w / 2, h / 2))
    return s


RAYS = 16


RAYS_SIZE = 920
RAYS_COLOUR = "#ffffff38"  # white at 0.22


def rays():
    """The burst behind the hero as plain triangles (picture pixels, y down): drawn as
    shapes with smoothed edges, they cost a fill instead of a turned copy of a picture."""
    c = r = RAYS_SIZE / 2
    out = []
    for i in range(RAYS):
        a0 = math.radians(8 + i * 360 / RAYS)
        a1 = math.radians(8 + (i + 0.5) * 360 / RAYS)
        out.append([c, c, round(c + r * math.cos(a0), 2), round(c + r * math.sin(a0), 2),
                    round(c + r * math.cos(a1), 2), round(c + r * math.sin(a1), 2)])
    return out


# The three layers of confetti behind him, each 24 pieces over the scene, on a bone of its
# own so the layers turn and grow as before. The pieces are cut from one sheet picture, each
# drawn there at its own size and upright, and a layer draws its pieces as one graphic:
# three graphics for 72 pieces, one picture for all of them.
CONFETTI_SEEDS = {"a": 21, "b": 22, "c": 23}
CONFETTI_BOX = (40, 30, 1040, 900)
PIECE_SIZES = {"strip": (22, 14), "curl": (38, 20), "star": (26, 26)}
SHEET_WIDTH = 320
SHEET_GAP = 4  # clear pixels between pieces, so a smoothed or rounded copy takes nothing of a neighbour


def confetti_layer(n):
    return S.confetti_pieces(random.Random(CONFETTI_SEEDS[n]), 24, CONFETTI_BOX)


def piece_size(kind, v):
    """A piece's picture size; a dot's follows its radius (20 pixels for a radius of 8)."""
    if kind == "dot":
        side = math.ceil(2.5 * v)
        return side, side
    return PIECE_SIZES[kind]


def confetti_sheet():
    """The sheet of every layer's pieces, shelf by shelf: (svg, {(layer, k): (x, y, w, h)})."""
    cells, x, y, shelf = {}, SHEET_GAP, SHEET_GAP, 0
    for n in CONFETTI_SEEDS:
        for k, (kind, col, _, _, v) in enumerate(confetti_layer(n)):
            w, h = piece_size(kind, v)
            if x + w + SHEET_GAP > SHEET_WIDTH:
                x, y, shelf = SHEET_GAP, y + shelf + SHEET_GAP, 0
            cells[(n, k)] = (x, y, w, h)
            x += w + SHEET_GAP
            shelf = max(shelf, h)
    s = Svg(SHEET_WIDTH, y + shelf + SHEET_GAP)
    for n in CONFETTI_SEEDS:
        for k, (kind, col, _, _, v) in enumerate(confetti_layer(n)):
            cx, cy, w, h = cells[(n, k)]
            s.add(S.confetti_piece(kind, col, cx + w / 2, cy + h / 2, 0, v if kind == "dot" else 8))
    return s, cells


def coin():
    return centred(100, 100, lambda s, cx, cy: ui_art.coin(s, cx, cy - 2, 44, stroke=6))


def star():
    return centred(116, 116, lambda s, cx, cy: ui_art.star_shape(s, cx, cy - 2, 48))


def sparkle():
    return centred(64, 64, lambda s, cx, cy: [path(round_star_d(cx, cy, 26, 9, 4, -90, 0.1), fill=WHITE, stroke=INK,
                                                   stroke_width=4, stroke_linejoin="round")])


def floor_shadow(w, h):
    return centred(w, h, lambda s, cx, cy: [ellipse(cx, cy, w / 2 - 2, h / 2 - 2, fill=INK, fill_opacity=0.16)])


def puddle():
    def items(s, cx, cy):
        return [ellipse(cx, cy, 320, 46, fill=tint(SEA, 0.35)), ellipse(cx, cy - 6, 250, 30, fill=tint(SKY, 0.4)),
                ellipse(cx - 80, cy - 12, 60, 8, fill=WHITE, fill_opacity=0.6),
                ellipse(cx, cy, 200, 30, fill=INK, fill_opacity=SHADOW_OPACITY)]
    return centred(660, 100, items)


CLOUD_D = ("M370 190 Q320 190 322 150 Q324 110 370 108 Q380 50 450 56 Q490 10 560 30 Q630 14 660 70 "
           "Q730 66 740 126 Q770 180 720 196 Z")
CLOUD_BOX = (300, 0, 780, 230)   # scene pixels the cloud picture covers


def cloud():
    x0, y0, x1, y1 = CLOUD_BOX
    s = Svg(x1 - x0, y1 - y0)
    items = [path(CLOUD_D, fill=INK, fill_opacity=SHADOW_OPACITY, transform="translate(0 12)")]
    cf = s.lin(0, 20, 0, 200, [(0, "#B7BCD0"), (1, "#8E95AE")])
    items.append(path(CLOUD_D, fill=cf, stroke=INK, stroke_width=8, stroke_linejoin="round"))
    items.append(path("M400 96 Q420 70 452 74", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round",
                      stroke_opacity=0.45))
    for ex in (490, 590):
        items.append(path("M%s 130 q12 10 24 0" % fmt(ex - 12), fill="none", stroke=INK, stroke_width=6,
                          stroke_linecap="round"))
    items.append(path("M520 166 q20 -12 40 0", fill="none", stroke=INK, stroke_width=6, stroke_linecap="round"))
    # the gradient is given in scene pixels too, so the group moves both together
    s.add(g(items, transform="translate(%s %s)" % (fmt(-x0), fmt(-y0))))
    return s


def raindrop():
    return centred(24, 40, lambda s, cx, cy: S.raindrop(cx, cy + 4, 1.0))


def squiggle():
    return centred(52, 24, lambda s, cx, cy: [path("M%s %s q10 -14 20 0 t20 0" % (fmt(cx - 20), fmt(cy + 4)),
                                                   fill="none", stroke=INK, stroke_width=5, stroke_linecap="round",
                                                   stroke_opacity=0.4)])


def files():
    out = {DIR + name + ".svg": part.svg() for name, part in hero_parts().items()}
    out.update({
        DIR + "coin.svg": coin(),
        DIR + "star.svg": star(),
        DIR + "sparkle.svg": sparkle(),
        DIR + "shadow.svg": floor_shadow(440, 60),
        DIR + "puddle.svg": puddle(),
        DIR + "cloud.svg": cloud(),
        DIR + "raindrop.svg": raindrop(),
        DIR + "squiggle.svg": squiggle(),
    })
    out[DIR + "confetti_sheet.svg"] = confetti_sheet()[0]
    return out


# ================================================================ skeletons
def _keys(kind, pts):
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


def _repeat(t0, t1, period, values, curve="inOutSine"):
    """Keys cycling through `values` every `period` seconds from t0 until t1."""
    pts, i, t = [], 0, t0
    step = period / len(values)
    while t <= t1 + 1e-6:
        v = values[i % len(values)]
        pts.append((t,) + (tuple(v) if isinstance(v, (tuple, list)) else (v,)) + (curve,))
        t += step
        i += 1
    return pts


def _turn_folded(t0, t1, total, step):
    """Rotate keys turning a pattern that looks the same every `step` degrees by `total`
    degrees at an even speed from t0 to t1, its angle kept within half a step of upright:
    it jumps back a whole step, which shows nothing, wherever it would pass that. A
    picture turned by a few degrees costs the software renderer far less than one turned
    by up to 45: the turned copy is as large as its turned bounding box."""
    speed = total / (t1 - t0)
    half, eps = step / 2, 0.001
    pts = [(t0, 0)]
    k = 0
    while True:
        edge = math.copysign(half + k * step, total)  # the angle where it jumps
        if abs(edge) >= abs(total) - 1e-9:
            break
        t = t0 + edge / speed
        folded = edge - math.copysign(k * step, total)
        pts += [(t, folded, "stepped"), (t + eps, -folded + speed * eps)]
        k += 1
    pts.append((t1, total - math.copysign(k * step, total)))
    return pts


class Rig:
    """Collects bones, slots and attachments of one skeleton."""

    def __init__(self, name):
        self.name = name
        self.bones = [{"name": "root"}]
        self.slots = []
        self.atts = {}
        self.anim = {"bones": {}, "slots": {}}

    def bone(self, name, parent="root", x=0.0, y=0.0, rotation=0.0, scale=1.0):
        b = {"name": name, "parent": parent}
        for k, v, d in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", scale, 1),
                        ("scaleY", scale, 1)):
            if abs(v - d) > 1e-9:
                b[k] = round(v, 2)
        self.bones.append(b)

    def slot(self, name, bone, picture, size, pivot, mirror=False, attachment=None):
        att = attachment or picture.split(".")[0]
        self.slots.append({"name": name, "bone": bone, "attachment": att})
        a = {"picture": picture, "size": list(size), "pivot": [round(pivot[0], 1), round(pivot[1], 1)]}
        if mirror:
            a["scaleX"] = -1
        self.atts.setdefault(name, {})[att] = a

    def shape_slot(self, name, bone, triangles, colour, size, pivot):
        """A slot showing plain-colour triangles (picture pixels, y down) instead of a picture."""
        self.slots.append({"name": name, "bone": bone, "attachment": name})
        self.atts.setdefault(name, {})[name] = {"triangles": triangles, "color": colour, "size": list(size),
                                                "pivot": list(pivot)}

    def pieces_slot(self, name, bone, picture, size, pieces):
        """A slot drawing pieces of one picture, each [x, y, turn, left, top, width, height]:
        its centre on the bone (y up), and its rectangle in the picture (pixels, y down)."""
        self.slots.append({"name": name, "bone": bone, "attachment": name})
        self.atts.setdefault(name, {})[name] = {"picture": picture, "size": list(size),
                                                "pivot": [size[0] / 2, size[1] / 2], "pieces": pieces}

    def key(self, bone, kind, *pts):
        self.anim["bones"].setdefault(bone, {})[kind] = _keys(kind, pts)

    def colour(self, slot, *pts):
        self.anim["slots"].setdefault(slot, {})["color"] = _keys("color", pts)

    def skeleton(self, duration):
        anim = {"duration": duration, "bones": self.anim["bones"]}
        if self.anim["slots"]:
            anim["slots"] = self.anim["slots"]
        return {"skeleton": {"name": self.name, "images": "Images/" + DIR}, "bones": self.bones, "slots": self.slots,
                "attachments": self.atts, "animations": {"animation": anim}}


def _hero(rig, neck, pose, head):
    """Vazurur's bones and slots, neck at `neck` (scene pixels), in a pose of za_figure."""
    parts = hero_parts()
    body = parts["za_body"]
    bp = body.joints["pivot"]

    def joint(name):
        x, y = body.joints[name]
        return round(x - bp[0], 2), round(bp[1] - y, 2)
    nx, ny = sk(neck)
    rig.bone("hero", "root", nx, ny)
    rig.bone("body", "hero", rotation=-pose["body"])
    hx, hy = joint("head")
    rig.bone("head", "body", hx, hy - pose.get("drop", 0) * K, -pose["head"])
    for b, j in (("arm_l", "shoulder_l"), ("arm_r", "shoulder_r"), ("leg_l", "hip_l"), ("leg_r", "hip_r")):
        x, y = joint(j)
        rig.bone(b, "body", x, y, -pose[b])

    def part_slot(name, bone, part, mirror=False):
        p = parts[part]
        rig.slot(name, bone, part + ".svg", (p.w, p.h), p.joints["pivot"], mirror, attachment=part)
    part_slot("leg_l", "leg_l", "za_leg", mirror=True)
    part_slot("leg_r", "leg_r", "za_leg")
    if pose["arms_back"]:
        part_slot("arm_l", "arm_l", "za_arm")
        part_slot("arm_r", "arm_r", "za_arm", mirror=True)
        part_slot("body", "body", "za_body")
    else:
        part_slot("body", "body", "za_body")
        part_slot("arm_l", "arm_l", "za_arm")
        part_slot("arm_r", "arm_r", "za_arm", mirror=True)
    part_slot("head", "head", head)


CHEER = {"body": 0, "head": 4, "arm_l": 128, "arm_r": -128, "leg_l": 14, "leg_r": -14, "arms_back": True}
SLUMP = {"body": 2, "head": 12, "arm_l": 3, "arm_r": -3, "leg_l": 6, "leg_r": -6, "drop": 16, "arms_back": False}
SUCCESS_LENGTH = 8.0
FAIL_LENGTH = 12.0


def success():
    r = Rig("result_success")
    r.bone("rays", "root", *sk((540, 470)))
    for n in "abc":
        r.bone("confetti_" + n, "root", *sk((540, 470)))
    r.bone("shadow", "root", *sk((540, 940)))
    r.shape_slot("rays", "rays", rays(), RAYS_COLOUR, (RAYS_SIZE, RAYS_SIZE), (RAYS_SIZE / 2, RAYS_SIZE / 2))
    sheet, cells = confetti_sheet()
    for n in "abc":
        pieces = []
        for k, (kind, col, x, y, v) in enumerate(confetti_layer(n)):
            cx, cy, w, h = cells[(n, k)]
            pieces.append([round(x - 540, 2), round(470 - y, 2), 0 if kind == "dot" else -v, cx, cy, w, h])
        r.pieces_slot("confetti_" + n, "confetti_" + n, "confetti_sheet.svg", (sheet.w, sheet.h), pieces)
    r.slot("shadow", "shadow", "shadow.svg", (440, 60), (220, 30))
    _hero(r, (540, 470), CHEER, "za_head_happy")
    props = [("coin1", "coin", (200, 300), 1.0), ("star1", "star", (880, 260), 1.0), ("coin2", "coin", (150, 640), 0.77),
             ("coin3", "coin", (930, 620), 0.86), ("sparkle1", "sparkle", (330, 140), 1.0),
             ("sparkle2", "sparkle", (760, 120), 0.8)]
    for name, pic, at, scale in props:
        r.bone(name, "root", *sk(at), scale=scale)
        size = {"coin": (100, 100), "star": (116, 116), "sparkle": (64, 64)}[pic]
        r.slot(name, name, pic + ".svg", size, (size[0] / 2, size[1] / 2))
    end = SUCCESS_LENGTH

    # the burst behind him: rays open out and keep turning slowly, confetti flies out
    r.key("rays", "scale", (0, 0.2, 0.2, "outBack"), (0.5, 1, 1))
    r.key("rays", "rotate", *_turn_folded(0, end, -45, 360 / RAYS))
    r.colour("rays", (0, "#ffffff00"), (0.3, "#ffffffff"))
    for i, n in enumerate("abc"):
        t = 0.15 + 0.12 * i
        r.key("confetti_" + n, "scale", (t, 0.25, 0.25, "outQuad"), (t + 0.6, 1, 1), (end, 1.04 + 0.03 * i, 1.04 + 0.03 * i))
        r.key("confetti_" + n, "translate", (t + 0.6, 0, 0), (end, (-1) ** i * 14, -70 - 20 * i))
        r.key("confetti_" + n, "rotate", *_repeat(t + 0.6, end, 3.0 + i, [0, 2.5, 0, -2.5]))
        r.colour("confetti_" + n, (0, "#ffffff00", "stepped"), (t, "#ffffff00"), (t + 0.2, "#ffffffff"))

    # the hero pops up, jumps for joy twice, then bounces on his toes and waves
    r.key("hero", "scale", (0, 0, 0, "outBack"), (0.3, 1.12, 0.9, "inOutSine"), (0.45, 0.95, 1.06, "inOutSine"),
          (0.55, 1, 1), (1.0, 1, 1, "outQuad"), (1.05, 1.1, 0.9, "outQuad"), (1.2, 1, 1), (1.75, 1, 1, "outQuad"),
          (1.8, 1.06, 0.94, "outQuad"), (1.95, 1, 1))
    hop = [(0, 0, 0), (0.55, 0, 0, "outQuad"), (0.8, 0, 80, "inQuad"), (1.05, 0, 0), (1.25, 0, 0, "outQuad"),
           (1.5, 0, 44, "inQuad"), (1.8, 0, 0)]
    t = 2.2
    while t + 0.8 <= end:
        hop += [(t, 0, 0, "outQuad"), (t + 0.3, 0, 14, "inQuad"), (t + 0.6, 0, 0)]
        t += 1.2
    r.key("hero", "translate", *hop)
    r.key("body", "rotate", *_repeat(2.0, end, 2.4, [0, 3, 0, -3]))
    r.key("arm_l", "rotate", (0, 40, "outBack"), (0.5, 0, "inOutSine"), *_repeat(0.9, end, 0.6, [8, -10]))
    r.key("arm_r", "rotate", (0, -40, "outBack"), (0.5, 0, "inOutSine"), *_repeat(0.9, end, 0.6, [-10, 8]))
    r.key("leg_l", "rotate", (0.55, 0, "outQuad"), (0.8, -10, "inQuad"), (1.05, 0), (1.5, -6, "inQuad"), (1.8, 0))
    r.key("leg_r", "rotate", (0.55, 0, "outQuad"), (0.8, 10, "inQuad"), (1.05, 0), (1.5, 6, "inQuad"), (1.8, 0))
    r.key("head", "rotate", (0, 0), *_repeat(0.6, end, 1.2, [0, 5, 0, -5]))
    r.key("shadow", "scale", (0, 0, 0, "outBack"), (0.3, 1, 1), (0.55, 1, 1, "outQuad"), (0.8, 0.7, 0.8, "inQuad"),
          (1.05, 1, 1), (1.25, 1, 1, "outQuad"), (1.5, 0.82, 0.9, "inQuad"), (1.8, 1, 1))

    # coins and the star pop in one after another, then turn over now and then
    for i, (name, pic, at, scale) in enumerate(props):
        t = 0.35 + 0.13 * i
        if pic == "sparkle":
            r.key(name, "scale", (0, 0, 0, "stepped"), (t, 0, 0, "outBack"), *_repeat(t + 0.3, end, 1.1 + 0.3 * i,
                                                                             [(1, 1), (0.5, 0.5)]))
            r.key(name, "rotate", (t, 0), (end, 90 if i % 2 else -90))
            continue
        r.key(name, "scale", (0, 0, 0, "stepped"), (t, 0, 0, "outBack"), (t + 0.35, 1, 1),
              *[p for k in range(int((end - t - 1.5) / 2.5)) for p in
                ((t + 1.5 + 2.5 * k, 1, 1, "inOutSine"), (t + 1.8 + 2.5 * k, -1, 1, "inOutSine"),
                 (t + 2.1 + 2.5 * k, 1, 1))])
        r.key(name, "translate", (t + 0.35, 0, 0), *_repeat(t + 0.35, end, 1.8 + 0.2 * i, [(0, 0), (0, 10)]))
        if pic == "star":
            r.key(name, "rotate", (t, -30, "outBack"), (t + 0.4, 0), *_repeat(t + 0.4, end, 1.6, [0, 8, 0, -8]))
    return r.skeleton(end)


def fail():
    r = Rig("result_fail")
    r.bone("puddle", "root", *sk((540, 930)))
    r.bone("shadow", "root", *sk((540, 930)))
    r.slot("puddle", "puddle", "puddle.svg", (660, 100), (330, 50))
    r.slot("shadow", "shadow", "shadow.svg", (440, 60), (220, 30))
    rnd = random.Random(31)
    drops = []
    for i in range(16):
        x = 370 + (i * 53) % 350 + rnd.randint(-10, 10)
        top = 205 + rnd.randint(-6, 6)
        # drops that pass his head stop there, the rest fall to the puddle
        bottom = 250 if 450 <= x <= 630 else 880 - rnd.randint(0, 40)
        drops.append((i, x, top, bottom))
        r.bone("drop%d" % i, "root", *sk((x, top)))
        r.slot("drop%d" % i, "drop%d" % i, "raindrop.svg", (24, 40), (12, 20))
    _hero(r, (540, 520), SLUMP, "za_head_sad")
    x0, y0, x1, y1 = CLOUD_BOX
    r.bone("cloud", "root", *sk(((x0 + x1) / 2, (y0 + y1) / 2)))
    r.slot("cloud", "cloud", "cloud.svg", (x1 - x0, y1 - y0), ((x1 - x0) / 2, (y1 - y0) / 2))
    for name, at in (("gloom1", (300, 520)), ("gloom2", (790, 470))):
        r.bone(name, "root", *sk(at))
        r.slot(name, name, "squiggle.svg", (52, 24), (26, 12))
    end = FAIL_LENGTH

    # the cloud drifts in over his head and hangs there, sagging now and then
    r.key("cloud", "translate", (0, 0, 260, "outBack"), (0.7, 0, 0), *_repeat(0.7, end, 2.6, [(0, 0), (0, -8)]))
    r.key("cloud", "scale", (0, 0.9, 0.9, "outBack"), (0.7, 1, 1), *_repeat(0.7, end, 2.6, [(1, 1), (1.03, 0.97)]))
    r.key("cloud", "rotate", *_repeat(0.7, end, 5.2, [0, 1.5, 0, -1.5]))
    # rain from the cloud once it is there: each drop falls, splashes and starts again
    period, fall = 0.8, 0.68
    for i, x, top, bottom in drops:
        name = "drop%d" % i
        t0 = 0.6 + (i * 0.37) % period
        moves, fades, sizes = [(0, 0, 0, "stepped")], [(0, "#ffffff00", "stepped")], []
        t = t0
        while t + period <= end:
            moves += [(t, 0, 0, "inQuad"), (t + fall, 0, -(bottom - top), "stepped")]
            fades += [(t, "#ffffff00"), (t + 0.06, "#ffffffff", "stepped"), (t + fall, "#ffffff00", "stepped")]
            sizes += [(t, 1, 1, "stepped"), (t + fall - 0.06, 1, 1), (t + fall, 1.6, 0.4, "stepped")]
            t += period
        r.key(name, "translate", *moves)
        r.key(name, "scale", *sizes)
        r.colour(name, *fades)

    # he sags into a slump, then sighs: shoulders up, and down again, the head hanging
    r.key("hero", "translate", (0, 0, 30, "outQuad"), (0.45, 0, -8, "inOutSine"), (0.7, 0, 0),
          *[p for k in range(int((end - 1.5) / 3.2)) for p in
            ((1.5 + 3.2 * k, 0, 0, "inOutSine"), (2.3 + 3.2 * k, 0, 8, "inOutSine"), (3.5 + 3.2 * k, 0, -2, "inOutSine"),
             (4.0 + 3.2 * k, 0, 0))])
    r.key("hero", "scale", (0, 1, 1.08, "outQuad"), (0.45, 1.04, 0.93, "inOutSine"), (0.7, 1, 1))
    r.key("head", "rotate", (0, 14, "inOutSine"), (0.7, -4, "inOutSine"), (1.2, 0),
          *_repeat(2.4, end, 3.2, [0, -6, 0, 0]))
    for arm, sign in (("arm_l", 1), ("arm_r", -1)):
        r.key(arm, "rotate", (0, sign * 20, "outQuad"), (0.7, 0),
              *[p for k in range(int((end - 1.5) / 3.2)) for p in
                ((1.5 + 3.2 * k, 0, "inOutSine"), (2.3 + 3.2 * k, sign * 6, "inOutSine"), (3.5 + 3.2 * k, 0))])
    r.key("puddle", "scale", (0, 0.6, 0.8, "outQuad"), (0.6, 1, 1), *_repeat(0.6, end, 1.6, [(1, 1), (1.04, 1.02)]))
    for i, name in enumerate(("gloom1", "gloom2")):
        r.key(name, "translate", *_repeat(0.3 * i, end, 2.0, [(0, 0), (6, 4), (0, 0), (-6, -4)]))
        r.key(name, "rotate", *_repeat(0.3 * i, end, 1.4, [0, 12, 0, -12]))
        r.colour(name, (0, "#ffffff00"), (0.8 + 0.3 * i, "#ffffffff"))
    return r.skeleton(end)


def skeletons():
    return {"result_success": success(), "result_fail": fail()}


def main():
    import make_art
    items = files()
    for rel in sorted(items):
        make_art.write(rel, items[rel])
    print("wrote %d pictures under assets/Images/%s" % (len(items), DIR))
    return 0


if __name__ == "__main__":
    sys.exit(main())
