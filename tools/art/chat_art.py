"""chat/: the two chat levels: bubbles, avatars, the chat app's bars and icons, the
stickers, the weekend lock screen of the overtime level and the parts of its reaction.

Bubbles are drawn for nine-slicing: the tail sits in the top corner on the speaker's side,
inside the slice border given in BUBBLE_BORDER, so a bubble of any size keeps its tail.
"""

from svgkit import (Svg, INK, CREAM, WARM, SKY, SEA, MINT, GRASS, SUN, ORANGE, CORAL, BERRY,
                    LAVENDER, WOOD, WHITE, SKIN, SKIN_SHADE, HAIR, SHADOW_OPACITY, mix, tint, shade,
                    fmt, rect, circle, ellipse, path, poly, line, g, tr, pill_d, rrect_d, smooth_d,
                    round_star_d, cloud_d)
import characters as C

# Left, bottom, right, top slice borders of the bubbles (the template uses them).
BUBBLE_BORDER = (46, 28, 30, 64)
BUBBLE_W, BUBBLE_H = 200, 120
SELF_GREEN = mix(MINT, GRASS, 0.25)
CHAT_GREY = "#EDEEF2"


def _o(sw):
    return dict(stroke=INK, stroke_width=sw, stroke_linejoin="round", stroke_linecap="round")


# ---------------------------------------------------------------- bubbles
def bubble(right):
    s = Svg(BUBBLE_W, BUBBLE_H)
    fill = tint(SELF_GREEN, 0.15) if right else WHITE
    # body from x 18 to the far edge, with a tail at y 26..52 on the speaker's side
    x0, x1, y0, y1, r = 18, BUBBLE_W - 4, 4, BUBBLE_H - 8, 22
    body = rrect_d(x0, y0, x1 - x0, y1 - y0, r)
    tail = "M%s 28 L4 40 L%s 52 Z" % (fmt(x0 + 2), fmt(x0 + 2))
    items = [path(body, fill=INK, fill_opacity=0.10, transform=tr(0, 5)),
             path(tail, fill=INK, fill_opacity=0.10, transform=tr(0, 5)),
             path(tail, fill=fill, stroke=shade(fill, 0.25), stroke_width=3, stroke_linejoin="round"),
             path(body, fill=fill, stroke=shade(fill, 0.25), stroke_width=3),
             path("M%s 30 L%s 50" % (fmt(x0 + 2), fmt(x0 + 2)), stroke=fill, stroke_width=5)]
    if right:
        s.add(g(items, transform="translate(%d 0) scale(-1 1)" % BUBBLE_W))
    else:
        s.add(items)
    return s


def time_pill():
    s = Svg(300, 56)
    s.add(path(pill_d(2, 2, 296, 52), fill=INK, fill_opacity=0.12))
    return s


