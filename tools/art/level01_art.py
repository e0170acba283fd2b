"""The train carriage: backdrop, Vazurur's and the passengers' rig parts,
the wake button, the time bar and its markers, and the rig notes."""

import math
import random

from svgkit import (Svg, INK, CREAM, WARM, SKY, SEA, MINT, GRASS, SUN, ORANGE, CORAL, BERRY,
                    LAVENDER, WOOD, WHITE, SKIN, SHADOW_OPACITY, mix, tint, shade, fmt, rect,
                    circle, ellipse, path, poly, line, g, tr, smooth_d, rrect_d, pill_d,
                    round_star_d, cloud_d, pts_d, star_points)
import characters as C
import ui_art

W, H = 1080, 1920
# Rows of the carriage, top to bottom (canvas units).
CEIL = 170          # ceiling ends
WIN_TOP, WIN_BOT = 300, 590
SEAT_BACK_TOP = 560
SEAT_TOP = 700       # seat cushion surface of the far bench
FLOOR_TOP = 790      # far edge of the aisle floor
FLOOR_BOT = 1300     # near edge of the aisle floor
NEAR_TOP = 1290      # near bench backs begin
DOOR_X = 170         # the end wall with the door is left of this

ZA_K = 0.8           # Vazurur's parts are drawn at this scale of the figure units
PAX_K = 0.9         # passengers' parts likewise


# ================================================================ backdrop
def _landscape(s, rnd):
    out = []
    sky = s.lin(0, WIN_TOP, 0, WIN_BOT, [(0, tint(SEA, 0.25)), (0.55, SKY), (1, tint(SKY, 0.6))])
    out.append(rect(0, WIN_TOP - 10, W, WIN_BOT - WIN_TOP + 20, fill=sky))
    out.append(circle(900, 360, 34, fill=tint(SUN, 0.3)))
    out.append(circle(900, 360, 48, fill=SUN, fill_opacity=0.25))
    for cx, cy, cw in ((260, 350, 170), (640, 330, 220), (1010, 400, 150)):
        out.append(path(cloud_d(cx, cy, cw, cw * 0.32), fill=WHITE, fill_opacity=0.95))
    # far hills, near hills, a little town and speeding poles
    far = [(0, 500)] + [(x, 470 - 40 * math.sin(x / 140.0) - 20 * math.sin(x / 53.0))
                        for x in range(0, W + 1, 40)] + [(W, 600), (0, 600)]
    out.append(path(pts_d(far), fill=tint(MINT, 0.35)))
    for i in range(9):
        bx = 60 + i * 118 + rnd.randint(-20, 20)
        bh = rnd.randint(40, 90)
        bw = rnd.randint(40, 70)
        out.append(rect(bx, 520 - bh, bw, bh + 20, rx=6, fill=tint(LAVENDER, 0.45)))
        for wy in range(520 - bh + 12, 515, 18):
            out.append(rect(bx + 10, wy, bw - 20, 6, rx=3, fill=WHITE, fill_opacity=0.6))
    near = [(0, 560)] + [(x, 540 - 22 * math.sin(x / 90.0 + 1)) for x in range(0, W + 1, 40)] + \
        [(W, 600), (0, 600)]
    out.append(path(pts_d(near), fill=MINT))
    for i in range(14):
        tx = 30 + i * 78 + rnd.randint(-14, 14)
        ty = 548 + rnd.randint(-8, 8)
        out.append(circle(tx, ty - 16, 18, fill=GRASS))
        out.append(circle(tx - 5, ty - 22, 7, fill=tint(GRASS, 0.3)))
    # motion streaks: the train is moving
    for i in range(10):
        y = rnd.randint(WIN_TOP + 20, WIN_BOT - 30)
        x = rnd.randint(0, W - 200)
        out.append(line(x, y, x + rnd.randint(80, 200), y, stroke=WHITE, stroke_width=4,
                        stroke_linecap="round", stroke_opacity=0.55))
    return out


def _windows():
    return [(DOOR_X + 40, 390), (DOOR_X + 500, 390)]


