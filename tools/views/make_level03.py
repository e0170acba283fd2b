#!/usr/bin/env python3
"""Writes the fruit game's templates: the intro (Level03View), the game screen
(FruitsGameView) and the seven fruits (FruitsGameView/Prefabs/Fruits/gk3_<fruit>).

Positions are canvas units, y up. The play field fills the screen; the scale's plate, the
boss and the counter keep to the bottom edge and the price board to the top, so a taller
screen simply gives the pile more room. Each fruit's collider is read from the outline its
picture is drawn from (tools/art/fruits_art.py).
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "art"))
sys.dont_write_bytecode = True
from common import LIGHT_TEXT, corner_button, hint_button, image, node, text, top_bar  # noqa: E402
from hints import HINTS  # noqa: E402
import fruits_art  # noqa: E402

ROOT = os.path.join(HERE, "..", "..")
VIEWS = os.path.join(ROOT, "assets", "Views")

# The game's numbers. Fruit types: 0 apple, 1 banana, 2 blueberry, 3 carambola, 4 orange,
# 5 strawberry, 6 watermelon.
PASS_SCORE = 11      # the tips promise more than 10 yuan
MAX_SCORE = 26
FIRST_FRUITS = [6, 4, 0]   # a watermelon to build on, then two round ones
SETTLED_GRAVITY = 1.6
FALL_GRAVITY = 1.4

PLATE_X = 70         # the scale stands a little right of centre; the boss is on the left
SCALE_Y = 300        # the scale picture's bottom above the screen's bottom
PLATE_W = fruits_art.PLATE_W
RIM_H = fruits_art.RIM_H
PLATE_TOP = SCALE_Y + 300 - 40   # the tray's flat top above the screen's bottom
# Fruits hang this far above the tray on every screen, so every screen plays the same; a
# taller screen has its extra room above.
SPAWN_ABOVE_PLATE = 760


def bottom(name, x, y, w, h, components=(), children=(), **extra):
    """A node anchored to the bottom edge; y is its bottom's height above that edge."""
    n = {"name": name, "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "pos": [x, y], "size": [w, h]}}
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    n.update(extra)
    return n


def top(name, x, y, w, h, components=(), children=(), **extra):
    """A node anchored to the top edge; y is how far its centre lies below that edge."""
    n = {"name": name, "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pos": [x, -y], "size": [w, h]}}
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    n.update(extra)
    return n


def fill(name, components=(), children=(), **extra):
    n = {"name": name, "rect": {"fill": True}}
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    n.update(extra)
    return n


def button(name, pos, size, sprite, calls, children=()):
    return node(name, pos, size, [{"type": "Image", "sprite": sprite}, {"type": "Button", "onClick": calls},
                                  {"type": "ButtonClickSound"}], children)


# ================================================================ fruits
def fruit(name):
    f = fruits_art.FRUITS[name]
    w, h = f["size"]
    col = fruits_art.collider(name)
    col.update({"friction": f["friction"], "bounciness": f["bounce"]})
    return {"name": "gk3_" + name, "rect": {"size": [w, h]},
            "components": [image("Images/fruits/gk3_%s.svg" % name),
                           {"type": "Rigidbody2D", "bodyType": "Static", "gravityScale": FALL_GRAVITY, "mass": f["mass"],
                            "angularDrag": f["spin"], "linearDrag": 0.1},
                           col,
                           {"type": "FruitsData", "score": f["price"]}]}


