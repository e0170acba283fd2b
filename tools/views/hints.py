"""The hint each level's hint button shows: short, funny, and enough to get unstuck.

Keyed by map place, as the pins are named. The level generators put each text into their
level's template (the HintButton's `hint`), so the texts live in the game's data.
"""

HINTS = {
    "fruits": "大的先垫底，小的往上叠，对准秤盘再松手。过了10元赶紧结账，别给老板反悔的机会！",
    "peeping": "按住za往左拖就能偷看。小紫一抬头立刻松手，假装认真搬砖。攒够5秒，她问啥都别认怂。",
    "overtime": "老板嘴里的“小忙”从来不小。每一轮都挑不吃亏的那句，咬住加班费不松口，周末就是你的！",
    "carriage": "乘客走到za脚边前按住闹钟，人过去了再松手。za睡得再香，腿也得懂礼貌。",
    "groupchat": "大群发言先过脑子：谢老板要真诚，表情包要挑老板看得懂的。阴阳怪气？截图可比你手快。",
}