def _wall(s):
    out = []
    wall = s.lin(0, CEIL, 0, SEAT_BACK_TOP + 60, [(0, "#EEF3F8"), (1, "#DDE6EF")])
    holes = "".join(rrect_d(x, WIN_TOP, w, WIN_BOT - WIN_TOP, 34) for x, w in _windows())
    # The wall is a sheet with window holes; the landscape shows through them.
    out.append(path(rrect_d(0, CEIL, W, SEAT_BACK_TOP + 100 - CEIL, 0) + holes, fill=wall,
                    fill_rule="evenodd"))
    for x, w in _windows():
        out.append(path(rrect_d(x, WIN_TOP, w, WIN_BOT - WIN_TOP, 34), fill="none",
                        stroke="#B8C5D3", stroke_width=16))
        out.append(path(rrect_d(x, WIN_TOP, w, WIN_BOT - WIN_TOP, 34), fill="none",
                        stroke=INK, stroke_width=4, stroke_opacity=0.5))
        out.append(path(rrect_d(x - 14, WIN_TOP - 14, w + 28, WIN_BOT - WIN_TOP + 28, 46),
                        fill="none", stroke=WHITE, stroke_width=4, stroke_opacity=0.8))
        # reflections on the glass
        out.append(poly([(x + 40, WIN_TOP + 10), (x + 90, WIN_TOP + 10), (x + 30, WIN_BOT - 10),
                         (x - 20 + 40, WIN_BOT - 10)], fill=WHITE, fill_opacity=0.18))
        out.append(poly([(x + 110, WIN_TOP + 10), (x + 128, WIN_TOP + 10), (x + 68, WIN_BOT - 10),
                         (x + 50, WIN_BOT - 10)], fill=WHITE, fill_opacity=0.14))
        out.append(rect(x + w / 2 - 4, WIN_TOP, 8, WIN_BOT - WIN_TOP, fill="#B8C5D3"))
        out.append(rect(x + w / 2 - 4, WIN_TOP, 8, WIN_BOT - WIN_TOP, fill=INK, fill_opacity=0.1))
    # sea-blue stripe of the company livery below the windows
    out.append(rect(0, WIN_BOT + 24, W, 14, fill=SEA))
    out.append(rect(0, WIN_BOT + 40, W, 5, fill=SUN))
    # route map between the windows: a line of stops, the next one lit
    px = DOOR_X + 465
    out.append(rect(px - 30, WIN_TOP + 30, 60, 230, rx=10, fill=WARM, stroke="#B8C5D3", stroke_width=5))
    out.append(line(px, WIN_TOP + 56, px, WIN_TOP + 234, stroke=SEA, stroke_width=8, stroke_linecap="round"))
    for i in range(5):
        lit = i == 3
        out.append(circle(px, WIN_TOP + 56 + i * 44.5, 9 if lit else 7, fill=CORAL if lit else WHITE,
                          stroke=SEA, stroke_width=4))
    return out


def _ceiling(s):
    out = []
    c = s.lin(0, 0, 0, CEIL, [(0, "#F7F9FC"), (1, "#E4EAF1")])
    out.append(rect(0, 0, W, CEIL + 4, fill=c))
    out.append(rect(0, CEIL - 6, W, 12, fill="#C9D4E0"))
    for x in range(DOOR_X + 20, W, 300):
        out.append(rect(x, 50, 240, 34, rx=17, fill=WHITE))
        out.append(rect(x - 10, 42, 260, 50, rx=25, fill=SUN, fill_opacity=0.12))
        out.append(rect(x + 20, 58, 200, 8, rx=4, fill=tint(SUN, 0.6)))
    for x in range(DOOR_X + 160, W, 300):
        for i in range(4):
            out.append(rect(x + i * 14, 112, 8, 30, rx=3, fill="#C9D4E0"))
    # luggage rack with two forgotten bags
    out.append(rect(0, CEIL + 30, W, 10, rx=5, fill="#A9B6C4"))
    out.append(rect(0, CEIL + 54, W, 8, rx=4, fill="#A9B6C4"))
    for x in range(DOOR_X + 30, W, 60):
        out.append(line(x, CEIL + 6, x, CEIL + 58, stroke="#A9B6C4", stroke_width=4))
    out.append(path(rrect_d(620, CEIL - 26, 120, 58, 18), fill=BERRY))
    out.append(rect(650, CEIL - 38, 60, 16, rx=8, fill="none", stroke=shade(BERRY, 0.3), stroke_width=6))
    out.append(path(rrect_d(920, CEIL - 14, 90, 46, 14), fill=SUN))
    out.append(rect(920, CEIL + 4, 90, 8, fill=ORANGE))
    return out


def _handrail(s):
    out = []
    y = CEIL + 110
    out.append(rect(0, y - 6, W, 12, rx=6, fill="#9AA8B8"))
    out.append(rect(0, y - 6, W, 5, rx=2.5, fill=WHITE, fill_opacity=0.6))
    for i, x in enumerate(range(DOOR_X + 70, W - 20, 120)):
        sway = (i % 3 - 1) * 4
        out.append(line(x, y, x + sway, y + 70, stroke="#7D8CA0", stroke_width=8, stroke_linecap="round"))
        out.append(circle(x + sway, y + 92, 20, fill="none", stroke=CORAL, stroke_width=9))
        out.append(circle(x + sway, y + 92, 20, fill="none", stroke=WHITE, stroke_width=3,
                          stroke_opacity=0.4))
    return out


