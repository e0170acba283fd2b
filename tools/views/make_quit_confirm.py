#!/usr/bin/env python3
"""Writes the quit question's template (Views/QuitConfirmView/Prefabs/QuitConfirmView.prefab.json),
opened by the back key on the map.

Positions are canvas units from the screen centre, y up. The card is the shell screens'
panel in coral with the home-time clock; staying is the green button, on the right
where the thumb rests, and what the back key presses.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import LIGHT_TEXT, image, node, text  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "assets/Views/QuitConfirmView/Prefabs/QuitConfirmView.prefab.json")

INK = "#2b2d42"


def button(name, x, sprite, label, handler):
    return node(name, (x, -285), (380, 140), [
        {"type": "Image", "sprite": sprite},
        {"type": "Button", "onClick": [handler]},
        {"type": "ButtonClickSound"},
    ], [{"name": "Label", "rect": {"fill": True, "pos": [0, 8]}, "components": [text(label, 54, LIGHT_TEXT)]}])


def view():
    return {
        "name": "QuitConfirmView", "active": False, "rect": {"fill": True},
        "components": [
            # Catches the touches beside the card: a tap there means "stay".
            {"type": "Image", "color": "#00000001"},
            {"type": "QuitConfirmView", "viewLayer": 2, "isMask": True, "touchMaskClose": True,
             "backButtons": ["Panel/StayBtn"]},
        ],
        "children": [
            node("Panel", (0, 0), (900, 860), [image("Images/ui/panel_quit.svg", raycast=True)], [
                node("Title", (0, 352), (700, 110), [text("退出游戏？", 66, LIGHT_TEXT)]),
                node("Clock", (0, 118), (440, 300), [image("Images/ui/quit_clock.svg")]),
                node("Message", (0, -102), (760, 150),
                     [text("六点整，打卡下班？\n进度已经存好，老板不会发现的。", 40, INK)]),
                button("QuitBtn", -200, "Images/ui/btn_secondary.svg", "退出", "QuitConfirmView.OnQuitClick"),
                button("StayBtn", 200, "Images/ui/btn_green.svg", "再玩一会", {"call": "BaseView.Close", "arg": False}),
            ]),
        ],
    }


if __name__ == "__main__":
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(view(), f, ensure_ascii=False, indent=1)
        f.write("\n")
