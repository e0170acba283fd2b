#!/usr/bin/env python3
"""Writes the templates of the simulated SDK (desktop runs as a phone): its full-screen
advert and the developer's panel that raises its events."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import LIGHT_TEXT, image, node, text, write_view  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "assets/Views/Sdk/SimulatedAdvert.prefab.json")
PANEL_OUT = os.path.join(ROOT, "assets/Views/Sdk/SimulatedSdkPanel.prefab.json")

# Menu entries: node name, label, what SimulatedSdkPanel.Trigger gets.
ENTRIES = [
    ("SdkReward", "激励视频", "reward"),
    ("SdkFullScreen", "插屏视频", "fullscreen"),
    ("SdkPush", "收到推送", "push"),
    ("SdkClick", "点击通知", "click"),
    ("SdkWeb", "H5 消息", "web"),
    ("SdkRealName", "实名认证通过", "realname"),
    ("SdkAntiAddiction", "防沉迷提醒", "antiaddiction"),
]

INK = "#2b2d42"


def corner(name, anchor, pivot, pos, size, components, children=()):
    n = {"name": name, "rect": {"anchorMin": anchor, "anchorMax": anchor, "pivot": pivot, "pos": pos, "size": size},
         "components": components}
    if children:
        n["children"] = list(children)
    return n


def write(path, view):
    write_view(path, view)
    print("wrote", os.path.relpath(path))


def panel():
    """A small SDK button at the left edge; it opens a menu of the simulated SDK's events."""
    rows = []
    top = 330
    for i, (name, label, arg) in enumerate(ENTRIES):
        rows.append(node(name, (0, top - i * 118), (560, 106),
                         [{"type": "Image", "sprite": "Images/ui/btn_secondary.svg"},
                          {"type": "Button", "onClick": [{"call": "SimulatedSdkPanel.Trigger", "arg": arg}]},
                          {"type": "ButtonClickSound"}],
                         [node("Label", (0, 7), (540, 80), [text(label, 40, LIGHT_TEXT)])]))
    return {
        # Lets touches through everywhere but on its own buttons.
        "name": "SimulatedSdkPanel", "rect": {"fill": True},
        "components": [{"type": "SimulatedSdkPanel", "menu": "SdkMenu"}],
        "children": [
            corner("SdkBtn", [0, 0.3], [0, 0.5], [16, 0], [118, 118],
                   [{"type": "Image", "sprite": "Images/ui/btn_round.svg"},
                    {"type": "Button", "onClick": ["SimulatedSdkPanel.OnToggleMenu"]},
                    {"type": "ButtonClickSound"}],
                   [node("Label", (0, 6), (110, 60), [text("SDK", 34, INK)])]),
            {"name": "SdkMenu", "active": False, "rect": {"fill": True},
             "components": [{"type": "Image", "color": "#0b0d1a99"},
                            {"type": "Button", "onClick": ["SimulatedSdkPanel.OnToggleMenu"]}],
             "children": [
                 node("Panel", (0, 0), (760, 1140), [image("Images/ui/panel.svg", raycast=True)],
                      [node("Title", (0, 480), (600, 100), [text("模拟 SDK", 60, INK)]),
                       node("Hint", (0, -520), (680, 50), [text("点空白处收起", 30, "#2b2d4299")])] + rows),
             ]},
        ],
    }


def main():
    write(PANEL_OUT, panel())
    view = {
        "name": "SimulatedAdvert", "rect": {"fill": True},
        "components": [
            # Catches every touch, so nothing of the game beneath reacts while it plays.
            {"type": "Image", "sprite": "Images/sdk/advert_bg.svg", "raycastTarget": True},
            {"type": "SimulatedAdvert", "countdownLabel": "Countdown/Label", "rewardLabel": "Reward",
             "closeButton": "AdvertClose"},
        ],
        "children": [
            corner("Badge", [0, 1], [0, 1], [40, -60], [140, 64], [image("Images/sdk/advert_badge.svg")],
                   [node("Label", (0, 2), (140, 64), [text("广告", 34, LIGHT_TEXT)])]),
            corner("Countdown", [1, 1], [1, 1], [-40, -48], [440, 90], [image("Images/ui/counter_bg.svg")],
                   [node("Label", (0, 2), (420, 80), [text("5 秒后可领取奖励", 38, LIGHT_TEXT)])]),
            corner("AdvertClose", [1, 1], [1, 1], [-50, -160], [110, 110],
                   [{"type": "Image", "sprite": "Images/ui/icon_close.svg"},
                    {"type": "Button", "onClick": ["SimulatedAdvert.OnCloseClick"]},
                    {"type": "ButtonClickSound"}], ()),
            node("Brand", (0, 640), (1000, 150), [text("元气冰美式", 120, INK)]),
            node("Slogan", (0, 510), (1000, 80), [text("上班续命 · 一口回血", 56, "#c44569")]),
            node("Hero", (0, 40), (560, 770), [image("Images/sdk/advert_coffee.svg")]),
            node("Offer", (0, -420), (900, 110), [text("第二杯半价 · 打工人专享", 64, INK)]),
            node("Action", (0, -600), (600, 170),
                 [{"type": "Image", "sprite": "Images/ui/btn_primary.svg"},
                  {"type": "Button", "onClick": ["SimulatedAdvert.OnActionClick"]},
                  {"type": "ButtonClickSound"}],
                 [node("Label", (0, 10), (600, 120), [text("立即领取优惠", 58, LIGHT_TEXT)])]),
            corner("Reward", [0.5, 0], [0.5, 0], [0, 110], [1000, 70], [text("看完即可获得奖励：金币 ×5", 42, INK)]),
        ],
    }
    write(OUT, view)


if __name__ == "__main__":
    main()
