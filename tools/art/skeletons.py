#!/usr/bin/env python3
"""Writes the skeletal animations as assets/Spine/<name>.skel.json.

Run from anywhere: python3 tools/art/skeletons.py
The rigs come from assets/Images/level01/rig_notes.json (part sizes, pivots, joints and
Vazurur's two poses) and from result_rig.py (the result scenes), so bones sit where the
pictures were drawn to join. Skeleton space is canvas units with y up and angles counter-
clockwise; the notes use picture pixels with y down and angles clockwise, hence the sign
flips below. The output depends only on this code and the notes.
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "assets", "Spine")
NOTES = os.path.join(ROOT, "assets", "Images", "level01", "rig_notes.json")

import result_rig  # noqa: E402
import level02_art  # noqa: E402


def r2(v):
    return round(v + 0.0, 2)


def down_to_up(off):
    """A joint offset in picture pixels (y down) as a bone position (y up)."""
    return r2(off[0]), r2(-off[1])


def bone(name, parent=None, x=0.0, y=0.0, rotation=0.0, sx=1.0, sy=1.0):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    for k, v, d in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", sx, 1), ("scaleY", sy, 1)):
        if abs(v - d) > 1e-9:
            b[k] = r2(v)
    return b


def picture(file, part=None, mirror=False, size=None, pivot=None, x=0.0, y=0.0, rotation=0.0):
    a = {"picture": file}
    if part:
        a["size"] = part["size"]
        a["pivot"] = part["pivot"]
    if size:
        a["size"] = size
    if pivot:
        a["pivot"] = pivot
    for k, v in (("x", x), ("y", y), ("rotation", rotation)):
        if abs(v) > 1e-9:
            a[k] = r2(v)
    if mirror:
        a["scaleX"] = -1
    return a


def keys(kind, *pts, curve=None):
    """Keys of one timeline: rotate takes (t, angle[, curve]), translate/scale (t, x, y[, curve])."""
    out = []
    for p in pts:
        k = {"time": r2(p[0])}
        if kind == "rotate":
            k["angle"] = r2(p[1])
            c = p[2] if len(p) > 2 else curve
        else:
            k["x"], k["y"] = r2(p[1]), r2(p[2])
            c = p[3] if len(p) > 3 else curve
        if c and c != "linear":
            k["curve"] = c
        out.append(k)
    return out


def colour_keys(*pts, curve=None):
    out = []
    for p in pts:
        k = {"time": r2(p[0]), "color": p[1]}
        c = p[2] if len(p) > 2 else curve
        if c and c != "linear":
            k["curve"] = c
        out.append(k)
    return out


def cycle(t0, period, values, curve="inOutSine"):
    """Keys repeating `values` evenly over one period, back to the first at the end."""
    n = len(values)
    pts = []
    for i in range(n + 1):
        v = values[i % n]
        t = t0 + period * i / n
        pts.append((t,) + (tuple(v) if isinstance(v, (tuple, list)) else (v,)) + (curve,))
    return pts


# ================================================================ Vazurur in the carriage
# Skeleton origin: on the passengers' walking line, below his neck when asleep, so the
# level places him with one point (carriage x 560 on the walking line).
def vazurur(notes):
    za = notes["vazurur"]
    parts = za["parts"]
    walk_y = notes["scene"]["walking_line_y"]
    ox, oy = 560.0, float(walk_y)
    asleep = za["poses"]["asleep"]
    awake = za["poses"]["awake"]

    def at(p):
        return r2(p[0] - ox), r2(oy - p[1])

    body_at = at(asleep["body"]["pivot_at"])
    offsets = {b["bone"]: b["offset"] for b in za["bones"] if b.get("parent")}
    # Local rotations, counter-clockwise: the asleep pose is the setup pose.
    lr = {b: -asleep[b]["local_rotation"] for b in ("head", "arm_l", "arm_r", "leg_l", "leg_r")}
    bones = [
        bone("root"),
        bone("shadow", "root", 18, 88),
        bone("body", "root", body_at[0], body_at[1], -asleep["body"]["rotation"]),
    ]
    for b in ("head", "arm_l", "arm_r", "leg_l", "leg_r"):
        x, y = down_to_up(offsets[b])
        bones.append(bone(b, "body", x, y, lr[b]))
    zx, zy = at((asleep["head"]["pivot_at"][0] + 40, asleep["head"]["pivot_at"][1] - 150))
    bones.append(bone("zzz", "root", zx, zy))

    mirror = {b: asleep[b]["mirror"] for b in asleep if b != "note"}
    slots = []
    atts = {}

    def slot(name, bone_name, att_name, att):
        slots.append({"name": name, "bone": bone_name, "attachment": att_name})
        atts.setdefault(name, {})[att_name] = att

    slot("shadow", "shadow", "shadow", picture("shadow.svg", notes["shadow"], size=[240, 50], pivot=[120, 25]))
    for b in za["draw_order"]:
        part = {"head": "za_head", "arm_l": "za_arm", "arm_r": "za_arm", "leg_l": "za_leg",
                "leg_r": "za_leg", "body": "za_body"}[b]
        slot(b, b, part, picture(part + ".svg", parts[part], mirror.get(b, False)))
    atts["head"]["za_head_awake"] = picture("za_head_awake.svg", parts["za_head_awake"])
    slot("zzz", "zzz", "zzz", picture("zzz.svg", size=za["zzz"]["size"], pivot=za["zzz"]["pivot"]))

    # ---- map1lanidle: asleep on the floor, breathing with the snore (3 s, like its sound):
    # the snore draws in from 0.1 s to 1.3 s, the breath goes out from 1.6 s.
    idle = {
        "duration": 3.0,
        "bones": {
            "body": {
                "rotate": keys("rotate", (0, 0, "inOutSine"), (1.3, 2.5, "inOutSine"), (1.6, 2.5, "inOutSine"),
                               (3.0, 0)),
                "scale": keys("scale", (0, 1, 1, "inOutSine"), (1.3, 1.04, 1.05, "inOutSine"),
                              (1.6, 1.04, 1.05, "inOutSine"), (3.0, 1, 1)),
            },
            "head": {
                "rotate": keys("rotate", (0, 0, "inOutSine"), (1.3, 7, "inOutSine"), (1.7, 6, "inOutSine"),
                               (2.6, -3, "inOutSine"), (3.0, 0)),
                "translate": keys("translate", (0, 0, 0, "inOutSine"), (1.3, 0, 3, "inOutSine"),
                                  (3.0, 0, 0)),
            },
            "arm_l": {"rotate": keys("rotate", (0, 0, "inOutSine"), (1.3, -5, "inOutSine"), (3.0, 0))},
            "arm_r": {"rotate": keys("rotate", (0, 0, "inOutSine"), (1.3, 4, "inOutSine"), (3.0, 0))},
            # a lazy twitch of the foot while he dreams
            "leg_r": {"rotate": keys("rotate", (0, 0), (2.0, 0, "outQuad"), (2.15, 6, "inOutSine"),
                                     (2.4, 0))},
            "zzz": {
                "scale": keys("scale", (0, 0.6, 0.6, "outBack"), (0.5, 0.9, 0.9), (1.6, 1.0, 1.0, "outBack"),
                              (2.0, 1.15, 1.15, "inOutSine"), (3.0, 0.6, 0.6)),
                "translate": keys("translate", (0, -6, -14, "inOutSine"), (2.0, 4, 10, "inOutSine"),
                                  (3.0, 10, 22)),
                "rotate": keys("rotate", (0, 4, "inOutSine"), (1.5, -4, "inOutSine"), (3.0, 4)),
            },
            "shadow": {"scale": keys("scale", (0, 1, 1, "inOutSine"), (1.3, 1.03, 1.0, "inOutSine"), (3.0, 1, 1))},
        },
        "slots": {"zzz": {"color": colour_keys((0, "#ffffff00"), (0.4, "#ffffffff"), (2.4, "#ffffffff"),
                                              (3.0, "#ffffff00"))}},
    }

    # ---- map1lanbeida: startled awake. A jolt, a jump to his feet with arms flung out and
    # the legs together (the walking line is free from 0.3 s), then a wobble; holds there.
    bt = awake["body"]["pivot_at"]
    rise = r2(asleep["body"]["pivot_at"][1] - bt[1])     # how far the neck goes up
    d_body = r2(-awake["body"]["rotation"] - (-asleep["body"]["rotation"]))
    d = {b: r2(-awake[b]["local_rotation"] - lr[b]) for b in ("head", "arm_l", "arm_r", "leg_l", "leg_r")}
    beida = {
        "duration": 1.0,
        "bones": {
            "body": {
                "translate": keys("translate", (0, 0, 0, "outQuad"), (0.08, 0, 14, "inQuad"), (0.12, 0, 8, "outQuad"),
                                  (0.3, 0, rise + 26, "inOutSine"), (0.45, 0, rise - 6, "outQuad"),
                                  (0.6, 0, rise)),
                "rotate": keys("rotate", (0, 0, "outQuad"), (0.08, 4), (0.12, -4, "outQuad"),
                               (0.3, d_body - 6, "inOutSine"), (0.5, d_body + 4, "inOutSine"),
                               (0.7, d_body - 2, "inOutSine"), (0.85, d_body)),
                "scale": keys("scale", (0, 1, 1, "outQuad"), (0.1, 1.06, 0.92, "outQuad"), (0.3, 0.96, 1.06, "inOutSine"),
                              (0.45, 1.04, 0.96, "inOutSine"), (0.6, 1, 1)),
            },
            "head": {
                "rotate": keys("rotate", (0, 0, "outQuad"), (0.1, 6, "outQuad"), (0.3, d["head"] - 10, "inOutSine"),
                               (0.55, d["head"] + 6, "inOutSine"), (0.8, d["head"])),
                "translate": keys("translate", (0, 0, 0, "outQuad"), (0.1, 0, 12, "outBack"), (0.35, 0, 0)),
            },
            "arm_l": {"rotate": keys("rotate", (0, 0, "outQuad"), (0.12, -20, "outBack"), (0.35, d["arm_l"] - 12, "inOutSine"),
                                     (0.55, d["arm_l"] + 8, "inOutSine"), (0.75, d["arm_l"] - 4, "inOutSine"),
                                     (0.9, d["arm_l"]))},
            "arm_r": {"rotate": keys("rotate", (0, 0, "outQuad"), (0.12, 20, "outBack"), (0.35, d["arm_r"] + 12, "inOutSine"),
                                     (0.55, d["arm_r"] - 8, "inOutSine"), (0.75, d["arm_r"] + 4, "inOutSine"),
                                     (0.9, d["arm_r"]))},
            "leg_l": {"rotate": keys("rotate", (0, 0, "outQuad"), (0.25, d["leg_l"] + 6, "inOutSine"), (0.45, d["leg_l"]))},
            "leg_r": {"rotate": keys("rotate", (0, 0, "outQuad"), (0.25, d["leg_r"] - 6, "inOutSine"), (0.45, d["leg_r"]))},
            "shadow": {"scale": keys("scale", (0, 1, 1, "outQuad"), (0.3, 0.55, 0.8, "inOutSine"), (0.6, 0.75, 0.9))},
            "zzz": {"scale": keys("scale", (0, 1, 1, "inQuad"), (0.12, 1.3, 1.3), (0.13, 0, 0))},
        },
        "slots": {
            "head": {"attachment": [{"time": 0, "name": "za_head_awake"}]},
            "zzz": {"color": colour_keys((0, "#ffffffff", "inQuad"), (0.12, "#ffffff00"))},
        },
    }
    return {
        "skeleton": {"name": "za_carriage", "images": "Images/level01/"},
        "defaultMix": 0,
        "bones": bones,
        "slots": slots,
        "attachments": atts,
        "animations": {"map1lanidle": idle, "map1lanbeida": beida},
    }


# ================================================================ passengers
# Skeleton origin: on the floor between the feet. They face left and walk to -x.
STEP = {1: 0.5, 2: 0.6, 3: 0.6}  # seconds a step takes; the walking sounds step this fast
SWING = 22.0                     # degrees each leg swings forward and back


def leg_length(part):
    (px, py), (fx, fy) = part["pivot"], part["joints"]["foot"]
    return math.hypot(fx - px, fy - py)


def passenger_metrics(notes, n):
    p = notes["passengers"]["passenger%d" % n]
    leg = p["parts"]["passenger%d_leg" % n]
    length = leg_length(leg)
    stride = 2 * length * math.sin(math.radians(SWING))
    return {"leg": length, "speed": stride / STEP[n], "cycle": 2 * STEP[n], "height": p["height"],
            "neck": p["neck_above_feet"]}


def passenger(notes, n):
    p = notes["passengers"]["passenger%d" % n]
    parts = p["parts"]
    m = passenger_metrics(notes, n)
    neck, L, T = m["neck"], m["leg"], m["cycle"]
    centre = round(neck * 0.72, 1)   # the tumble turns about the middle of the figure
    offsets = {b["bone"]: b["offset"] for b in p["bones"] if b.get("parent")}
    bones = [bone("root"), bone("shadow", "root"), bone("spin", "root", 0, centre),
             bone("body", "spin", 0, neck - centre)]
    for b in ("head", "leg_back", "leg_front"):
        x, y = down_to_up(offsets[b])
        bones.append(bone(b, "body", x, y))
    # Where the head comes to rest after the fall, for the stars circling over it.
    land = trip_landing(notes, n, centre)
    # the stars hang on the root, which the fall carries 132 to the left
    bones.append(bone("stars", "root", land[0] + 132, land[1]))
    slots, atts = [], {}

    def slot(name, bone_name, att_name, att):
        slots.append({"name": name, "bone": bone_name, "attachment": att_name})
        atts.setdefault(name, {})[att_name] = att

    slot("shadow", "shadow", "shadow", picture("shadow.svg", notes["shadow"]))
    for b in p["draw_order"]:
        kind = "leg" if b.startswith("leg") else b
        name = "passenger%d_%s" % (n, kind)
        slot(b, b, name, picture(name + ".svg", parts[name]))
    slots.append({"name": "stars", "bone": "stars"})
    atts["stars"] = {"trip_star": picture("trip_star.svg")}

    # ---- map1walk: heel strikes at 0 and T/2 with the legs spread; the hips ride lowest
    # then and highest as the legs pass, by exactly what keeps the feet on the floor.
    dip = L * (1 - math.cos(math.radians(SWING)))
    h = T / 2
    walk = {
        "duration": T,
        "bones": {
            "leg_front": {"rotate": keys("rotate", (0, -SWING), (h, SWING), (T, -SWING)),
                          # the swinging leg draws up a little so the foot clears the floor
                          "scale": keys("scale", (h, 1, 1, "inOutSine"), (h * 1.5, 1, 0.9, "inOutSine"), (T, 1, 1))},
            "leg_back": {"rotate": keys("rotate", (0, SWING), (h, -SWING), (T, SWING)),
                         "scale": keys("scale", (0, 1, 1, "inOutSine"), (h * 0.5, 1, 0.9, "inOutSine"), (h, 1, 1))},
            "spin": {"translate": keys("translate", *cycle(0, T, [(0, -dip), (0, 1.5), (0, -dip), (0, 1.5)], "inOutSine")),
                     # leaning into the walk, a little more on each push-off
                     "rotate": keys("rotate", *cycle(0, T, [3, 1.5, 3, 1.5], "inOutSine"))},
            # a small nod at each heel strike
            "head": {"rotate": keys("rotate", *cycle(0, T, [1.5, -1.5, 1.5, -1.5], "inOutSine"))},
            "shadow": {"scale": keys("scale", *cycle(0, T, [(1.08, 1), (0.95, 1), (1.08, 1), (0.95, 1)], "inOutSine"))},
        },
    }

    # ---- map1stop: pulls up short in front of the sleeper, looks down at him, taps a foot
    # twice and stands waiting. Starts and ends standing, so it may loop too.
    stop = {
        "duration": 2.4,
        "bones": {
            "spin": {"rotate": keys("rotate", (0, 0, "outQuad"), (0.15, -7, "outBack"), (0.5, -2, "inOutSine"),
                                    (2.0, -2, "inOutSine"), (2.4, 0)),
                     "translate": keys("translate", (0, 0, 0, "outQuad"), (0.15, 6, 2, "inOutSine"), (0.5, 0, 0))},
            "head": {"rotate": keys("rotate", (0, 0, "outQuad"), (0.2, 10, "inOutSine"), (0.6, -8, "inOutSine"),
                                    (1.0, -10, "inOutSine"), (1.8, -6, "inOutSine"), (2.4, 0))},
            "leg_front": {"rotate": keys("rotate", (0, 0), (0.9, 0, "outQuad"), (1.05, -14, "inQuad"),
                                         (1.2, 0, "outQuad"), (1.35, -14, "inQuad"), (1.5, 0))},
        },
    }

    # ---- map1dead: the foot catches, he pitches forward, tumbles over once and lands flat
    # on his face at 0.5 s (with the thud of the trip sound), the legs bounce, stars circle.
    dead = {
        "duration": 3.0,
        "bones": {
            "root": {"translate": keys("translate", (0, 0, 0, "outQuad"), (0.12, -14, 0), (0.5, -120, 0, "outQuad"),
                                       (0.62, -132, 0))},
            "spin": {
                "rotate": keys("rotate", (0, 0, "outQuad"), (0.12, 24, "inQuad"), (0.5, 450, "outQuad"),
                               (0.58, 443, "inOutSine"), (0.7, 450)),
                "translate": keys("translate", (0, 0, 0, "outQuad"), (0.12, 0, -6, "outQuad"),
                                  (0.3, 0, 70, "inQuad"), (0.5, 0, land[2] - centre, "outQuad"),
                                  (0.6, 0, land[2] - centre + 14, "inQuad"), (0.7, 0, land[2] - centre)),
            },
            "head": {"rotate": keys("rotate", (0, 0, "outQuad"), (0.12, -18, "inOutSine"), (0.45, 6, "outQuad"),
                                    (0.6, -10, "inOutSine"), (0.8, 0))},
            "leg_front": {"rotate": keys("rotate", (0, 0, "outQuad"), (0.12, 34, "inOutSine"), (0.35, 50, "inOutSine"),
                                         (0.5, 8, "outQuad"), (0.62, 40, "inQuad"), (0.78, 0, "outQuad"),
                                         (0.88, 14, "inQuad"), (0.98, 0))},
            "leg_back": {"rotate": keys("rotate", (0, 0, "outQuad"), (0.12, -10, "inOutSine"), (0.35, 30, "inOutSine"),
                                        (0.5, -6, "outQuad"), (0.64, 32, "inQuad"), (0.8, 0, "outQuad"),
                                        (0.9, 10, "inQuad"), (1.0, 0))},
            "shadow": {
                "scale": keys("scale", (0, 1, 1, "inQuad"), (0.3, 0.6, 0.7, "outQuad"), (0.5, 1.9, 1.15, "outQuad"),
                              (0.6, 1.7, 1.1, "inQuad"), (0.7, 1.9, 1.15)),
                # under the middle of the lying figure
                "translate": keys("translate", (0, 0, 0), (0.5, centre - 0.5 * land[3], 0)),
            },
            "stars": {
                "scale": keys("scale", (0.5, 0, 0, "outBack"), (0.75, 1, 1)),
                "rotate": keys("rotate", (0.5, 0), (3.0, 720)),
                "translate": keys("translate", *cycle(0.5, 0.8, [(0, 0), (0, 8)], "inOutSine")),
            },
        },
        "slots": {"stars": {"attachment": [{"time": 0, "name": None}, {"time": 0.5, "name": "trip_star"}]}},
        "events": [{"time": 0.5, "name": "land"}],
    }
    # The star bob runs to the end of the animation.
    bob = dead["bones"]["stars"]["translate"]
    t = bob[-1]["time"]
    while t + 0.4 <= 3.0 + 1e-6:
        t = r2(t + 0.4)
        bob.append({"time": t, "x": 0, "y": 8 if len(bob) % 2 else 0, "curve": "inOutSine"})

    return {
        "skeleton": {"name": "zeriv0%d" % n, "images": "Images/level01/"},
        "mixes": [{"from": "map1walk", "to": "map1stop", "duration": 0.15},
                  {"from": "map1stop", "to": "map1walk", "duration": 0.12},
                  {"from": "map1walk", "to": "map1dead", "duration": 0.05}],
        "bones": bones,
        "slots": slots,
        "attachments": atts,
        "events": {"land": {"string": "thud"}},
        "animations": {"map1walk": walk, "map1stop": stop, "map1dead": dead},
    }


def trip_landing(notes, n, centre):
    """After the tumble the figure lies on its front, turned 90 degrees (head to -x). Returns the
    point above the head for the stars (x, y), the height of the turning point that puts the
    chest on the floor, and the lying figure's length."""
    p = notes["passengers"]["passenger%d" % n]
    neck = p["neck_above_feet"]
    head_off = [b["offset"] for b in p["bones"] if b["bone"] == "head"][0]
    head = p["parts"]["passenger%d_head" % n]
    body = p["parts"]["passenger%d_body" % n]
    # head centre above the neck, in skeleton units
    hc = (head["pivot"][1] - head["joints"]["centre"][1]) - head_off[1]
    # the body is about this deep from the back to the front at the chest
    front = body["pivot"][0] - 8.0
    lie_y = front * 0.85          # turning point this high keeps the chest and the bag on the floor
    # turned by +90 about the turning point: up (0, 1) goes to (-1, 0)
    head_x = -132 - (neck - centre + hc)
    return (r2(head_x), r2(lie_y + 70), r2(lie_y), r2(p["height"]))


