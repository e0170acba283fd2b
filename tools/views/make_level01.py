#!/usr/bin/env python3
"""Writes the carriage level's template (Views/Level01/Prefabs/Level01.prefab.json).

Positions are canvas units from the screen centre, y up. The aisle's walking line is at
y = -150 (1110 px down the 1920 px carriage picture); Vazurur lies across it near x = 20.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import LIGHT_TEXT, corner_button, hint_button, image, node, text, top_bar, write_view  # noqa: E402
from hints import HINTS  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "assets/Views/Level01/Prefabs/Level01.prefab.json")

WALK_Y = -150
SPEED = -130          # units per second, walking left towards the door
DRAWN_SPEED = {1: 86, 2: 95, 3: 88}  # what each walk animation is drawn for
START_X = 500         # every passenger starts here (its node's local x)
ZA_X = 20             # Vazurur across the aisle
AREA_W = 380          # his area, over his sprawled legs: a passenger inside it when he falls asleep trips
AREA_X = 70


def marker(name, x):
    return node(name, (x, 0), (48, 48), children=[
        node("no", (0, 0), (48, 48), [image("Images/level01/marker.svg")]),
        node("can", (0, 0), (54, 54), [image("Images/level01/marker_lit.svg")], active=False),
    ])


def passenger(index, skeleton):
    return {"name": "zeriv 0%d" % index, "active": False, "rect": {"pos": [START_X, 0], "size": [160, 260], "pivot": [0.5, 0]},
            "components": [
                {"type": "SkeletonGraphic", "skeletonData": skeleton, "startingAnimation": "map1walk", "startingLoop": True},
                {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
                {"type": "BoxCollider2D", "size": [40, 30], "offset": [0, 15]},
                {"type": "ZerivTrigger", "speed": SPEED, "walkDrawnSpeed": DRAWN_SPEED[index]},
            ]}


def main():
    view = {
        "name": "Level01", "active": False, "rect": {"fill": True},
        "components": [
            image("Images/level01/carriage_bg.svg", raycast=True),
            {"type": "Level01", "viewLayer": 0, "totalTime": 60, "backButtons": ["TopBar/CloseBtn"],
             "textCoin": "TopBar/Coin/Value", "textPower": "TopBar/Power/Value",
             "Zeriv01": "Aisle/Passengers/zeriv 01", "Zeriv02": "Aisle/Passengers/zeriv 02",
             "Zeriv03": "Aisle/Passengers/zeriv 03",
             "scrollbar": "TimePanel/Bar", "scrollbarPoint": ["TimePanel/Bar/Start", "TimePanel/Bar/Half", "TimePanel/Bar/End"],
             "txtScrollbar": "TimePanel/Time", "ScuessCount": "TimePanel/Count/Value"},
        ],
        "children": [
            top_bar(corner_button("CloseBtn", -50, "Images/ui/icon_close.svg", "Level01.OnCloseClick", size=110),
                    hint_button("TopBar/HintBtn", HINTS["carriage"], -190)),
            node("TimePanel", (0, 600), (940, 250), [image("Images/ui/card.svg")], [
                node("Title", (-300, 55), (260, 70), [text("剩余时间", 40, "#2b2d42", align=3)]),
                node("Time", (-90, 55), (200, 80), [text("01:00", 60, "#c44569", align=4)]),
                node("Count", (240, 55), (380, 80), children=[
                    node("Label", (-60, 0), (200, 70), [text("已通过", 40, "#2b2d42", align=5)]),
                    node("Value", (125, 0), (160, 80), [text("<color=red>0</color><color=green>/3</color>", 56, "#2b2d42", align=3)]),
                ]),
                node("Bar", (0, -40), (900, 60), [
                    image("Images/level01/time_bar_bg.svg"),
                    {"type": "Scrollbar", "handleRect": "TimePanel/Bar/Area/Fill", "direction": 0, "size": 0, "value": 0,
                     "interactable": False, "transition": "None"},
                ], [
                    {"name": "Area", "rect": {"fill": True}, "children": [
                        {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "size": [0, 0]},
                         "components": [image("Images/level01/time_bar_fill.svg")]}]},
                    marker("Start", -450), marker("Half", 0), marker("End", 450),
                ]),
            ]),
            node("Aisle", (0, WALK_Y), (1080, 10), children=[
                {"name": "LeftBox", "tag": "leftBox", "rect": {"pos": [-480, 60], "size": [60, 240]},
                 "components": [{"type": "BoxCollider2D", "size": [60, 240], "isTrigger": True}]},
                {"name": "VazururArea", "tag": "vazurur", "rect": {"pos": [AREA_X, 40], "size": [AREA_W, 160]},
                 "components": [{"type": "BoxCollider2D", "size": [AREA_W, 160], "isTrigger": True}]},
                {"name": "Za", "rect": {"pos": [ZA_X, 0], "size": [400, 400], "pivot": [0.5, 0]},
                 "components": [{"type": "SkeletonGraphic", "skeletonData": "Spine/za_carriage.skel.json", "startingAnimation": "map1lanidle",
                                 "startingLoop": True},
                                {"type": "SpineHelper", "_skeleton": "Aisle/Za"}]},
                node("Passengers", (0, 0), (10, 10), children=[
                    passenger(1, "Spine/zeriv01.skel.json"),
                    passenger(2, "Spine/zeriv02.skel.json"),
                    passenger(3, "Spine/zeriv03.skel.json"),
                ]),
            ]),
            node("WakeBtn", (0, -700), (320, 320), [
                {"type": "Image", "color": "#ffffff00"},
                {"type": "PressBtn", "openAnimation": {"path": "Aisle/Za", "component": "SpineHelper"},
                 "btn_show": "WakeBtn/Show", "btn_gray": "WakeBtn/Gray"},
            ], [
                node("Show", (0, 0), (300, 300), [image("Images/level01/wake_btn.svg")]),
                node("Gray", (0, 0), (300, 300), [image("Images/level01/wake_btn_pressed.svg")], active=False),
                node("Label", (0, -200), (600, 70), [text("按住叫醒咋，松开他又睡着", 40, LIGHT_TEXT)]),
            ]),
        ],
    }
    write_view(OUT, view)


if __name__ == "__main__":
    main()
