#!/usr/bin/env python3
"""Writes the find-the-clues level's template (Views/FindHoleView/Prefabs/FindHoleView.prefab.json).

Positions are canvas units from the parent's centre, y up. The picture's clue spots come
from assets/Images/clues/clue_layout.json (picture pixels, y down), written by the art
generator, so the spots, highlights and found-marks sit on the drawn objects.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import LIGHT_TEXT, corner_button, image, node, text, top_bar, write_view  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "assets/Views/FindHoleView/Prefabs/FindHoleView.prefab.json")
LAYOUT = os.path.join(ROOT, "assets/Images/clues/clue_layout.json")

INK = "#2b2d42"
PICTURE_Y = -75   # the picture's centre: between the prompt card and the buttons
PROMPT_Y = 665    # the prompt card's centre, just below the top bar of a 1920-high canvas
BUTTONS_Y = -830  # the buttons' centre, just above the bottom of a 1920-high canvas
RING_PAD = 20     # the rings' pictures reach this far beyond their spot on every side


def spot_pos(layout, clue):
    w, h = layout["size"]
    x, y = clue["center"]
    return (x - w / 2, h / 2 - y)


def button(name, pos, size, sprite, handler, label, font=58, anchor=None):
    b = node(name, pos, size, [image(sprite, raycast=True), {"type": "Button", "onClick": [handler]}, {"type": "ButtonClickSound"}],
             [{"name": "Label", "rect": {"fill": True, "pos": [0, 8]}, "components": [text(label, font, LIGHT_TEXT)]}])
    if anchor:
        b["rect"].update({"anchorMin": anchor, "anchorMax": anchor})
    return b


def dim_panel(name, card_sprite, title, title_colour, body, buttons):
    """A verdict panel: the whole screen dimmed (it takes every touch), a card in the middle."""
    return {"name": name, "active": False, "rect": {"fill": True},
            "components": [{"type": "Image", "color": "#2b2d4299", "raycastTarget": True}],
            "children": [node("Card", (0, -60), (860, 520), [image(card_sprite)], [
                node("Title", (0, 192), (700, 90), [text(title, 58, LIGHT_TEXT)]),
                body,
            ] + buttons)]}


def main():
    with open(LAYOUT, encoding="utf-8") as f:
        layout = json.load(f)
    pw, ph = layout["size"]
    clues = layout["clues"]

    found = [node("Found%d" % c["index"], spot_pos(layout, c), (c["size"][0] + 2 * RING_PAD, c["size"][1] + 2 * RING_PAD),
                  [image("Images/clues/found_%d.svg" % c["index"])], active=False) for c in clues]
    highlights = [node("Highlight%d" % c["index"], spot_pos(layout, c), (c["size"][0] + 2 * RING_PAD, c["size"][1] + 2 * RING_PAD),
                       [image("Images/clues/highlight_%d.svg" % c["index"])], active=False) for c in clues]
    spots = [node("Clue%d" % c["index"], spot_pos(layout, c), tuple(c["size"]),
                  [{"type": "Image", "color": "#ffffff00", "raycastTarget": True},
                   {"type": "Button", "transition": "None",
                    "onClick": [{"call": "FindHoleView.onTipsPointClick", "arg": c["index"]}]},
                   {"type": "ButtonClickSound"}, {"type": "FindHolePoint"}]) for c in clues]

    view = {
        "name": "FindHoleView", "active": False, "rect": {"fill": True},
        "components": [
            # The level is a window over the map: its backdrop takes every touch the picture does not.
            {"type": "Image", "color": "#cfe6f5", "raycastTarget": True},
            {"type": "FindHoleView", "viewLayer": 2, "CanHide": True, "touchMaskClose": True, "IsWindowOpenAni": True,
             "textCoin": "TopBar/Coin/Value", "textPower": "TopBar/Power/Value",
             "imagePointList": [{"path": "Picture/Highlight%d" % c["index"], "component": "Image"} for c in clues],
             "imageOkList": [{"path": "Picture/Found%d" % c["index"], "component": "Image"} for c in clues],
             "wrongObj": "WrongPanel", "rightObj": "RightPanel",
             "backButtons": ["RightPanel/Card/ContinueBtn", "WrongPanel/Card/RetryBtn", "TopBar/CloseBtn"],
             "endTips": "RightPanel/Card/Punch", "textTips": "Prompt/TipsText",
             "Found": ["Picture/Clue%d" % c["index"] for c in clues]},
        ],
        "children": [
            top_bar(corner_button("CloseBtn", -50, "Images/ui/icon_close.svg", "FindHoleView.OnClose", size=110)),
            # The prompt, picture and buttons keep together around the centre; a taller screen
            # gives its extra room above the prompt and below the buttons.
            {"name": "Prompt", "rect": {"pos": [0, PROMPT_Y], "size": [1000, 250]},
             "components": [image("Images/clues/prompt_card.svg")],
             "children": [node("TipsText", (70, -2), (830, 200),
                               [text("", 40, INK, align=3, lineSpacing=1.1), {"type": "AutoText", "time": 0.05}])]},
            node("Picture", (0, PICTURE_Y), (pw, ph),
                 [image("Images/clues/meeting.svg", raycast=True),
                  {"type": "FindHoleClick", "image": {"path": "Picture/Marker", "component": "Image"}}],
                 found + highlights + [node("Marker", (0, 0), (90, 90), [image("Images/clues/tap_marker.svg")], active=False)] + spots),
            {"name": "Buttons", "rect": {"pos": [0, BUTTONS_Y], "size": [1000, 170]},
             "children": [button("CheckBtn", (-140, 0), (480, 150), "Images/ui/btn_primary.svg", "FindHoleView.OnCheckTheAnswer", "就是这里"),
                          button("HintBtn", (300, 0), (300, 150), "Images/clues/btn_hint.svg", "FindHoleView.OnHelpTipsClick", "提示", font=54)]},
            dim_panel("RightPanel", "Images/clues/panel_right.svg", "抓到了！", "#4cb963",
                      node("Punch", (0, 35), (740, 180), [text("", 48, INK, lineSpacing=1.1)]),
                      [button("ContinueBtn", (0, -135), (480, 150), "Images/ui/btn_green.svg", "FindHoleView.OnContinueClick", "继续")]),
            dim_panel("WrongPanel", "Images/clues/panel_wrong.svg", "不对哦", "#ff6b6b",
                      node("Desc", (0, 35), (740, 180), [text("好像不是这里，再仔细找找看。", 46, INK, lineSpacing=1.1)]),
                      [button("RetryBtn", (-190, -135), (340, 130), "Images/clues/btn_retry.svg", "FindHoleView.OnRetryBtnClick", "再找找", font=50),
                       button("HelpBtn", (190, -135), (340, 130), "Images/clues/btn_help.svg", "FindHoleView.OnHelpTip", "帮助", font=50)]),
        ],
    }
    write_view(OUT, view)


if __name__ == "__main__":
    main()
