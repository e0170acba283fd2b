#!/usr/bin/env python3
"""Writes the peeping level's template (Views/Level02View/Prefabs/Level02View.prefab.json).

Positions are canvas units from the screen centre, y up. The pictures are crops of one
stage drawn by tools/art/level02_art.py, which also says where each crop goes, so the
template and the art cannot drift apart.

The first part: Vazurur ("Za", the dragged node, resting at x = 0 so the lean begins at
x <= -70) with his upright look, his leaning look and skeleton, and the face that moves as
he leans; the press area "PeepArea" over him carries LongPressBtn. Xiaozi stands outside
both parts, so she is there for the question too. The chat he reads ("ImageTalk") also
stays up for the second part, where her question and the two answers come: "AnswerA"
plays dumb and wins, "AnswerB" falls for her trap and loses.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "art"))
sys.dont_write_bytecode = True
from common import LIGHT_TEXT, corner_button, hint_button, image, node, text, top_bar, write_view  # noqa: E402
from hints import HINTS  # noqa: E402
import level02_art as art  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")
OUT = os.path.join(ROOT, "assets/Views/Level02View/Prefabs/Level02View.prefab.json")
IMG = "Images/level02/"
INK = "#2b2d42"


def pic(name, sprite, spot, **extra):
    r = {"pos": spot["pos"], "size": spot["size"]}
    if "pivot" in spot:
        r["pivot"] = spot["pivot"]
    n = {"name": name, "rect": r, "components": [image(IMG + sprite)]}
    n.update(extra)
    return n


def skeleton(name, data, animation=None, loop=False, active=True):
    c = {"type": "SkeletonGraphic", "skeletonData": "Spine/%s.skel.json" % data}
    if animation:
        c["startingAnimation"] = animation
        c["startingLoop"] = loop
    n = {"name": name, "rect": {"pos": [0, 0], "size": [10, 10]}, "components": [c]}
    if not active:
        n["active"] = False
    return n


def chat_line(name, y, line, mine):
    """One message of the chat: hers on the right, her friend's on the left."""
    w, h = art.XIAOZI_BUBBLE if mine else art.FRIEND_BUBBLE
    x = (art.CHAT_SIZE[0] - w) / 2 - 30
    sprite = "bubble_xiaozi.svg" if mine else "bubble_friend.svg"
    return node(name, (x if mine else -x, y), (w, h), [image(IMG + sprite)], [
        node("Text", (0, 6), (w - 60, h - 24), [text(line, 32, INK, align=4)]),
    ])


