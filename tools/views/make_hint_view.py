#!/usr/bin/env python3
"""Writes the hint panel's template: a tips card with the level's hint and a button to
close it. The texts themselves come with each level (tools/views/hints.py)."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import LIGHT_TEXT, node, text, write_view  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "assets/Views/HintView/Prefabs/HintView.prefab.json")


def main():
    view = {
        # No picture of its own over the screen: a tap beside the card reaches the window
        # mask beneath, which closes the hint.
        "name": "HintView", "active": False, "rect": {"fill": True},
        "components": [{"type": "HintView", "viewLayer": 2, "isMask": True, "touchMaskClose": True, "backButtons": ["OkBtn"],
                        "textHint": "Card/Hint"}],
        "children": [
            node("Card", (0, 80), (1000, 560), [{"type": "Image", "sprite": "Images/ui/tips_panel.svg"}], [
                node("Badge", (0, 160), (600, 80), [text("小提示", 44, "#ff9f1c")]),
                node("Hint", (0, -10), (800, 250), [text("", 44, "#2b2d42", lineSpacing=1.15)]),
                node("Free", (0, -155), (800, 50), [text("提示免费，不用看广告", 28, "#2b2d4280")]),
            ]),
            node("OkBtn", (0, -330), (440, 150), [{"type": "Image", "sprite": "Images/ui/btn_primary.svg"},
                                                  {"type": "Button", "onClick": [{"call": "BaseView.Close", "arg": False}]},
                                                  {"type": "ButtonClickSound"}],
                 [node("Label", (0, 8), (400, 100), [text("知道了", 56, LIGHT_TEXT)])]),
        ],
    }
    write_view(OUT, view)


if __name__ == "__main__":
    main()
