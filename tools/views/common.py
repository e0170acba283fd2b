"""Pieces shared by the view-template generators: labels, pictures, nodes and the
gold / vitality counters that several screens show at the top."""
import json
import os


# Light labels are pure white: the software renderer draws white text as plain copies of
# the glyphs, while any other colour takes its colour-modulated path at about three times
# the cost, and the palette's cream (#fffbf3) is a shade no one tells from white on the
# buttons and plates it sits on.
LIGHT_TEXT = "#ffffff"


def text(s, size, color, align=4, **extra):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    c.update(extra)
    return c


def image(sprite, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    c.update(extra)
    return c


def node(name, pos, size, components=(), children=(), **extra):
    n = {"name": name, "rect": {"pos": list(pos), "size": list(size)}}
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    n.update(extra)
    return n


def counter(name, x, icon, value):
    """A dark pill with an icon and a number, anchored to the left edge of its bar."""
    return {"name": name, "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "pos": [x, 0], "size": [300, 90]},
            "components": [image("Images/ui/counter_bg.svg")],
            "children": [node("Icon", (-110, 0), (80, 80), [image(icon)]),
                         node("Value", (40, 0), (200, 80), [text(value, 48, LIGHT_TEXT, align=3)])]}


def top_bar(*right_buttons):
    """Gold and vitality on the left; the given buttons on the right."""
    return {"name": "TopBar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, -40], "size": [0, 120]},
            "children": [counter("Coin", 40, "Images/ui/icon_coin.svg", "0"),
                         counter("Power", 370, "Images/ui/icon_power.svg", "10")] + list(right_buttons)}


def corner_button(name, x_from_right, sprite, handler, icon=None, size=120):
    b = {"name": name, "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "pos": [x_from_right, 0], "size": [size, size]},
         "components": [{"type": "Image", "sprite": sprite}, {"type": "Button", "onClick": [handler]}, {"type": "ButtonClickSound"}]}
    if icon:
        b["children"] = [node("Icon", (0, 0), (80, 80), [image(icon)])]
    return b


def hint_button(path, hint, x_from_right, size=110, backdrop="Images/ui/btn_round.svg"):
    """The level's hint button at the right of its top bar; `path` is where the template puts it.
    A backdrop of None leaves only the bulb, for bars drawn flat."""
    b = corner_button("HintBtn", x_from_right, backdrop or "Images/ui/btn_round.svg",
                      {"call": "HintButton.ShowHint", "node": path}, "Images/ui/icon_hint.svg", size)
    if backdrop is None:
        b["components"][0] = {"type": "Image", "color": "#ffffff00", "raycastTarget": True}
    b["components"].append({"type": "HintButton", "hint": hint})
    return b


def write_view(path, view):
    """Writes a template as every generator does: UTF-8, one-space indent, a final newline."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(view, f, ensure_ascii=False, indent=1)
        f.write("\n")
