#!/usr/bin/env python3
"""Writes the group chat level's template (Views/Level04View/Prefabs/Level04View.prefab.json).

The 24 messages are the rows Msg00 to Msg23 of the chat list, in the level's numbering;
every branch shows some of them in ascending order, so the list's order is the order they
appear in. Their words are here, in one table, for whoever rewrites or translates them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from chat_common import chat_view, sticker_row, text_row, time_row  # noqa: E402
from common import write_view  # noqa: E402
from hints import HINTS  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "assets/Views/Level04View/Prefabs/Level04View.prefab.json")

BOSS, JIA, YI = "老板", "同事甲", "同事乙"

# (speaker, words or a sticker) by message number.
MESSAGES = [
    ("boss", "【年终福利】今年大家辛苦了！公司给每人发一箱苹果，已放前台，下班前自取。"),  # 0 the start
    ("jia", "谢谢老板！老板大气！[鼓掌]"),                                          # 1
    ("yi", "谢谢老板！苹果看着就甜 [爱心]"),                                              # 2
    ("za", "谢谢老板！"),                                                                # 3 turn 1, A
    ("za", "就这"),                                                                      # 4 turn 1, B
    ("boss", "@za “就这”是什么意思？"),                                                   # 5 after B
    ("boss", "不客气。za 明年少摸点鱼，多跟甲、乙学学。"),                                  # 6 after A
    ("za", "就这，已经不少了，谢谢老板！"),                                                # 7 B, then A
    ("za", "还有没？"),                                                                  # 8 B, then B
    ("za", "你在教我做事？"),                                                             # 9 A, then B
    ("za", "谢谢老板！"),                                                                # 10 A, then A
    ("boss", "对，我就是在教你做事。"),                                                    # 11 after 9
    ("boss", "孺子可教。来，发个表情热闹一下。"),                                           # 12 after 10
    ("boss", "哦，原来是这个意思。年轻人说话别大喘气。"),                                   # 13 after 7
    ("jia", "za 这断句，建议去说相声 [捂脸]"),                                         # 14
    ("boss", "有。"),                                                                    # 15 after 8
    ("yi", "原来“就这”是夸人的 [思考]"),                                           # 16
    ("boss", "行了，都别贫了，去前台搬苹果吧。"),                                           # 17
    ("za", ("Images/chat/sticker_wabizi.svg", "挖鼻孔")),                                 # 18
    ("za", ("Images/chat/sticker_tiaoxin.svg", "你来打我呀")),                            # 19
    ("za", ("Images/chat/sticker_jiayou.svg", "加油！")),                                 # 20
    ("za", ("Images/chat/sticker_nuli.svg", "努力搬砖")),                                 # 21
    ("boss", "这个表情什么意思？来我办公室一趟。"),                                         # 22 after a rude sticker
    ("boss", "@za 人事刚给你发了封邮件，记得查收。"),                                       # 23 the last word
]

STICKERS = [  # panel order: node name, picture, caption, handler
    ("StickerNose", "Images/chat/sticker_wabizi.svg", "挖鼻孔", "Level04View.OnWabiziClick"),
    ("StickerProvoke", "Images/chat/sticker_tiaoxin.svg", "你来打我呀", "Level04View.OnTiaoxinClick"),
    ("StickerCheer", "Images/chat/sticker_jiayou.svg", "加油！", "Level04View.OnJiayouClick"),
    ("StickerWork", "Images/chat/sticker_nuli.svg", "努力搬砖", "Level04View.OnNuliClick"),
]

NAMES = {"boss": BOSS, "jia": JIA, "yi": YI}


def rows():
    out = [time_row("Time", "周五 17:58")]
    for i, (who, what) in enumerate(MESSAGES):
        name = "Msg%02d" % i
        if isinstance(what, tuple):
            out.append(sticker_row(name, who, what[0], what[1]))
        else:
            marker = {"boss": "BossTalkCtr", "za": "VazururTalkCtr"}.get(who, "ChatBubble")
            out.append(text_row(name, who, what, NAMES.get(who), marker))
    return out


def main():
    view = chat_view("Level04View", "相亲相爱一家人(128)", rows(), STICKERS, HINTS["groupchat"], interval=3)
    write_view(OUT, view)


if __name__ == "__main__":
    main()
