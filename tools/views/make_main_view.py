#!/usr/bin/env python3
"""Writes the main map's template from the map art's pin layout.

The pins come from assets/Images/map/map_layout.json (map pixels, origin at the map's
centre, y up); run again whenever the map art moves its places.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import LIGHT_TEXT, corner_button, text, top_bar, write_view  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
LAYOUT = os.path.join(ROOT, "assets/Images/map/map_layout.json")
OUT = os.path.join(ROOT, "assets/Views/MainView/Prefabs/MainView.prefab.json")

# Which button each place gets: handler and the name shown under the pin.
PLACES = {
    "fruits": ("OnOpenGame01", "水果摊", 1),
    "peeping": ("OnOpenGame02", "偷看屏幕", 2),
    "overtime": ("OnOpenGame03", "拒绝加班", 3),
    "carriage": ("OnOpenGame04", "地铁车厢", 4),
    "groupchat": ("OnOpenGame05", "公司群聊", 5),
    "clues": ("OnOpenGame06", "会议室找茬", 6),
}
DEFAULT = {"carriage": (-820, -120), "peeping": (-430, 260), "fruits": (-60, -300),
           "groupchat": (250, 280), "overtime": (560, -160), "clues": (860, 300)}


def label(name, s, size, color, pos=(0, 8), rect_size=None):
    rect = {"fill": True, "pos": list(pos)} if rect_size is None else {"pos": list(pos), "size": list(rect_size)}
    return {"name": name, "rect": rect, "components": [text(s, size, color)]}


def button(name, pos, size, sprite, handler, children, extra_components=()):
    return {"name": name, "rect": {"pos": list(pos), "size": list(size)},
            "components": [{"type": "Image", "sprite": sprite},
                           {"type": "Button", "onClick": ["MainView." + handler]},
                           {"type": "ButtonClickSound"}] + list(extra_components),
            "children": children}


def pins(layout):
    out = []
    for key, (handler, title, number) in PLACES.items():
        x, y = layout.get(key, DEFAULT[key])
        out.append({"name": "Pin_" + key, "rect": {"pos": [x, y + 110], "size": [200, 220]},
                    "components": [{"type": "Image", "sprite": "Images/ui/level_pin.svg"},
                                   {"type": "Button", "onClick": ["MainView." + handler]},
                                   {"type": "ButtonClickSound"}],
                    "children": [
                        # The saved level's pin wears the lit picture; the map shows it.
                        {"name": "Current", "active": False, "rect": {"fill": True},
                         "components": [{"type": "Image", "sprite": "Images/ui/level_pin_current.svg", "raycastTarget": False}]},
                        label("Number", str(number), 72, "#2b2d42", pos=(0, 38), rect_size=(120, 110)),
                        # A level won at least once carries a stamp on its shoulder.
                        {"name": "Done", "active": False, "rect": {"pos": [72, 70], "size": [84, 84]},
                         "components": [{"type": "Image", "sprite": "Images/ui/level_done.svg", "raycastTarget": False}]},
                        {"name": "Name", "rect": {"pos": [0, -140], "size": [320, 76]},
                         "components": [{"type": "Image", "sprite": "Images/ui/counter_bg.svg", "raycastTarget": False}],
                         "children": [label("Label", title, 40, LIGHT_TEXT, pos=(0, 2))]},
                    ]})
    return out


def main():
    layout = {}
    if os.path.exists(LAYOUT):
        with open(LAYOUT, encoding="utf-8") as f:
            for p in json.load(f):
                layout[p["level"]] = (p["x"], p["y"])
    view = {
        "name": "MainView", "active": False, "rect": {"fill": True},
        "components": [
            {"type": "Image", "color": "#8ed1fc"},
            {"type": "MainView", "viewLayer": 0, "MapNode": "Map", "MapDrag": "Map/MapImage",
             "textCoin": "TopBar/Coin/Value", "textPower": "TopBar/Power/Value",
             "pathLine": "Map/MapImage/PathLine", "textLevel": "BottomBar/BlockBtn/Level"},
        ],
        "children": [
            {"name": "Map", "rect": {"size": [2160, 1560]},
             "children": [
                 {"name": "MapImage", "rect": {"size": [2160, 1560]},
                  "components": [{"type": "Image", "sprite": "Images/map/map.svg"},
                                 {"type": "TouchDrag", "DragTarget": "Map", "IsRestrictedRrea": True,
                                  "RestrictedRrea": [0, 0, 0, 0]}],
                  # The trail to the next level lies on the road, under the pins.
                  "children": [{"name": "PathLine", "rect": {"fill": True}, "components": [{"type": "UICLineRenderer"}]}]
                  + pins(layout)},
             ]},
            top_bar(corner_button("RoleBtn", -200, "Images/ui/btn_round.svg", "MainView.OnRoleBtnClick", "Images/ui/icon_role.svg"),
                    corner_button("SettingBtn", -50, "Images/ui/btn_round.svg", "MainView.OpenSetting", "Images/ui/icon_settings.svg")),
            {"name": "BottomBar", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pos": [0, 190], "size": [600, 200]},
             "children": [
                 {"name": "Hint", "rect": {"pos": [0, 128], "size": [640, 64]},
                  "components": [{"type": "Image", "sprite": "Images/ui/hint_bar.svg", "raycastTarget": False}],
                  "children": [label("Label", "左右拖动地图，点地点直接进入关卡", 32, LIGHT_TEXT, pos=(0, 1))]},
                 button("BlockBtn", (0, 0), (544, 170), "Images/ui/btn_primary.svg", "OnBlockBtnClick",
                        # The second line names the level the button opens; MainView fills it in.
                        [label("Label", "继续闯关", 56, LIGHT_TEXT, pos=(0, 36), rect_size=(500, 70)),
                         label("Level", "", 36, "#fff4e0", pos=(0, -14), rect_size=(480, 46))]),
                 # Straight into the fruit game, without its intro.
                 button("FruitBtn", (400, 0), (170, 170), "Images/ui/btn_round.svg", "OpenFruitsGame",
                        [{"name": "Icon", "rect": {"pos": [0, 6], "size": [100, 100]},
                          "components": [{"type": "Image", "sprite": "Images/fruits/gk3_apple.svg", "raycastTarget": False}]},
                         {"name": "Name", "rect": {"pos": [0, -112], "size": [200, 60]},
                          "components": [{"type": "Image", "sprite": "Images/ui/counter_bg.svg", "raycastTarget": False}],
                          "children": [label("Label", "叠水果", 36, LIGHT_TEXT, pos=(0, 1))]}]),
             ]},
        ],
    }
    write_view(OUT, view)


if __name__ == "__main__":
    main()