def _bench(s, y_back, y_seat, y_front, colour, far=True, x0=DOOR_X - 10, x1=W + 10):
    """A long bench: backrest, cushion top and front face, split into seats."""
    out = []
    back = s.lin(0, y_back, 0, y_seat, [(0, tint(colour, 0.15)), (1, colour)])
    top = s.lin(0, y_seat, 0, y_front, [(0, tint(colour, 0.3)), (1, tint(colour, 0.1))])
    seat_w = 150
    n = int((x1 - x0) // seat_w) + 1
    for i in range(n):
        sx = x0 + i * seat_w
        if far:
            out.append(path(rrect_d(sx + 6, y_back, seat_w - 12, y_seat - y_back + 30, 26), fill=back,
                            stroke=shade(colour, 0.35), stroke_width=4))
            out.append(path(rrect_d(sx + 22, y_back + 14, seat_w - 44, 14, 7), fill=WHITE,
                            fill_opacity=0.25))
    out.append(path(rrect_d(x0, y_seat, x1 - x0, y_front - y_seat, 18), fill=top))
    for i in range(1, n):
        sx = x0 + i * seat_w
        out.append(line(sx, y_seat + 8, sx, y_front - 8, stroke=shade(colour, 0.2), stroke_width=4,
                        stroke_opacity=0.6))
    out.append(rect(x0, y_front - 14, x1 - x0, 30, rx=8, fill=shade(colour, 0.3)))
    return out


def _floor(s, rnd):
    out = []
    f = s.lin(0, FLOOR_TOP, 0, FLOOR_BOT, [(0, "#C9CCD6"), (1, "#DEE1E8")])
    out.append(rect(0, FLOOR_TOP - 20, W, FLOOR_BOT - FLOOR_TOP + 40, fill=f))
    # shadow under the far bench
    out.append(rect(0, FLOOR_TOP - 20, W, 40, fill=INK, fill_opacity=0.18))
    # the aisle runner: a warmer strip along the walking line
    out.append(rect(0, 900, W, 330, fill=tint(WOOD, 0.55)))
    out.append(rect(0, 900, W, 8, fill=shade(WOOD, 0.05), fill_opacity=0.5))
    out.append(rect(0, 1222, W, 8, fill=shade(WOOD, 0.05), fill_opacity=0.5))
    for y in (928, 1196):
        for x in range(0, W, 46):
            out.append(rect(x, y - 3, 24, 6, rx=3, fill=SUN, fill_opacity=0.9))
    for i in range(26):
        x = rnd.randint(0, W)
        y = rnd.randint(945, 1180)
        out.append(ellipse(x, y, rnd.randint(3, 6), 2, fill=WHITE, fill_opacity=0.25))
    out.append(rect(0, FLOOR_BOT - 30, W, 40, fill=INK, fill_opacity=0.12))
    return out


def _door(s):
    """The end wall and its sliding door on the left: where the passengers head for."""
    out = []
    wall = s.lin(0, 0, DOOR_X, 0, [(0, "#C3CEDA"), (1, "#D8E0E9")])
    out.append(poly([(0, 0), (DOOR_X, CEIL), (DOOR_X, FLOOR_TOP + 10), (0, FLOOR_BOT + 90)], fill=wall))
    door = [(22, 190), (DOOR_X - 22, CEIL + 70), (DOOR_X - 22, FLOOR_TOP + 20), (22, FLOOR_BOT - 10)]
    out.append(poly(door, fill="#AEBCCB", stroke=INK, stroke_width=4, stroke_linejoin="round",
                    stroke_opacity=0.6))
    mid = DOOR_X / 2 + 2
    out.append(line(mid, CEIL + 52, mid, FLOOR_BOT - 30, stroke=INK, stroke_width=4, stroke_opacity=0.5))
    for a, b in ((34, mid - 8), (mid + 8, DOOR_X - 34)):
        ya = 240 + (a - 22) * -0.6
        yb = 240 + (b - 22) * -0.6
        out.append(poly([(a, ya + 20), (b, yb + 20), (b, yb + 300), (a, ya + 300)], fill=tint(SKY, 0.2),
                        stroke="#8797A8", stroke_width=5, stroke_linejoin="round"))
        out.append(poly([(a + 8, ya + 40), (a + 18, ya + 36), (a + 10, ya + 150), (a + 4, ya + 150)],
                        fill=WHITE, fill_opacity=0.5))
    # green exit lamp with an arrow pointing out of the carriage
    out.append(rect(30, 118, 112, 46, rx=12, fill=GRASS, stroke=INK, stroke_width=4))
    out.append(path("M52 141 L76 124 V134 H120 V148 H76 V158 Z", fill=WHITE))
    out.append(rect(24, 112, 124, 58, rx=16, fill=MINT, fill_opacity=0.25))
    out.append(poly([(0, FLOOR_BOT + 90), (DOOR_X, FLOOR_TOP + 10), (DOOR_X + 8, FLOOR_TOP + 10),
                     (8, FLOOR_BOT + 94)], fill=INK, fill_opacity=0.15))
    return out


def _poles():
    out = []
    for x in (DOOR_X + 250, DOOR_X + 690):
        out.append(rect(x - 9, CEIL, 18, SEAT_TOP - CEIL + 10, rx=9, fill=SUN, stroke=shade(SUN, 0.35),
                        stroke_width=3))
        out.append(rect(x - 4, CEIL, 5, SEAT_TOP - CEIL, rx=2.5, fill=WHITE, fill_opacity=0.55))
        out.append(ellipse(x, SEAT_TOP + 12, 18, 6, fill=shade(SUN, 0.3)))
    return out


def _near_side(s):
    out = []
    out.extend(_bench(s, NEAR_TOP, NEAR_TOP, NEAR_TOP + 150, SEA, far=False, x0=-10))
    # backs of the near seats, seen from behind
    for i in range(8):
        sx = -30 + i * 160
        out.append(path(rrect_d(sx, NEAR_TOP + 110, 150, 240, 40), fill=shade(SEA, 0.12),
                        stroke=shade(SEA, 0.45), stroke_width=5))
        out.append(path(rrect_d(sx + 20, NEAR_TOP + 124, 110, 16, 8), fill=WHITE, fill_opacity=0.22))
        out.append(rect(sx + 65, NEAR_TOP + 96, 20, 20, rx=6, fill="#9AA8B8"))
    low = s.lin(0, 1560, 0, H, [(0, mix(INK, SEA, 0.35)), (1, INK)])
    out.append(rect(0, 1560, W, H - 1560, fill=low))
    out.append(rect(0, 1560, W, 10, fill=WHITE, fill_opacity=0.12))
    for x in range(40, W, 200):
        out.append(rect(x, 1640, 120, 8, rx=4, fill=WHITE, fill_opacity=0.06))
    return out


def carriage_bg():
    rnd = random.Random(101)
    s = Svg(W, H)
    s.add(_landscape(s, rnd))
    s.add(_wall(s))
    s.add(_ceiling(s))
    s.add(_bench(s, SEAT_BACK_TOP, SEAT_TOP, FLOOR_TOP, SEA))
    s.add(_poles())
    s.add(_handrail(s))
    s.add(_floor(s, rnd))
    s.add(_door(s))
    s.add(_near_side(s))
    return s


# ================================================================ parts
class Part:
    """One rig part: drawing in figure units, its bounds and its joints."""

    def __init__(self, name, items, bounds, k, joints):
        self.name = name
        self.items = items
        self.x0, self.y0, x1, y1 = bounds
        self.k = k
        self.w = int(math.ceil((x1 - self.x0) * k))
        self.h = int(math.ceil((y1 - self.y0) * k))
        self.joints = {n: self.px(p) for n, p in joints.items()}

    def px(self, p):
        return [round((p[0] - self.x0) * self.k, 1), round((p[1] - self.y0) * self.k, 1)]

    def svg(self):
        s = Svg(self.w, self.h)
        s.add(g(self.items, transform="translate(%s %s) scale(%s)" % (
            fmt(-self.x0 * self.k), fmt(-self.y0 * self.k), fmt(self.k))))
        return s


def za_parts():
    sw = 5.5 / ZA_K * 0.8
    k = ZA_K
    j = C.ZA_JOINTS
    head_b = (-94, -120, 94, 76)
    return {
        "za_head": Part("za_head", C.za_head("asleep", sw), head_b, k,
                        {"pivot": (0, 62), "centre": (0, 0)}),
        "za_head_awake": Part("za_head_awake", C.za_head("startled", sw), head_b, k,
                              {"pivot": (0, 62), "centre": (0, 0)}),
        "za_body": Part("za_body", C.za_body(sw), (-62, -6, 62, 124), k,
                        {"pivot": (0, 0), "neck": (0, 0), "head": (j["head"][0], j["head"][1] + 62),
                         "shoulder_l": j["arm_l"], "shoulder_r": j["arm_r"],
                         "hip_l": j["leg_l"], "hip_r": j["leg_r"]}),
        "za_arm": Part("za_arm", C.za_arm(sw), (-22, -16, 22, 114), k,
                       {"pivot": (0, 0), "hand": (0, 96)}),
        "za_leg": Part("za_leg", C.za_leg(sw), (-24, -14, 48, 120), k,
                       {"pivot": (0, 0), "foot": (10, 104)}),
    }


def pax_parts(n):
    p = C.PASSENGERS[n]
    sw = 4.2 / PAX_K * 0.86
    k = PAX_K
    hips = p["hips"]
    leg_len = {1: 54, 2: 74, 3: 68}[n]
    parts = {
        "passenger%d_head" % n: Part("passenger%d_head" % n, p["head"](sw), (-56, -70, 50, 58), k,
                                     {"pivot": (0, 54), "centre": (0, 0)}),
        "passenger%d_body" % n: Part("passenger%d_body" % n, p["body"](sw),
                                     (-86, -58, 72, 124), k,
                                     {"pivot": (0, 0), "neck": (0, 0),
                                      "head": (p["head_at"][0], p["head_at"][1] + 54),
                                      "hip_back": hips[1], "hip_front": hips[0]}),
        "passenger%d_leg" % n: Part("passenger%d_leg" % n, p["leg"](sw),
                                    (-34, -12, 20, leg_len + 22), k,
                                    {"pivot": (0, 0), "foot": (-4, leg_len + 10)}),
    }
    return parts


# Poses in carriage_bg coordinates: where each part's pivot goes and its rotation
# (degrees, clockwise on screen). "mirror" flips the part horizontally about its pivot.
ZA_POSES = {
    "asleep": {
        "root": (560, 930),    # the neck joint of the body
        "body": {"rot": -14},
        "head": {"rot": -28},
        "arm_l": {"rot": 38},
        "arm_r": {"rot": -52, "mirror": True},
        "leg_l": {"rot": 62, "mirror": True},
        "leg_r": {"rot": -64},
    },
    "awake": {
        "root": (560, 846),    # jumps up: the walking line in front of him is free
        "body": {"rot": 0},
        "head": {"rot": 0},
        "arm_l": {"rot": 110},
        "arm_r": {"rot": -110, "mirror": True},
        "leg_l": {"rot": 18, "mirror": True},
        "leg_r": {"rot": -18},
    },
}
ZA_ORDER = ["leg_l", "leg_r", "arm_r", "body", "arm_l", "head"]
ZA_BONES = [("body", None, "za_body", "neck"), ("head", "body", "za_head", "head"),
            ("arm_l", "body", "za_arm", "shoulder_l"), ("arm_r", "body", "za_arm", "shoulder_r"),
            ("leg_l", "body", "za_leg", "hip_l"), ("leg_r", "body", "za_leg", "hip_r")]


def _rot(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def za_world(pose):
    """World placement of each bone for a pose: pivot position and total rotation."""
    parts = za_parts()
    body = parts["za_body"]
    pv = ZA_POSES[pose]
    brot = pv["body"]["rot"]
    root = pv["root"]
    out = {"body": (root, brot, False)}
    for bone, parent, part, joint in ZA_BONES[1:]:
        jx, jy = body.joints[joint]
        off = (jx - body.joints["pivot"][0], jy - body.joints["pivot"][1])
        wo = _rot(off, brot)
        pos = (root[0] + wo[0], root[1] + wo[1])
        out[bone] = (pos, brot + pv[bone]["rot"], pv[bone].get("mirror", False))
    return out


def place(part, pos, rot, mirror):
    px, py = part.joints["pivot"]
    t = "translate(%s %s) rotate(%s)%s translate(%s %s)" % (
        fmt(pos[0]), fmt(pos[1]), fmt(rot), " scale(-1 1)" if mirror else "", fmt(-px), fmt(-py))
    return g(part.svg().body, transform=t)


def za_assembled(pose, awake_head=None):
    parts = za_parts()
    world = za_world(pose)
    names = {"body": "za_body", "head": "za_head", "arm_l": "za_arm", "arm_r": "za_arm",
             "leg_l": "za_leg", "leg_r": "za_leg"}
    if awake_head or (awake_head is None and pose == "awake"):
        names["head"] = "za_head_awake"
    return [place(parts[names[b]], *world[b]) for b in ZA_ORDER]


PAX_ROOT = (800, 0)  # x where a passenger is previewed; y follows the walking line


def pax_world(n, neck, step=0.0):
    """Placement of a passenger's bones with the neck at `neck`; step swings the legs."""
    parts = pax_parts(n)
    body = parts["passenger%d_body" % n]
    bp = body.joints["pivot"]

    def at(j):
        x, y = body.joints[j]
        return (neck[0] + x - bp[0], neck[1] + y - bp[1])
    return {
        "leg_back": (at("hip_back"), -18 * step, False),
        "body": (neck, 0, False),
        "leg_front": (at("hip_front"), 18 * step, False),
        "head": (at("head"), 0, False),
    }


def pax_assembled(n, neck, step=0.0):
    parts = pax_parts(n)
    w = pax_world(n, neck, step)
    order = [("leg_back", "leg"), ("body", "body"), ("leg_front", "leg"), ("head", "head")]
    return [place(parts["passenger%d_%s" % (n, p)], *w[b]) for b, p in order]


# Each passenger's feet on the walking line: the neck sits this far above it.
WALK_Y = 1110


def pax_neck_height(n):
    parts = pax_parts(n)
    body = parts["passenger%d_body" % n]
    leg = parts["passenger%d_leg" % n]
    hip = body.joints["hip_front"][1] - body.joints["pivot"][1]
    foot = leg.joints["foot"][1] - leg.joints["pivot"][1]
    return hip + foot + 6


# ================================================================ props
def zzz():
    s = Svg(140, 120)
    bub = "M24 86 Q4 92 6 70 Q-2 50 18 40 Q22 14 52 16 Q72 0 96 14 Q126 12 128 40 Q140 64 118 78 " \
          "Q112 100 84 96 Q64 110 46 96 Q34 100 24 86 Z"
    s.add(path(bub, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 5)))
    s.add(path(bub, fill=WARM, stroke=INK, stroke_width=5, stroke_linejoin="round"))
    s.add(circle(16, 102, 8, fill=WARM, stroke=INK, stroke_width=4))
    s.add(circle(7, 113, 4, fill=WARM, stroke=INK, stroke_width=3))

    def z(x, y, sz, col):
        d = "M%s %s H%s L%s %s H%s" % (fmt(x), fmt(y), fmt(x + sz), fmt(x), fmt(y + sz), fmt(x + sz))
        return [path(d, fill="none", stroke=INK, stroke_width=sz * 0.36 + 4, stroke_linecap="round",
                     stroke_linejoin="round"),
                path(d, fill="none", stroke=col, stroke_width=sz * 0.36, stroke_linecap="round",
                     stroke_linejoin="round")]
    s.add(z(34, 50, 26, SEA))
    s.add(z(72, 36, 20, LAVENDER))
    s.add(z(100, 26, 14, SEA))
    return s


def alarm_clock(s, cx, cy, pressed):
    out = []
    body_col = CORAL
    r = 100
    if pressed:
        glow = s.rad(cx, cy, 150, [(0, SUN, 0.95), (0.55, SUN, 0.6), (1, SUN, 0)])
        out.append(circle(cx, cy, 150, fill=glow))
        for a in range(-160, 181, 40):
            ra = math.radians(a)
            out.append(line(cx + 118 * math.cos(ra), cy + 118 * math.sin(ra),
                            cx + 142 * math.cos(ra), cy + 142 * math.sin(ra), stroke=WHITE,
                            stroke_width=9, stroke_linecap="round"))
    dy = 8 if pressed else 0   # the pressed look sits lower, as if pushed in
    out.append(ellipse(cx, cy + r + 28, 86, 14, fill=INK, fill_opacity=SHADOW_OPACITY))
    for sx in (-1, 1):
        out.append(path("M%s %s L%s %s" % (fmt(cx + sx * 56), fmt(cy + 70 + dy), fmt(cx + sx * 74),
                                           fmt(cy + r + 22)),
                        stroke=INK, stroke_width=14, stroke_linecap="round"))
        out.append(path("M%s %s L%s %s" % (fmt(cx + sx * 56), fmt(cy + 70 + dy), fmt(cx + sx * 74),
                                           fmt(cy + r + 22)),
                        stroke=shade(body_col, 0.3), stroke_width=7, stroke_linecap="round"))
    # bells and hammer
    bell_y = cy - r + 4 - (0 if pressed else 6)
    for sx in (-1, 1):
        bx = cx + sx * 64
        t = tr(bx, bell_y + dy, sx * (28 if pressed else 34))
        out.append(g([path("M-40 12 A40 38 0 0 1 40 12 Z", fill=SUN, stroke=INK, stroke_width=6,
                           stroke_linejoin="round"),
                      path("M-26 0 A28 24 0 0 1 4 -20", fill="none", stroke=WHITE, stroke_width=6,
                           stroke_linecap="round", stroke_opacity=0.7),
                      circle(0, -30, 8, fill=SUN, stroke=INK, stroke_width=5)], transform=t))
    out.append(rect(cx - 8, cy - r - 34 + dy, 16, 30, rx=5, fill=shade(SUN, 0.2), stroke=INK, stroke_width=5))
    out.append(circle(cx, cy + 6 + dy, r, fill=shade(body_col, 0.3), stroke=INK, stroke_width=7))
    bf = s.lin(0, cy - r, 0, cy + r, [(0, tint(body_col, 0.25)), (1, body_col)])
    out.append(circle(cx, cy + dy, r - 3, fill=bf))
    out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (fmt(cx - 80), fmt(cy - 30 + dy), fmt(86), fmt(86),
                                                   fmt(cx - 20), fmt(cy - 86 + dy)),
                    fill="none", stroke=WHITE, stroke_width=10, stroke_linecap="round", stroke_opacity=0.6))
    face = WARM if not pressed else tint(SUN, 0.6)
    out.append(circle(cx, cy + 4 + dy, 72, fill=face, stroke=INK, stroke_width=6))
    for i in range(12):
        a = math.radians(i * 30)
        r0, r1 = (54, 64) if i % 3 == 0 else (58, 64)
        out.append(line(cx + r0 * math.sin(a), cy + 4 + dy - r0 * math.cos(a), cx + r1 * math.sin(a),
                        cy + 4 + dy - r1 * math.cos(a), stroke=INK, stroke_width=6 if i % 3 == 0 else 3.5,
                        stroke_linecap="round"))
    # hands at "too early"
    out.append(line(cx, cy + 4 + dy, cx - 26, cy - 20 + dy, stroke=INK, stroke_width=9, stroke_linecap="round"))
    out.append(line(cx, cy + 4 + dy, cx + 34, cy - 30 + dy, stroke=CORAL, stroke_width=6, stroke_linecap="round"))
    out.append(circle(cx, cy + 4 + dy, 8, fill=INK))
    if not pressed:
        # a sleepy face on the clock itself: it dozes with Vazurur
        for ex in (-24, 24):
            out.append(path("M%s %s q8 6 16 0" % (fmt(cx + ex - 8), fmt(cy + 30 + dy)), fill="none",
                            stroke=INK, stroke_width=4, stroke_linecap="round"))
    else:
        for ex in (-24, 24):
            out.append(circle(cx + ex, cy + 32 + dy, 5, fill=INK))
        out.append(ellipse(cx, cy + 48 + dy, 7, 6, fill=INK))
    return out


