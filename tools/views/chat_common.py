"""Pieces of the two chat screens: a phone chat app with a title bar, a scrolling list of
message rows, an input bar and the reply and sticker panels that slide up from below.

Rows are laid out by the list's layout group; each text row's ChatBubble sizes its bubble to
its words, so the words can change (or be translated) without touching any position.
Positions are canvas units; rows and panels are anchored to their parents' edges.
"""

from common import hint_button, image, node, text

INK = "#2b2d42"
GREY_TEXT = "#8a8d9a"
CHAT_BG = "#edeef2"
BAR_BG = "#f7f7f9"
TITLE_H = 170
BAR_H = 150
# Left, bottom, right, top: where the bubble pictures may stretch.
BUBBLE_BORDER = [46, 28, 30, 64]
TEXT_SIZE = 44
AVATAR = {"za": "Images/chat/avatar_za.svg", "boss": "Images/chat/avatar_boss.svg",
          "jia": "Images/chat/avatar_jia.svg", "yi": "Images/chat/avatar_yi.svg"}
LIST = "ChatList/Content/"


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
            "pos": list(pos), "size": list(size)}


def top_left(pos, size):
    return rect((0, 1), (0, 1), (0, 1), pos, size)


def top_right(pos, size):
    return rect((1, 1), (1, 1), (1, 1), pos, size)


def text_row(name, who, words, speaker=None, marker="ChatBubble"):
    """A text message; `speaker` names the sender above the bubble (others, in a group)."""
    self_ = who == "za"
    path = LIST + name
    bubble_top = 10 if self_ or not speaker else 50
    if self_:
        avatar = top_right((-28, -10), (112, 116))
        bubble_rect = top_right((-150, -bubble_top), (200, 100))
        label_rect = top_right((-46, -26), (600, 60))
        sprite = "Images/chat/bubble_right.svg"
    else:
        avatar = top_left((28, -10), (112, 116))
        bubble_rect = top_left((150, -bubble_top), (200, 100))
        label_rect = top_left((46, -26), (600, 60))
        sprite = "Images/chat/bubble_left.svg"
    children = [{"name": "Avatar", "rect": avatar, "components": [image(AVATAR[who])]}]
    if speaker and not self_:
        children.append({"name": "Name", "rect": top_left((170, -6), (600, 40)),
                         "components": [text(speaker, 30, GREY_TEXT, align=0)]})
    children.append({"name": "Bubble", "rect": bubble_rect,
                     "components": [image(sprite, imageType="Sliced", border=BUBBLE_BORDER)],
                     "children": [{"name": "Text", "rect": label_rect,
                                   "components": [text(words, TEXT_SIZE, INK, align=0, lineSpacing=1.1)]}]})
    return {"name": name, "active": False, "rect": {"size": [0, 150]},
            "components": [{"type": "LayoutElement", "preferredHeight": 150},
                           {"type": marker, "textTalk": path + "/Bubble/Text", "bubble": path + "/Bubble",
                            "maxTextWidth": 700, "bubbleTop": bubble_top, "padTail": 46, "padSide": 32}],
            "children": children}


def sticker_row(name, who, sprite, caption, speaker=None, size=(240, 240), marker="VazururEmoCtr"):
    """A sticker message: the picture without a bubble, its caption beneath."""
    self_ = who == "za"
    top = 10 if self_ or not speaker else 50
    w, h = size
    place = top_right if self_ else top_left
    children = [{"name": "Avatar", "rect": place((-28 if self_ else 28, -10), (112, 116)),
                 "components": [image(AVATAR[who])]}]
    if speaker and not self_:
        children.append({"name": "Name", "rect": top_left((170, -6), (600, 40)),
                         "components": [text(speaker, 30, GREY_TEXT, align=0)]})
    children.append({"name": "Sticker", "rect": place((-150 if self_ else 150, -top), (w, h)),
                     "components": [image(sprite)]})
    if caption:
        children.append({"name": "Caption", "rect": place((-150 if self_ else 150, -top - h - 4), (w, 46)),
                         "components": [text(caption, 34, INK)]})
    row_h = top + h + (54 if caption else 0) + 24
    return {"name": name, "active": False, "rect": {"size": [0, row_h]},
            "components": [{"type": "LayoutElement", "preferredHeight": row_h}, {"type": marker}],
            "children": children}


def time_row(name, words):
    return {"name": name, "rect": {"size": [0, 90]},
            "components": [{"type": "LayoutElement", "preferredHeight": 90}],
            "children": [node("Pill", (0, 0), (300, 56), [image("Images/chat/time_pill.svg")], [
                node("Text", (0, 0), (300, 56), [text(words, 30, "#ffffff")])])]}


def title_bar(title, level, hint):
    return {"name": "TitleBar", "rect": rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, TITLE_H)),
            "components": [{"type": "Image", "color": BAR_BG, "raycastTarget": True}],
            "children": [
                {"name": "CloseBtn", "rect": rect((0, 0.5), (0, 0.5), (0, 0.5), (16, -6), (130, 130)),
                 "components": [{"type": "Image", "color": "#ffffff00", "raycastTarget": True},
                                {"type": "Button", "onClick": [level + ".OnCloseClick"]}, {"type": "ButtonClickSound"}],
                 "children": [node("Icon", (0, 0), (80, 80), [image("Images/chat/icon_back.svg")])]},
                {"name": "Title", "rect": rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -6), (760, 80)),
                 "components": [text(title, 48, INK)]},
                {"name": "More", "rect": rect((1, 0.5), (1, 0.5), (1, 0.5), (-36, -6), (80, 80)),
                 "components": [image("Images/chat/icon_more.svg")]},
                # The bar is drawn flat, like a chat app's: the bulb alone, beside the menu dots.
                dict(hint_button("TitleBar/HintBtn", hint, -130, size=110, backdrop=None),
                     rect=rect((1, 0.5), (1, 0.5), (1, 0.5), (-130, -6), (110, 110))),
                {"name": "Line", "rect": rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 3)),
                 "components": [{"type": "Image", "color": "#d9dbe3"}]},
            ]}