# ---------------------------------------------------------------- avatars
def _frame(s, colour):
    s.add(path(rrect_d(4, 8, 112, 112, 22), fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(path(rrect_d(4, 4, 112, 112, 22), fill=colour, stroke=INK, stroke_width=4))


def _clip_head(items, x, y, k):
    return g(items, transform=tr(x, y, 0, k))


def avatar_za():
    s = Svg(120, 124)
    _frame(s, tint(SKY, 0.45))
    s.add(_clip_head(C.za_head("happy", 6), 60, 66, 0.52))
    return s


def avatar_boss():
    s = Svg(120, 124)
    _frame(s, tint(SUN, 0.35))
    head = C.biz_head(5)
    s.add(_clip_head(head, 62, 64, 0.95))
    # a gold crown: the boss of the group
    s.add(path("M34 26 L40 8 L52 20 L60 4 L68 20 L80 8 L86 26 Z", fill=SUN, **_o(3.5)))
    return s


def jia_head(sw=5):
    o = _o(sw)
    skin = "#FFDCC2"
    hair = shade(BERRY, 0.35)
    out = [path("M-56 10 Q-66 -50 -10 -64 Q52 -70 60 -6 Q62 40 52 64 L30 30 Q-20 -10 -40 40 L-54 64 Z",
                fill=hair, **o),
           ellipse(0, 8, 48, 52, fill=skin, **o),
           path("M-48 -4 Q-30 -52 20 -46 Q44 -40 50 -6 Q18 -30 -48 -4 Z", fill=hair, **o),
           ellipse(-20, 14, 6, 8, fill=INK), ellipse(20, 14, 6, 8, fill=INK),
           circle(-18, 11, 2, fill=WHITE), circle(22, 11, 2, fill=WHITE),
           ellipse(-32, 32, 9, 5, fill=CORAL, fill_opacity=0.45), ellipse(32, 32, 9, 5, fill=CORAL, fill_opacity=0.45),
           path("M-12 36 Q0 48 12 36", fill="none", **o),
           circle(-50, 34, 5, fill=SUN, **_o(sw * 0.6)), circle(50, 34, 5, fill=SUN, **_o(sw * 0.6))]
    return out


def avatar_jia():
    s = Svg(120, 124)
    _frame(s, tint(CORAL, 0.55))
    s.add(_clip_head(jia_head(), 60, 64, 0.82))
    return s


def avatar_yi():
    s = Svg(120, 124)
    _frame(s, tint(LAVENDER, 0.5))
    s.add(_clip_head(C.student_head(5), 62, 70, 0.95))
    return s


def avatar_group():
    """The group's icon: four tiny faces in one frame."""
    s = Svg(120, 124)
    _frame(s, WHITE)
    for (x, y, col) in ((34, 36, tint(SUN, 0.3)), (86, 36, tint(SKY, 0.4)), (34, 88, tint(CORAL, 0.5)),
                        (86, 88, tint(LAVENDER, 0.5))):
        s.add(circle(x, y, 20, fill=col, stroke=INK, stroke_width=3))
        s.add(circle(x - 6, y - 2, 2.5, fill=INK))
        s.add(circle(x + 6, y - 2, 2.5, fill=INK))
        s.add(path("M%s %s Q%s %s %s %s" % (fmt(x - 6), fmt(y + 7), fmt(x), fmt(y + 12), fmt(x + 6), fmt(y + 7)),
                   fill="none", stroke=INK, stroke_width=2.5, stroke_linecap="round"))
    return s


# ---------------------------------------------------------------- icons of the app's bars
def icon_back():
    s = Svg(80, 80)
    s.add(path("M50 14 L24 40 L50 66", fill="none", stroke=INK, stroke_width=9, stroke_linecap="round",
               stroke_linejoin="round"))
    return s


def icon_more():
    s = Svg(80, 80)
    for x in (18, 40, 62):
        s.add(circle(x, 40, 7, fill=INK))
    return s


def icon_voice():
    s = Svg(84, 84)
    s.add(circle(42, 42, 36, fill="none", stroke=INK, stroke_width=5))
    s.add(circle(30, 42, 4, fill=INK))
    for r in (12, 22):
        s.add(path("M%s %s A%s %s 0 0 1 %s %s" % (fmt(30 + r * 0.7), fmt(42 - r * 0.7), r, r, fmt(30 + r * 0.7),
                                                  fmt(42 + r * 0.7)), fill="none", stroke=INK, stroke_width=5,
                   stroke_linecap="round"))
    return s


def icon_emoji():
    s = Svg(84, 84)
    s.add(circle(42, 42, 36, fill="none", stroke=INK, stroke_width=5))
    s.add(circle(30, 34, 5, fill=INK))
    s.add(circle(54, 34, 5, fill=INK))
    s.add(path("M26 50 Q42 66 58 50", fill="none", stroke=INK, stroke_width=5, stroke_linecap="round"))
    return s


def icon_plus():
    s = Svg(84, 84)
    s.add(circle(42, 42, 36, fill="none", stroke=INK, stroke_width=5))
    s.add(path("M42 24 V60 M24 42 H60", stroke=INK, stroke_width=5, stroke_linecap="round"))
    return s


def input_field():
    s = Svg(600, 88)
    s.add(path(rrect_d(2, 2, 596, 84, 16), fill=WHITE, stroke=shade(CHAT_GREY, 0.12), stroke_width=3))
    return s


def reply_btn():
    """One reply choice: a white card with a green edge and a speech mark."""
    s = Svg(960, 150)
    s.add(path(rrect_d(8, 14, 944, 128, 40), fill=INK, fill_opacity=SHADOW_OPACITY))
    s.add(path(rrect_d(8, 6, 944, 128, 40), fill=WHITE, stroke=INK, stroke_width=5))
    s.add(path(rrect_d(8, 6, 70, 128, 40, 40), fill=SELF_GREEN, stroke=INK, stroke_width=5))
    s.add(rect(44, 8, 34, 124, fill=SELF_GREEN))
    s.add(line(78, 8, 78, 132, stroke=INK, stroke_width=5))
    s.add(path("M30 52 Q30 40 42 40 H56 Q64 40 64 50 V62 Q64 72 54 72 H44 L36 82 L38 72 Q30 70 30 62 Z",
               fill=WHITE, **_o(3)))
    return s


def panel_bg():
    s = Svg(400, 200)
    s.add(path(rrect_d(0, 0, 400, 240, 44, 0), fill=tint(CHAT_GREY, 0.3), stroke=shade(CHAT_GREY, 0.15),
               stroke_width=4))
    s.add(path(pill_d(160, 16, 80, 10), fill=shade(CHAT_GREY, 0.2)))
    return s


def sticker_slot():
    s = Svg(240, 240)
    s.add(path(rrect_d(6, 6, 228, 228, 36), fill=WHITE, stroke=shade(CHAT_GREY, 0.2), stroke_width=4))
    return s


# ---------------------------------------------------------------- stickers
def _sticker(items_fn, bg):
    s = Svg(240, 240)
    s.add(circle(120, 128, 104, fill=INK, fill_opacity=0.12))
    s.add(circle(120, 120, 104, fill=bg, stroke=INK, stroke_width=5))
    s.add(items_fn(s))
    return s


def _hand(x, y, rot, sw=5, finger=True):
    """A fist, the index finger up."""
    out = []
    if finger:
        out.append(path(pill_d(-9, -52, 18, 50), fill=SKIN, **_o(sw)))
        out.append(path("M-4 -44 Q0 -48 4 -44", fill="none", stroke=SKIN_SHADE, stroke_width=sw * 0.7,
                        stroke_linecap="round"))
    out.append(path(rrect_d(-26, -10, 52, 40, 16), fill=SKIN, **_o(sw)))
    out.append(path("M-12 -8 V8 M2 -8 V8 M14 -6 V8", fill="none", stroke=SKIN_SHADE, stroke_width=sw * 0.8,
                    stroke_linecap="round"))
    return g(out, transform=tr(x, y, rot))


def sticker_wabizi():
    """Nose-picking: bored eyes, a finger up the nose."""
    def items(s):
        return [g(C.za_head("sleepy", 6), transform=tr(120, 124, 0, 0.98)),
                _hand(156, 200, -40),
                path("M170 54 l10 -16 M186 66 l18 -8", stroke=INK, stroke_width=5, stroke_linecap="round")]
    return _sticker(items, tint(SUN, 0.55))


def sticker_tiaoxin():
    """Provoking: a smug grin, tongue out, a beckoning hand."""
    def items(s):
        head = C.za_head("happy", 6)
        return [g(head, transform=tr(112, 124, -8, 0.96)),
                path("M106 156 Q114 186 126 160 Z", fill=CORAL, **_o(4)),
                g([ellipse(0, 0, 22, 18, fill=SKIN, **_o(5)),
                   path(pill_d(-20, -40, 12, 34), fill=SKIN, **_o(4)),
                   path(pill_d(-6, -44, 12, 38), fill=SKIN, **_o(4)),
                   path(pill_d(8, -40, 12, 34), fill=SKIN, **_o(4))], transform=tr(196, 170, 18)),
                path("M30 60 L44 72 M24 90 L40 92", stroke=INK, stroke_width=5, stroke_linecap="round")]
    return _sticker(items, tint(CORAL, 0.5))


def sticker_jiayou():
    """Cheering: a red headband and a raised fist."""
    def items(s):
        return [g(C.za_head("happy", 6), transform=tr(116, 128, 0, 0.94)),
                path("M48 76 Q116 40 186 76 L182 96 Q116 62 52 96 Z", fill=CORAL, **_o(4)),
                path("M182 84 L214 70 L206 96 Z", fill=CORAL, **_o(4)),
                g([ellipse(0, 0, 24, 22, fill=SKIN, **_o(5)),
                   path("M-14 -8 H14 M-14 4 H14", stroke=SKIN_SHADE, stroke_width=4, stroke_linecap="round")],
                  transform=tr(200, 150, -10)),
                path(round_star_d(44, 170, 18, 8), fill=SUN, **_o(3))]
    return _sticker(items, tint(MINT, 0.45))


def sticker_nuli():
    """Working hard: sweat drops, typing at a laptop."""
    def items(s):
        return [g(C.za_head("startled", 6), transform=tr(120, 108, 0, 0.86)),
                path("M50 176 L72 136 H168 L190 176 Z", fill=shade(CHAT_GREY, 0.25), **_o(5)),
                path("M40 176 H200 Q200 196 186 196 H54 Q40 196 40 176 Z", fill=shade(CHAT_GREY, 0.45), **_o(5)),
                circle(120, 156, 8, fill=WHITE),
                path("M186 60 Q196 78 186 84 Q176 78 186 60 Z", fill=SKY, **_o(3)),
                path("M52 70 Q60 84 52 90 Q44 84 52 70 Z", fill=SKY, **_o(3))]
    return _sticker(items, tint(SKY, 0.55))


def sticker_bikong():
    """Looking down the nose: big flared nostrils, eyes half shut in disdain."""
    def items(s):
        head = C.za_head("sleepy", 6)
        return [g(head, transform=tr(120, 136, 0, 1.0, 0.92)),
                ellipse(120, 150, 34, 22, fill=SKIN, **_o(5)),
                ellipse(106, 154, 9, 12, fill=INK), ellipse(134, 154, 9, 12, fill=INK),
                path("M40 150 q-14 -8 -20 -24 M200 150 q14 -8 20 -24", stroke=SKY, stroke_width=6,
                     stroke_linecap="round", fill="none")]
    return _sticker(items, tint(LAVENDER, 0.5))


def sticker_smile():
    """The polite smile that means the opposite."""
    def items(s):
        return [circle(120, 120, 70, fill=SUN, **_o(6)),
                path("M88 104 Q96 96 104 104 M136 104 Q144 96 152 104", stroke=INK, stroke_width=6,
                     stroke_linecap="round", fill="none"),
                path("M92 138 Q120 156 148 138", stroke=INK, stroke_width=6, stroke_linecap="round", fill="none"),
                ellipse(84, 130, 12, 7, fill=CORAL, fill_opacity=0.5), ellipse(156, 130, 12, 7, fill=CORAL, fill_opacity=0.5)]
    return _sticker(items, tint(SUN, 0.6))


def sticker_pie():
    """The boss's sticker: a grinning boss holding up a huge golden pie."""
    s = Svg(300, 260)
    s.add(path(rrect_d(10, 16, 280, 236, 40), fill=INK, fill_opacity=0.12))
    s.add(path(rrect_d(10, 10, 280, 236, 40), fill=tint(ORANGE, 0.6), stroke=INK, stroke_width=5))
    s.add(g(C.biz_head(5), transform=tr(96, 150, 0, 1.3)))
    s.add(ellipse(196, 96, 74, 56, fill=shade(SUN, 0.2), **_o(5)))
    s.add(ellipse(196, 88, 64, 44, fill=SUN, **_o(4)))
    for (x, y) in ((176, 76), (206, 70), (222, 94), (186, 100), (160, 92)):
        s.add(ellipse(x, y, 7, 4, fill=shade(WOOD, 0.1)))
    s.add(path("M150 150 Q140 124 150 112", stroke=INK, stroke_width=18 + 10, stroke_linecap="round", fill="none"))
    s.add(path("M150 150 Q140 124 150 112", stroke=mix(INK, SEA, 0.45), stroke_width=18, stroke_linecap="round",
               fill="none"))
    s.add(circle(150, 110, 12, fill="#F3C39F", **_o(4)))
    for (x, y) in ((254, 40), (270, 150), (130, 40)):
        s.add(path(round_star_d(x, y, 14, 6), fill=WHITE, **_o(3)))
    return s


# ---------------------------------------------------------------- the overtime level's weekend
def lock_wallpaper():
    """A lazy Saturday: sun, sea, a hammock between two palms."""
    w, h = 1600, 2400
    s = Svg(w, h)
    sky = s.lin(0, 0, 0, h, [(0, tint(SKY, 0.1)), (0.55, tint(SKY, 0.55)), (1, tint(SUN, 0.5))])
    s.add(rect(0, 0, w, h, fill=sky))
    s.add(circle(1080, 1300, 150, fill=tint(SUN, 0.2)))
    s.add(circle(1080, 1300, 110, fill=SUN))
    for (x, y, cw) in ((440, 1120, 260), (900, 980, 200), (620, 1480, 220)):
        s.add(path(cloud_d(x, y, cw, cw * 0.45), fill=WHITE, fill_opacity=0.9))
    s.add(path("M0 1700 Q800 1650 1600 1700 V2400 H0 Z", fill=SEA))
    s.add(path("M0 1760 Q400 1740 800 1770 T1600 1760", stroke=tint(SEA, 0.5), stroke_width=10, fill="none"))
    s.add(path("M0 1900 Q800 1830 1600 1900 V2400 H0 Z", fill=tint(SUN, 0.55)))
    for x, lean in ((410, -1), (1190, 1)):
        s.add(path("M%d 2120 Q%d 1900 %d 1700" % (x, x + lean * 30, x + lean * 60), stroke=shade(WOOD, 0.2),
                   stroke_width=34, stroke_linecap="round", fill="none"))
        for a in (-60, -20, 20, 60, 110):
            s.add(g(path("M0 0 Q60 -40 150 10 Q70 -10 0 0 Z", fill=GRASS, **_o(4)),
                    transform=tr(x + lean * 60, 1700, a + (0 if lean > 0 else 180), 1.3)))
    s.add(path("M460 1860 Q800 2020 1140 1860", stroke=CORAL, stroke_width=26, fill="none", stroke_linecap="round"))
    s.add(path("M460 1860 Q800 1990 1140 1860", stroke=WHITE, stroke_width=8, fill="none", stroke_dasharray="30 20"))
    return s


def notification_card():
    s = Svg(960, 260)
    s.add(path(rrect_d(4, 12, 952, 244, 44), fill=INK, fill_opacity=0.18))
    s.add(path(rrect_d(4, 4, 952, 244, 44), fill=WHITE, fill_opacity=0.94, stroke=INK, stroke_width=4))
    return s


def reaction_puff():
    s = Svg(160, 120)
    s.add(path(cloud_d(80, 60, 150, 90), fill=WHITE, stroke=INK, stroke_width=5))
    return s


def reaction_face():
    """The disdain sticker drawn large for the full-screen reaction."""
    s = Svg(600, 600)
    s.embed(sticker_bikong(), transform=tr(0, 0, 0, 2.5))
    return s


def files():
    return {
        "chat/bubble_left.svg": bubble(False),
        "chat/bubble_right.svg": bubble(True),
        "chat/time_pill.svg": time_pill(),
        "chat/avatar_za.svg": avatar_za(),
        "chat/avatar_boss.svg": avatar_boss(),
        "chat/avatar_jia.svg": avatar_jia(),
        "chat/avatar_yi.svg": avatar_yi(),
        "chat/avatar_group.svg": avatar_group(),
        "chat/icon_back.svg": icon_back(),
        "chat/icon_more.svg": icon_more(),
        "chat/icon_voice.svg": icon_voice(),
        "chat/icon_emoji.svg": icon_emoji(),
        "chat/icon_plus.svg": icon_plus(),
        "chat/input_field.svg": input_field(),
        "chat/reply_btn.svg": reply_btn(),
        "chat/panel_bg.svg": panel_bg(),
        "chat/sticker_slot.svg": sticker_slot(),
        "chat/sticker_wabizi.svg": sticker_wabizi(),
        "chat/sticker_tiaoxin.svg": sticker_tiaoxin(),
        "chat/sticker_jiayou.svg": sticker_jiayou(),
        "chat/sticker_nuli.svg": sticker_nuli(),
        "chat/sticker_bikong.svg": sticker_bikong(),
        "chat/sticker_smile.svg": sticker_smile(),
        "chat/sticker_pie.svg": sticker_pie(),
        "chat/lock_wallpaper.svg": lock_wallpaper(),
        "chat/notification_card.svg": notification_card(),
        "chat/reaction_puff.svg": reaction_puff(),
        "chat/reaction_face.svg": reaction_face(),
    }