def wake_btn(pressed):
    s = Svg(300, 300)
    s.add(alarm_clock(s, 150, 146, pressed))
    return s


def trip_star():
    s = Svg(120, 120)
    cx, cy = 60, 64
    s.add(ellipse(cx, cy, 50, 22, fill="none", stroke=INK, stroke_width=8, stroke_opacity=0.25,
                  transform=tr(0, 4)))
    s.add(ellipse(cx, cy, 50, 22, fill="none", stroke=WHITE, stroke_width=5, stroke_dasharray="18 10",
                  stroke_linecap="round"))
    for (x, y, r, col) in ((26, 56, 21, SUN), (66, 84, 18, ORANGE), (98, 50, 16, SUN)):
        d = round_star_d(x, y, r, r * 0.48, 5, -90, 0.2)
        s.add(path(d, fill=INK, fill_opacity=SHADOW_OPACITY, transform=tr(0, 3)))
        s.add(path(d, fill=col, stroke=INK, stroke_width=3.5, stroke_linejoin="round"))
        s.add(circle(x - r * 0.2, y - r * 0.25, r * 0.15, fill=WHITE, fill_opacity=0.8))
    # tiny sparks
    for x, y in ((56, 26), (104, 90)):
        s.add(path(round_star_d(x, y, 8, 2.5, 4, -90, 0.1), fill=WHITE, stroke=INK, stroke_width=2))
    return s