def chat_list(rows):
    return {"name": "ChatList", "rect": rect((0, 0), (1, 1), (0.5, 1), (0, -TITLE_H), (0, -(TITLE_H + BAR_H))),
            "components": [{"type": "Image", "color": "#ffffff00", "raycastTarget": True},
                           {"type": "RectMask2D"},
                           {"type": "ScrollRect", "content": "ChatList/Content", "horizontal": False, "vertical": True,
                            "movementType": "Elastic", "inertia": True}],
            "children": [{"name": "Content", "rect": rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                          "components": [{"type": "VerticalLayoutGroup", "padding": [0, 0, 24, 40], "spacing": 8,
                                          "childControlWidth": True, "childControlHeight": True,
                                          "childForceExpandWidth": True, "childForceExpandHeight": False},
                                         {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                          "children": rows}]}


def input_bar():
    return {"name": "WordBg", "rect": rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, BAR_H)),
            "components": [{"type": "Image", "color": BAR_BG, "raycastTarget": True}],
            "children": [
                {"name": "Line", "rect": rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 3)),
                 "components": [{"type": "Image", "color": "#d9dbe3"}]},
                {"name": "Voice", "rect": rect((0, 0.5), (0, 0.5), (0, 0.5), (28, 0), (84, 84)),
                 "components": [image("Images/chat/icon_voice.svg")]},
                {"name": "Field", "rect": rect((0, 0.5), (1, 0.5), (0.5, 0.5), (-50, 0), (-360, 88)),
                 "components": [image("Images/chat/input_field.svg", imageType="Sliced", border=[20, 20, 20, 20])]},
                {"name": "Emoji", "rect": rect((1, 0.5), (1, 0.5), (1, 0.5), (-124, 0), (84, 84)),
                 "components": [image("Images/chat/icon_emoji.svg")]},
                {"name": "Plus", "rect": rect((1, 0.5), (1, 0.5), (1, 0.5), (-28, 0), (84, 84)),
                 "components": [image("Images/chat/icon_plus.svg")]},
            ]}


def panel(name, title, height, children):
    """A panel resting just below the screen's bottom edge (its top at the edge)."""
    return {"name": name, "active": False, "rect": rect((0, 0), (1, 0), (0.5, 0), (0, -height), (0, height)),
            "components": [image("Images/chat/panel_bg.svg", raycast=True, imageType="Sliced", border=[60, 10, 60, 60])],
            "children": [{"name": "Title", "rect": rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -36), (900, 50)),
                          "components": [text(title, 34, GREY_TEXT)]}] + children}


def reply_panel(level):
    def button(name, y, handler):
        return {"name": name, "rect": rect((0.5, 1), (0.5, 1), (0.5, 1), (0, y), (960, 150)),
                "components": [image("Images/chat/reply_btn.svg", raycast=True),
                               {"type": "Button", "onClick": [level + "." + handler]}],
                "children": [{"name": "Label", "rect": rect((0, 0), (1, 1), (0.5, 0.5), (48, 4), (-140, -20)),
                              "components": [text("", 44, INK, align=3)]}]}
    return panel("ChoosePanel", "选一句回复", 480, [button("ReplyA", -100, "OnChooseAClick"),
                                                  button("ReplyB", -280, "OnChooseBClick")])


def sticker_panel(stickers, level):
    """`stickers`: (node name, picture, caption, handler call) in order, spread evenly."""
    n = len(stickers)
    step = 250
    x0 = -step * (n - 1) / 2
    buttons = []
    for i, (name, sprite, caption, call) in enumerate(stickers):
        buttons.append({"name": name, "rect": rect((0.5, 1), (0.5, 1), (0.5, 1), (x0 + i * step, -96), (230, 300)),
                        "components": [{"type": "Image", "color": "#ffffff00", "raycastTarget": True},
                                       {"type": "Button", "onClick": [call]}],
                        "children": [node("Slot", (0, 35), (230, 230), [image("Images/chat/sticker_slot.svg")]),
                                     node("Picture", (0, 35), (200, 200), [image(sprite)]),
                                     node("Caption", (0, -120), (230, 46), [text(caption, 32, INK)])]})
    return panel("EmoPanel", "发个表情", 460, buttons)


def chat_view(level, title, rows, stickers, hint, extra_fields=None, interval=3, extra_children=()):
    messages = [LIST + r["name"] for r in rows if r["name"].startswith("Msg")]
    fields = {"type": level, "viewLayer": 0, "interval": interval, "backButtons": ["TitleBar/CloseBtn"],
              "scrollContent": {"path": "ChatList", "component": "ScrollRect"},
              "allObjList": messages, "chooseObj": "ChoosePanel", "emoObj": "EmoPanel", "wordBg": "WordBg",
              "textA": "ChoosePanel/ReplyA/Label", "textB": "ChoosePanel/ReplyB/Label"}
    fields.update(extra_fields or {})
    return {"name": level, "active": False, "rect": {"fill": True},
            "components": [{"type": "Image", "color": CHAT_BG, "raycastTarget": True}, fields],
            "children": [chat_list(rows), input_bar(), reply_panel(level), sticker_panel(stickers, level),
                         title_bar(title, level, hint)] + list(extra_children)}