def main():
    lay = art.layout()
    face = lay["face"]
    za = {"name": "Za", "rect": {"pos": [0, 0], "size": [10, 10]}, "children": [
        pic("Sit", "za_sit.svg", lay["za_sit"]),
        pic("Lean", "za_lean.svg", lay["za_lean"], active=False),
        skeleton("LeanSpine", "za_peep", "peep", True, active=False),
        pic("Face", "za_head.svg", face),
        {"name": "FaceEnd", "rect": {"pos": lay["face_end"]["pos"], "size": [10, 10]},
         "scale": [lay["face_end"]["scale"]] * 3},
    ]}
    hand = skeleton("Hand", "drag_hint", "loop", True)
    hand["rect"] = {"pos": [330, -200], "size": [10, 10]}
    hand["children"] = [node("Label", (-330, -440), (1000, 80), [text("按住za向左拖，凑过去偷看小紫的屏幕", 44, LIGHT_TEXT)])]
    part1 = {"name": "Part1", "rect": {"fill": True}, "children": [
        za,
        pic("DeskRight", "desk_right.svg", lay["desk_right"]),
        node("IconTips", (300, 150), (240, 90), [image(IMG + "progress_pill.svg")], [
            node("Value", (40, 4), (120, 70), [text("0/5", 44, INK, align=4)]),
        ]),
        node("PeepArea", (250, -250), (560, 900), [
            {"type": "Image", "color": "#ffffff00"},
            {"type": "LongPressBtn", "partOneObj": "Part1", "partTwoObj": "Part2",
             "xiaohongSpine": "Xiaozi", "vazururSpine": "Part1/Za/LeanSpine", "tipsSpine": "Part1/PeepingEye",
             "faceStart": "Part1/Za/Face", "faceEnd": "Part1/Za/FaceEnd", "imageTarget": "Part1/Za",
             "hand": "Part1/Hand", "imageLeft": "Part1/Za/Sit", "imageLeftUper": "Part1/Za/Lean",
             "imageTalkBg": "ImageTalkBg", "imageTalk": "ImageTalk",
             "textIconTips": "Part1/IconTips/Value", "textTips": "Progress/Text",
             "textPeepingTips": "Part1/PeepingTips", "interval": 0.5},
        ]),
        hand,
        node("PeepingTips", (40, -640), (820, 110),
             [image(IMG + "peeping_banner.svg"), text("偷看中…她一回头就赶紧松手！", 46, LIGHT_TEXT)], active=False),
        dict(skeleton("PeepingEye", "peep_hint", "loop", True, active=False), rect={"pos": [-390, -636], "size": [10, 10]}),
    ]}
    question = [
        node("Question", (40, 100), (760, 230), [image(IMG + "question_bubble.svg")], [
            node("Text", (0, 24), (660, 140), [text("za，你知道今晚团建吃什么吗？", 46, INK)]),
        ]),
        node("AnswerA", (0, -600), (880, 150), [
            image(IMG + "answer_a.svg", raycast=True),
            {"type": "Button", "onClick": ["Level02View.OnBtnAClick"]}, {"type": "ButtonClickSound"}], [
            node("Text", (0, 6), (800, 100), [text("A：啊？今晚还有团建？", 46, INK)]),
        ]),
        node("AnswerB", (0, -780), (880, 150), [
            image(IMG + "answer_b.svg", raycast=True),
            {"type": "Button", "onClick": ["Level02View.OnBtnBClick"]}, {"type": "ButtonClickSound"}], [
            node("Text", (0, 6), (800, 100), [text("B：火锅呗，我早就知道啦！", 46, INK)]),
        ]),
    ]
    part2 = {"name": "Part2", "rect": {"fill": True}, "active": False, "children": [
        pic("ZaSit", "za_sit.svg", lay["za_sit"]),
        pic("ZaFace", "za_head_nervous.svg", face),
        pic("DeskRight", "desk_right.svg", lay["desk_right"]),
    ] + question}
    talk = node("ImageTalk", (0, 425), art.CHAT_SIZE, [image(IMG + "chat_panel.svg")], [
        node("Title", (60, 165), (640, 60), [text("小紫和闺蜜的聊天", 36, LIGHT_TEXT, align=3)]),
        chat_line("Line1", 60, "闺蜜：你旁边那个za，又在偷看你屏幕吧？", False),
        chat_line("Line2", -45, "八成是！等会儿我套他一句话", True),
        chat_line("Line3", -150, "就问今晚团建吃啥，答出火锅就是他偷看了", True),
    ], active=False)
    view = {
        "name": "Level02View", "active": False, "rect": {"fill": True},
        "components": [
            {"type": "Image", "color": "#f4eee2", "raycastTarget": True},
            {"type": "Level02View", "viewLayer": 0, "backButtons": ["TopBar/CloseBtn"],
             "textCoin": "TopBar/Coin/Value", "textPower": "TopBar/Power/Value",
             "xiaohongSpine": "Xiaozi", "part1": "Part1", "part2": "Part2",
             "imageleft": "Part1/Za/Sit", "imageLeftUper": "Part1/Za/Lean",
             "imageFace": "Part1/Za/Face", "targetImage": "Part1/Za"},
        ],
        "children": [
            node("Backdrop", (0, 0), (art.BG_W, art.BG_H), [image(IMG + "office_bg.svg")]),
            skeleton("Xiaozi", "xiaozi", "map2start", False),
            part1,
            part2,
            node("ImageTalkBg", (0, 425), (940, 460), [{"type": "Image", "color": "#2b2d4233"}], active=False),
            talk,
            node("Progress", (0, 680), (900, 130), [image("Images/ui/card.svg")], [
                node("Text", (0, 0), (820, 100), [text("偷看成功，0/5", 52, INK)]),
            ]),
            top_bar(corner_button("CloseBtn", -50, "Images/ui/icon_close.svg", "Level02View.OnCloseClick", size=110),
                    hint_button("TopBar/HintBtn", HINTS["peeping"], -190)),
        ],
    }
    write_view(OUT, view)


if __name__ == "__main__":
    main()