def rig_notes():
    za = za_parts()
    notes = {
        "units": "pixels at game size; x right, y down; rotations in degrees, clockwise on screen",
        "how_to_assemble": "put a child part so that its pivot lies on the parent's joint point; "
                           "offset = parent joint - parent pivot (in the parent's pixels, before "
                           "rotation). Mirrored parts are flipped horizontally about their pivot.",
        "vazurur": {
            "parts": {},
            "bones": [],
            "draw_order": ZA_ORDER,
            "poses": {},
            "zzz": {"file": "zzz.svg", "size": [140, 120],
                    "pivot": [8, 112],
                    "place": "tail dot near the head's upper right: head pivot + (40, -150) when asleep"},
        },
        "passengers": {},
    }
    for name in ("za_body", "za_head", "za_head_awake", "za_arm", "za_leg"):
        p = za[name]
        notes["vazurur"]["parts"][name] = {"file": name + ".svg", "size": [p.w, p.h],
                                           "pivot": p.joints["pivot"],
                                           "joints": {k: v for k, v in p.joints.items() if k != "pivot"}}
    notes["vazurur"]["parts"]["za_head"]["swap_with"] = "za_head_awake (same size and pivot)"
    notes["vazurur"]["parts"]["za_arm"]["use"] = "both arms; the right arm mirrored"
    notes["vazurur"]["parts"]["za_leg"]["use"] = "both legs; the left leg mirrored (shoe points left)"
    body = za["za_body"]
    for bone, parent, part, joint in ZA_BONES:
        entry = {"bone": bone, "parent": parent, "part": part}
        if parent:
            jx, jy = body.joints[joint]
            off = [round(jx - body.joints["pivot"][0], 1), round(jy - body.joints["pivot"][1], 1)]
            entry["joint"] = joint
            entry["offset"] = off
        notes["vazurur"]["bones"].append(entry)
    for pose in ("asleep", "awake"):
        w = za_world(pose)
        notes["vazurur"]["poses"][pose] = {
            b: {"pivot_at": [round(w[b][0][0], 1), round(w[b][0][1], 1)], "rotation": round(w[b][1], 1),
                "mirror": w[b][2], "local_rotation": ZA_POSES[pose][b]["rot"]}
            for b in w}
    notes["vazurur"]["poses"]["asleep"]["note"] = (
        "map1lanidle: sitting on the aisle floor against the far bench, legs sprawled across the "
        "walking line; pivot_at is in carriage_bg.svg coordinates")
    notes["vazurur"]["poses"]["awake"]["note"] = (
        "map1lanbeida: startled, he jumps up with arms flung out and legs together, so the "
        "walking line is free; "
        "swap za_head for za_head_awake")
    for n in (1, 2, 3):
        parts = pax_parts(n)
        body = parts["passenger%d_body" % n]
        bp = body.joints["pivot"]
        head = parts["passenger%d_head" % n]
        entry = {"who": C.PASSENGERS[n]["name"], "node": "zeriv 0%d" % n, "faces": "left (walks to -x)",
                 "parts": {}, "bones": [], "draw_order": ["leg_back", "body", "leg_front", "head"]}
        for kind in ("body", "head", "leg"):
            p = parts["passenger%d_%s" % (n, kind)]
            entry["parts"][p.name] = {"file": p.name + ".svg", "size": [p.w, p.h], "pivot": p.joints["pivot"],
                                      "joints": {k: v for k, v in p.joints.items() if k != "pivot"}}
        hx, hy = body.joints["head"]
        entry["bones"] = [
            {"bone": "body", "parent": None, "part": "passenger%d_body" % n},
            {"bone": "head", "parent": "body", "part": "passenger%d_head" % n, "joint": "head",
             "offset": [round(hx - bp[0], 1), round(hy - bp[1], 1)]},
        ]
        for leg, j in (("leg_back", "hip_back"), ("leg_front", "hip_front")):
            x, y = body.joints[j]
            entry["bones"].append({"bone": leg, "parent": "body", "part": "passenger%d_leg" % n,
                                   "joint": j, "offset": [round(x - bp[0], 1), round(y - bp[1], 1)]})
        nh = pax_neck_height(n)
        # top of the hair or bun, in head units above the head's centre
        hair_top = {1: 44, 2: 46, 3: 48}[n]
        top = hy - bp[1] - (54 + hair_top) * PAX_K
        entry["height"] = round(nh - top, 1)
        entry["neck_above_feet"] = round(nh, 1)
        entry["walk"] = ("map1walk: legs swing +-18 degrees in opposition, body bobs 4 px; map1stop: legs "
                         "together; map1dead: body rotates -80 degrees about the front foot, show "
                         "trip_star.svg over the head")
        notes["passengers"]["passenger%d" % n] = entry
    notes["shadow"] = {"file": "shadow.svg", "size": [160, 40], "pivot": [80, 20],
                       "place": "under each character's feet on the floor, drawn before the character"}
    notes["scene"] = {
        "walking_line_y": WALK_Y,
        "passengers_enter_x": W // 2 + 500,
        "passengers_enter_note": "a walk starts at local x 500 from the screen centre, which is this x here",
        "door_x": DOOR_X // 2,
        "aisle": [FLOOR_TOP, FLOOR_BOT],
        "note": "carriage_bg.svg coordinates; the far end (leftBox) is the door on the left",
    }
    return notes


