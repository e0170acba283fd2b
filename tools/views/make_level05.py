#!/usr/bin/env python3
"""Writes the overtime level's template (Views/Level05View/Prefabs/Level05View.prefab.json).

A private chat with the boss on a Saturday morning. The 16 messages are the rows Msg00 to
Msg15 of the chat list, in the level's numbering (every path shows them in ascending
order); their words are in the table below. Over the chat lies the phone's lock screen
(it slides away to the left) with the boss's notification on it, the level's own start
panel: a tap on it opens the chat.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from chat_common import INK, chat_view, rect, sticker_row, text_row, time_row  # noqa: E402
from common import write_view  # noqa: E402
from common import image, text  # noqa: E402
from hints import HINTS  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "assets/Views/Level05View/Prefabs/Level05View.prefab.json")

# (speaker, words or a sticker) by message number.
MESSAGES = [
    ("boss", "小za，这周末有空吗？"),                                               # 0
    ("za", "没空！"),                                                               # 1 turn 1, A
    ("za", "好啊，我正好没什么事"),                                                  # 2 turn 1, B
    ("boss", "公司有个急活，周六来加个班。就半天，很快的。"),                          # 3
    ("za", "有加班费吗？"),                                                         # 4 turn 2, A
    ("za", "好的，放心吧"),                                                         # 5 turn 2, B
    ("boss", "谈钱多伤感情。中午公司管饭，盒饭还加鸡腿！"),                            # 6
    ("za", "加班费和午餐不冲突啊！"),                                               # 7 turn 3, A
    ("za", "谢谢老板"),                                                             # 8 turn 3, B
    ("boss", "年轻人要有奉献精神！我像你这么大的时候，周末都睡在公司。"),              # 9
    ("boss", ("Images/chat/sticker_pie.svg", "明年给你升职加薪")),                   # 10 the boss's sticker
    ("za", ("Images/chat/sticker_bikong.svg", "用鼻孔看你")),                       # 11 sticker 0
    ("za", ("Images/chat/sticker_smile.svg", "呵呵")),                              # 12 sticker 1
    ("boss", "行吧行吧。那你说，你什么时候能到公司？"),                                # 13
    ("za", "周一"),                                                                # 14 turn 4, A
    ("za", "10点前到"),                                                             # 15 turn 4, B
]

STICKERS = [  # panel order: node name, picture, caption, handler and its argument
    ("Sticker0", "Images/chat/sticker_bikong.svg", "用鼻孔看你", {"call": "Level05View.OnEmoBtnClick", "arg": 0}),
    ("Sticker1", "Images/chat/sticker_smile.svg", "呵呵", {"call": "Level05View.OnEmoBtnClick", "arg": 1}),
]


def rows():
    out = [time_row("Time", "周六 09:30")]
    for i, (who, what) in enumerate(MESSAGES):
        name = "Msg%02d" % i
        if isinstance(what, tuple):
            size = (300, 260) if who == "boss" else (240, 240)
            marker = "BossEmoCtr" if who == "boss" else "VazururEmoCtr"
            out.append(sticker_row(name, who, what[0], what[1], size=size, marker=marker))
        else:
            out.append(text_row(name, who, what, None, "BossTalkCtr" if who == "boss" else "VazururTalkCtr"))
    return out


def lock_screen():
    """The weekend lock screen: it slides away to the left when the chat opens."""
    white = "#ffffff"
    return {"name": "LockScreen", "rect": {"fill": True},
            "components": [{"type": "Image", "color": "#8ed1fc", "raycastTarget": True}],
            "children": [
                {"name": "Wallpaper", "rect": {"size": [1600, 2400]}, "components": [image("Images/chat/lock_wallpaper.svg")]},
                {"name": "Clock", "rect": rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -260), (900, 240)),
                 "components": [text("09:30", 200, white)]},
                {"name": "Date", "rect": rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -500), (900, 70)),
                 "components": [text("12月26日 星期六", 52, white)]},
                {"name": "Mood", "rect": rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 120), (900, 60)),
                 "components": [text("难得的周末，躺平中……", 40, white)]},
            ]}


def start_panel():
    grey = "#8a8d9a"
    return {"name": "StartPanel", "rect": rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -520), (960, 260)),
            "components": [image("Images/chat/notification_card.svg", raycast=True),
                           {"type": "Button", "onClick": ["Level05View.OnStartTipsClick"]}],
            "children": [
                {"name": "Icon", "rect": rect((0, 0.5), (0, 0.5), (0, 0.5), (40, 0), (120, 124)),
                 "components": [image("Images/chat/avatar_boss.svg")]},
                {"name": "App", "rect": rect((0, 1), (0, 1), (0, 1), (190, -30), (500, 40)),
                 "components": [text("消息 · 刚刚", 30, grey, align=0)]},
                {"name": "Sender", "rect": rect((0, 1), (0, 1), (0, 1), (190, -80), (700, 56)),
                 "components": [text("老板", 44, INK, align=0)]},
                {"name": "Preview", "rect": rect((0, 1), (0, 1), (0, 1), (190, -146), (720, 56)),
                 "components": [text("小za，这周末有空吗？", 42, INK, align=0)]},
                {"name": "Hint", "rect": rect((0.5, 0), (0.5, 0), (0.5, 1), (0, -30), (560, 76)),
                 "components": [image("Images/ui/counter_bg.svg")],
                 "children": [{"name": "Text", "rect": {"fill": True},
                               "components": [text("点一下，看看老板说什么", 36, "#ffffff")]}]},
            ]}


def reaction():
    return {"name": "Reaction", "rect": {"pos": [0, 150], "size": [700, 700]},
            "components": [{"type": "SkeletonGraphic", "skeletonData": "Spine/bikong.skel.json"}]}


def main():
    view = chat_view("Level05View", "老板", rows(), STICKERS, HINTS["overtime"], interval=1.2,
                     extra_fields={"startTips": "StartPanel", "startTf": "LockScreen",
                                   "bikongSpine": {"path": "Reaction", "component": "SkeletonGraphic"}},
                     extra_children=[reaction(), lock_screen(), start_panel()])
    write_view(OUT, view)


if __name__ == "__main__":
    main()