# ================================================================ the overtime level's reaction
def bikong():
    """Vazurur's disdain, full screen: the face pops up, shakes its head, and snorts two
    puffs out of its nostrils, then fades. Hidden in the setup pose, so only the animation
    ("animation", played once for the sticker) shows it."""
    hidden = "#ffffff00"
    bones = [bone("root"), bone("face", "root"), bone("puff_l", "root", -40, -90), bone("puff_r", "root", 40, -90)]
    slots = [{"name": "puff_l", "bone": "puff_l", "attachment": "puff", "color": hidden},
             {"name": "puff_r", "bone": "puff_r", "attachment": "puff", "color": hidden},
             {"name": "face", "bone": "face", "attachment": "face", "color": hidden}]
    puff = picture("reaction_puff.svg", size=[160, 120], pivot=[80, 60])
    atts = {"face": {"face": picture("reaction_face.svg", size=[600, 600], pivot=[300, 300])},
            "puff_l": {"puff": puff}, "puff_r": {"puff": dict(puff, scaleX=-1)}}

    def snort(side):
        return {"translate": keys("translate", (0, 0, 0), (0.55, 0, 0, "outQuad"), (1.3, side * 200, -130)),
                "scale": keys("scale", (0, 0.3, 0.3), (0.55, 0.3, 0.3, "outQuad"), (1.3, 1.3, 1.3))}

    fade_puff = colour_keys((0, hidden), (0.55, hidden), (0.65, "#ffffffff"), (1.0, "#ffffffff", "inQuad"), (1.3, hidden))
    animation = {
        "duration": 1.8,
        "bones": {
            "face": {
                "scale": keys("scale", (0, 0.2, 0.2, "outBack"), (0.3, 1.15, 1.15, "inOutSine"), (0.45, 1, 1),
                              (1.5, 1, 1, "inQuad"), (1.8, 0.8, 0.8)),
                "rotate": keys("rotate", (0, 0), (0.45, 0, "inOutSine"), (0.55, -7, "inOutSine"), (0.65, 7, "inOutSine"),
                               (0.75, -4, "inOutSine"), (0.85, 0)),
            },
            "puff_l": snort(-1),
            "puff_r": snort(1),
        },
        "slots": {
            "face": {"color": colour_keys((0, hidden), (0.15, "#ffffffff"), (1.45, "#ffffffff", "inQuad"), (1.8, hidden))},
            "puff_l": {"color": fade_puff},
            "puff_r": {"color": fade_puff},
        },
    }
    return {"skeleton": {"name": "bikong", "images": "Images/chat/"}, "defaultMix": 0, "bones": bones,
            "slots": slots, "attachments": atts, "animations": {"animation": animation}}