def ground_shadow():
    """Soft oval the rig puts under a character's feet so nobody floats."""
    s = Svg(160, 40)
    s.add(ellipse(80, 20, 76, 16, fill=INK, fill_opacity=0.12))
    s.add(ellipse(80, 20, 58, 11, fill=INK, fill_opacity=0.14))
    return s


def files():
    out = {"level01/carriage_bg.svg": carriage_bg(),
           "level01/shadow.svg": ground_shadow(),
           "level01/zzz.svg": zzz(),
           "level01/wake_btn.svg": wake_btn(False),
           "level01/wake_btn_pressed.svg": wake_btn(True),
           "level01/time_bar_bg.svg": ui_art.bar_bg(900, 60),
           "level01/time_bar_fill.svg": ui_art.bar_fill(900, 60, top=SKY, bottom=SEA),
           "level01/marker.svg": ui_art.marker(False),
           "level01/marker_lit.svg": ui_art.marker(True),
           "level01/trip_star.svg": trip_star(),
           "level01/rig_notes.json": rig_notes()}
    for name, p in za_parts().items():
        out["level01/%s.svg" % name] = p.svg()
    for n in (1, 2, 3):
        for name, p in pax_parts(n).items():
            out["level01/%s.svg" % name] = p.svg()
    return out