# ================================================================ the game screen
def hud():
    price = top("PricePanel", 0, 290, 640, 230, children=[
        node("Board", (0, 20), (640, 170), [image("Images/fruits/price_board.svg")]),
        node("Price", (0, 24), (600, 90), [text("水果价格 <color=red>0</color><color=#00ff00>/%d</color> 元" % PASS_SCORE,
                                                  54, LIGHT_TEXT)]),
        node("Slider", (0, -92), (560, 40), [
            image("Images/ui/bar_bg.svg"),
            {"type": "Slider", "fillRect": "PlayField/Hud/PricePanel/Slider/Area/Fill", "direction": 0, "minValue": 0,
             "maxValue": 1, "value": 0, "interactable": False, "transition": "None"},
        ], [
            {"name": "Area", "rect": {"fill": True}, "children": [
                {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "size": [0, 0]},
                 "components": [image("Images/ui/bar_fill.svg")]}]},
        ]),
    ])
    checkout = bottom("CheckoutBtn", 380, 60, 260, 120, [
        {"type": "Image", "sprite": "Images/ui/btn_green.svg"},
        {"type": "Button", "onClick": [{"call": "FruitsGameLogic.ToResult", "node": "PlayField"}]},
        {"type": "ButtonClickSound"}], [
        node("Icon", (-74, 6), (70, 70), [image("Images/fruits/icon_checkout.svg")]),
        node("Label", (30, 8), (150, 70), [text("结账", 50, LIGHT_TEXT)]),
    ])
    bar = top_bar(
        corner_button("BackBtn", -40, "Images/ui/btn_round.svg", "FruitsGameView.BackToMainView", "Images/fruits/icon_back.svg",
                      size=110),
        {"name": "RetryBtn", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [0.5, 0.5], "pos": [-225, 0],
                                      "size": [110, 110]},
         "components": [{"type": "Image", "sprite": "Images/ui/btn_round.svg"},
                        {"type": "Button", "onClick": [{"call": "FruitsGameLogic.ReTry", "node": "PlayField",
                                                        "arg": "PlayField/Hud/TopBar/RetryBtn"}]},
                        {"type": "ButtonClickSound"}],
         "children": [node("Icon", (0, 0), (70, 70), [image("Images/fruits/icon_retry.svg")])]})
    hint = top("Hint", 0, 470, fruits_art.HINT_W, fruits_art.HINT_H, [image("Images/fruits/hint_bar.svg")],
               [node("Label", (0, 1), (740, 56), [text("左右拖动水果，松手放下", 34, LIGHT_TEXT)])])
    # Under the back button: the top bar has no room left beside the counters.
    hint_btn = dict(hint_button("PlayField/Hud/HintBtn", HINTS["fruits"], -40),
                    rect={"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "pos": [-45, -200], "size": [110, 110]})
    return fill("Hud", children=[bar, price, hint, checkout, hint_btn])


def result_window():
    panel = node("Panel", (0, 60), (860, 1000), [image("Images/ui/panel.svg", raycast=True)], [
        node("Title", (0, 405), (600, 90), [text("结账啦", 64, LIGHT_TEXT)]),
        node("WinIcon", (0, 170), (360, 300), [image("Images/fruits/result_win.svg")]),
        node("LostIcon", (0, 170), (360, 300), [image("Images/fruits/result_lost.svg")], active=False),
        node("Caption", (-110, -40), (240, 80), [text("水果总价", 44, "#2b2d42", align=5)]),
        node("Price", (70, -40), (160, 100), [text("0", 80, "#c44569", align=4)]),
        node("Unit", (180, -40), (80, 80), [text("元", 44, "#2b2d42", align=3)]),
        node("Info", (0, -160), (760, 90), [text("", 50, "#2b2d42")]),
        button("ResultBtn", (0, -330), (420, 140), "Images/ui/btn_green.svg", ["FruitsGameView.ToNextLevel"],
               [node("Label", (0, 8), (380, 90), [text("好 耶", 56, LIGHT_TEXT)])]),
    ])
    return fill("ResultWindow", [{"type": "Image", "color": "#2b2d42aa"}], [panel], active=False)


def boss():
    flourish = node("Flourish", (20, 560), (420, 200), [image("Images/fruits/flourish.svg")],
                    [node("Label", (0, 6), (320, 90), [text("建筑学大师!", 52, "#2b2d42")])], active=False)
    return bottom("Boss", -350, 330, 300, 440, [
        {"type": "SkeletonGraphic", "skeletonData": "Spine/fruits_boss.skel.json", "startingAnimation": "animation01",
         "startingLoop": True, "raycastTarget": False},
        {"type": "SpineHelper", "_skeleton": "PlayField/Boss"}], [flourish])


def fruits_game_view():
    field = fill("PlayField", [
        {"type": "FruitsGameLogic", "passScore": PASS_SCORE, "maxScore": MAX_SCORE, "theFirstThreeFruits": FIRST_FRUITS,
         "settledGravityScale": SETTLED_GRAVITY}], [
        fill("Background", [{"type": "RawImage", "texture": "Images/fruits/background.svg", "uvRect": [0, 0, 1, 1],
                             "raycastTarget": True}]),
        top("Awning", 0, 90, fruits_art.WIDE, 200, [image("Images/fruits/awning.svg")]),
        boss(),
        bottom("Counter", 0, -160, fruits_art.WIDE, fruits_art.COUNTER_H, [image("Images/fruits/counter.svg")]),
        bottom("Scale", PLATE_X, SCALE_Y, PLATE_W + 60, 300, [image("Images/fruits/scale.svg")]),
        # The tray the pile stands on, with its rims; the top of "Plate" is the tray's top.
        bottom("Plate", PLATE_X, PLATE_TOP - 40, PLATE_W, 40, [
            {"type": "BoxCollider2D", "size": [PLATE_W, 40], "offset": [0, 20], "friction": 0.9},
            {"type": "LineCollider"}], [
            node("RimL", (-PLATE_W / 2 - 6, 40 + RIM_H / 2 - 20), (24, RIM_H + 40),
                 [{"type": "BoxCollider2D", "size": [24, RIM_H + 40], "friction": 0.9}]),
            node("RimR", (PLATE_W / 2 + 6, 40 + RIM_H / 2 - 20), (24, RIM_H + 40),
                 [{"type": "BoxCollider2D", "size": [24, RIM_H + 40], "friction": 0.9}])]),
        # Behind the fruits, so the hanging fruit covers the line's start.
        {"name": "Line", "active": False, "rect": {"pivot": [0.5, 1], "size": [24, 100]},
         "components": [{"type": "RawImage", "texture": "Images/fruits/guide_line.svg", "uvRect": [0, 0, 1, 0.14],
                         "raycastTarget": False}]},
        fill("FruitsRoot"),
        bottom("SpawnPosition", PLATE_X, PLATE_TOP + SPAWN_ABOVE_PLATE, 10, 10),
        hud(),
        result_window(),
        fill("Mask", [{"type": "Image", "color": "#ffffff", "raycastTarget": False}]),
    ])
    return {
        "name": "FruitsGameView", "active": False, "rect": {"fill": True},
        "components": [
            # Clear: the play field's wall covers the whole screen (and the white flash its
            # first frames); the screen only has to catch the touches.
            {"type": "Image", "color": "#fff4e000"},
            {"type": "FruitsGameView", "viewLayer": 0,
             "backButtons": ["PlayField/ResultWindow/Panel/ResultBtn", "PlayField/Hud/TopBar/BackBtn"],
             "curFruitsPrice": "PlayField/Hud/PricePanel/Price",
             "resultFruitsPrice": "PlayField/ResultWindow/Panel/Price",
             "infoText": "PlayField/ResultWindow/Panel/Info",
             "buttonText": "PlayField/ResultWindow/Panel/ResultBtn/Label",
             "textCoin": "PlayField/Hud/TopBar/Coin/Value", "textPower": "PlayField/Hud/TopBar/Power/Value",
             "resultWindow": "PlayField/ResultWindow",
             "winIcon": "PlayField/ResultWindow/Panel/WinIcon", "lostIcon": "PlayField/ResultWindow/Panel/LostIcon",
             "slider": "PlayField/Hud/PricePanel/Slider", "bossSpine": "PlayField/Boss"},
        ],
        "children": [field],
    }


# ================================================================ the intro
def level03_view():
    return {
        "name": "Level03View", "active": False, "rect": {"fill": True},
        "components": [{"type": "Image", "color": fruits_art.tint(fruits_art.SKY, 0.2), "raycastTarget": True},
                       {"type": "Level03View", "viewLayer": 0}],
        "children": [
            # Sky above and pavement below the backdrop, for screens taller than it.
            top("Sky", 0, 300, 4000, 600, [{"type": "Image", "color": fruits_art.tint(fruits_art.SKY, 0.2), "raycastTarget": False}]),
            bottom("Pavement", 0, 0, 4000, 600, [{"type": "Image", "color": fruits_art.tint(fruits_art.INK, 0.78),
                                                  "raycastTarget": False}]),
            node("Backdrop", (0, 0), (fruits_art.WIDE, 1920), [image("Images/fruits/intro_bg.svg")]),
            top("Sign", 0, 300, 620, 130, [image("Images/fruits/price_board.svg")],
                [node("Label", (0, 8), (560, 100), [text("za的水果摊", 64, LIGHT_TEXT)])]),
            node("spine (1)", (0, 0), (1080, 1920), [
                {"type": "SkeletonGraphic", "skeletonData": "Spine/fruits_intro.skel.json", "raycastTarget": False},
                {"type": "SpineHelper", "_skeleton": "spine (1)"}]),
            fill("Image", [{"type": "Image", "color": "#ffffff00", "raycastTarget": False}]),
        ],
    }


def write(rel, data):
    path = os.path.join(VIEWS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("Level03View/Prefabs/Level03View.prefab.json", level03_view())
    write("FruitsGameView/Prefabs/FruitsGameView.prefab.json", fruits_game_view())
    for name in fruits_art.FRUITS:
        write("FruitsGameView/Prefabs/Fruits/gk3_%s.prefab.json" % name, fruit(name))


if __name__ == "__main__":
    main()