# ================================================================ result scenes
def dump(v, indent=0):
    """JSON with one line per bone, slot, attachment and key."""
    flat = json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) <= 110 or not isinstance(v, (dict, list)):
        return flat
    pad = " " * (indent + 1)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + dump(x, indent + 1) for x in v) + "]"
    return "{\n" + ",\n".join(pad + json.dumps(k, ensure_ascii=False) + ": " + dump(x, indent + 1)
                              for k, x in v.items()) + "}"


def write(name, data):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".skel.json")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(dump(data) + "\n")
    return path


def main():
    with open(NOTES, encoding="utf-8") as f:
        notes = json.load(f)
    n = 0
    write("za_carriage", vazurur(notes))
    n += 1
    for i in (1, 2, 3):
        write("zeriv0%d" % i, passenger(notes, i))
        n += 1
    for name, data in result_rig.skeletons().items():
        write(name, data)
        n += 1
    write("bikong", bikong())
    n += 1
    for name, data in level02_art.skeletons().items():
        write(name, data)
        n += 1
    print("wrote %d skeletons under %s" % (n, os.path.relpath(OUT, os.getcwd())))
    for i in (1, 2, 3):
        m = passenger_metrics(notes, i)
        print("zeriv0%d: walk %.0f px/s (cycle %.1f s), %.0f px tall" % (i, m["speed"], m["cycle"], m["height"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
