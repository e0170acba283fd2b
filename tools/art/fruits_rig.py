#!/usr/bin/env python3
"""Writes the fruit game's skeletons: the stall's boss (three moods) and the intro.

Run from anywhere: python3 tools/art/fruits_rig.py
Skeleton space is canvas units, y up, angles counter-clockwise; picture pivots are in the
pictures' own pixels (y down). The parts are drawn by fruits_art.py.
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from skeletons import bone, picture, keys, cycle, write  # noqa: E402

# Where the boss's parts join, in the body picture (260 x 220, pivot at its bottom centre).
NECK = (0, 180)
SHOULDER_L = (-86, 150)
SHOULDER_R = (86, 150)


def boss_bones(parent="root"):
    return [
        bone("boss", parent),
        bone("body", "boss"),
        bone("head", "body", *NECK),
        bone("arm_l", "body", SHOULDER_L[0], SHOULDER_L[1], rotation=-8),
        bone("arm_r", "body", SHOULDER_R[0], SHOULDER_R[1], rotation=8),
    ]


def boss_slots():
    return [
        {"name": "arm_l", "bone": "arm_l", "attachment": "boss_arm"},
        {"name": "arm_r", "bone": "arm_r", "attachment": "boss_arm"},
        {"name": "body", "bone": "body", "attachment": "boss_body"},
        {"name": "head", "bone": "head", "attachment": "boss_head1"},
    ]


def boss_attachments():
    arm = picture("fruits/boss_arm.svg", size=[60, 150], pivot=[30, 20])
    return {
        "arm_l": {"boss_arm": arm},
        "arm_r": {"boss_arm": dict(arm, scaleX=-1)},
        "body": {"boss_body": picture("fruits/boss_body.svg", size=[260, 220], pivot=[130, 220])},
        "head": {"boss_head%d" % m: picture("fruits/boss_head%d.svg" % m, size=[200, 210], pivot=[100, 196])
                 for m in (1, 2, 3)},
    }


def boss():
    # Mood 1: unimpressed, a slow sway with the arms hanging. Mood 2: pleased, nodding and
    # waving one hand. Mood 3: amazed, both arms up, bouncing. All last 2 s, so a change of
    # mood that keeps the time point lands on a matching beat.
    d = 2.0
    anims = {
        "animation01": {"duration": d, "slots": {"head": {"attachment": [{"time": 0, "name": "boss_head1"}]}},
                        "bones": {
                            "head": {"rotate": keys("rotate", *cycle(0, d, [0, 4, 0, -4]))},
                            "body": {"scale": keys("scale", *cycle(0, d, [(1, 1), (1.02, 0.98)]))},
                            "arm_l": {"rotate": keys("rotate", *cycle(0, d, [-8, -4]))},
                            "arm_r": {"rotate": keys("rotate", *cycle(0, d, [8, 4]))}}},
        "animation02": {"duration": d, "slots": {"head": {"attachment": [{"time": 0, "name": "boss_head2"}]}},
                        "bones": {
                            "head": {"rotate": keys("rotate", *cycle(0, d, [0, -6, 0, -6])),
                                     "translate": keys("translate", *cycle(0, d, [(0, 0), (0, -6), (0, 0), (0, -6)]))},
                            "body": {"scale": keys("scale", *cycle(0, d, [(1, 1), (1.03, 0.97)] * 2))},
                            "arm_l": {"rotate": keys("rotate", *cycle(0, d, [-10, -6]))},
                            "arm_r": {"rotate": keys("rotate", *cycle(0, d, [130, 150, 130, 150]))}}},
        "animation03": {"duration": d, "slots": {"head": {"attachment": [{"time": 0, "name": "boss_head3"}]}},
                        "bones": {
                            "boss": {"translate": keys("translate", *cycle(0, d, [(0, 0), (0, 24)] * 4, curve="outQuad"))},
                            "head": {"rotate": keys("rotate", *cycle(0, d, [6, -6] * 2))},
                            "arm_l": {"rotate": keys("rotate", *cycle(0, d, [-150, -130] * 4))},
                            "arm_r": {"rotate": keys("rotate", *cycle(0, d, [150, 130] * 4))}}},
    }
    return {"skeleton": {"name": "fruits_boss", "images": "Images/"},
            "bones": [bone("root")] + boss_bones(),
            "slots": boss_slots(), "attachments": boss_attachments(), "animations": anims}


def intro():
    # Origin at the screen's centre (the backdrop is centred). Vazurur walks in from the left
    # to the stall; the boss rises behind his counter and waves; three fruits hop onto the
    # counter one on top of the other; Vazurur jumps for joy.
    counter_top = 0.0      # the counter picture's top edge, in canvas units
    bones = [bone("root"),
             bone("za", "root", -720, -760),
             bone("boss_at", "root", 110, -60)] + boss_bones("boss_at") + [
             bone("counter", "root", 90, counter_top - 240),
             bone("fruit1", "root", -60, counter_top + 10), bone("fruit2", "root", -40, counter_top + 10),
             bone("fruit3", "root", -60, counter_top + 10)]
    slots = [{"name": "arm_l", "bone": "arm_l", "attachment": "boss_arm"},
             {"name": "arm_r", "bone": "arm_r", "attachment": "boss_arm"},
             {"name": "body", "bone": "body", "attachment": "boss_body"},
             {"name": "head", "bone": "head", "attachment": "boss_head2"},
             {"name": "counter", "bone": "counter", "attachment": "counter"},
             {"name": "fruit1", "bone": "fruit1", "attachment": "watermelon"},
             {"name": "fruit2", "bone": "fruit2", "attachment": "orange"},
             {"name": "fruit3", "bone": "fruit3", "attachment": "banana"},
             {"name": "za", "bone": "za", "attachment": "za"}]
    att = boss_attachments()
    att["counter"] = {"counter": picture("fruits/intro_counter.svg", size=[480, 300], pivot=[240, 300])}
    att["fruit1"] = {"watermelon": picture("fruits/gk3_watermelon.svg", size=[280, 216], pivot=[140, 216])}
    att["fruit2"] = {"orange": picture("fruits/gk3_orange.svg", size=[150, 150], pivot=[75, 146])}
    att["fruit3"] = {"banana": picture("fruits/gk3_banana.svg", size=[240, 110], pivot=[120, 100])}
    att["za"] = {"za": picture("role/vazurur_full.svg", size=[600, 900], pivot=[300, 860])}
    anim = {"duration": 3.4, "bones": {
        # Vazurur: walks in with a sway, stops by the stall, jumps.
        "za": {"translate": keys("translate", (0, 0, 0), (1.2, 470, 0, "outQuad"), (2.6, 470, 0, "outQuad"),
                                 (2.85, 470, 90, "outQuad"), (3.1, 470, 0), (3.4, 470, 0)),
               "rotate": keys("rotate", *[(t / 10, (3 if (t // 2) % 2 else -3)) for t in range(0, 12, 2)],
                              (1.2, 0), (3.4, 0)),
               "scale": keys("scale", (0, 0.62, 0.62), (3.4, 0.62, 0.62))},
        # The boss: bent down behind the counter, rises at 0.6 s and waves.
        "boss": {"translate": keys("translate", (0, 0, -150), (0.6, 0, -150, "outBack"), (1.0, 0, 0), (3.4, 0, 0))},
        "arm_r": {"rotate": keys("rotate", (0, 8), (1.0, 8), (1.2, 140), (1.4, 160), (1.6, 140), (1.8, 160),
                                 (2.0, 140), (2.2, 8), (3.4, 8))},
        # The fruits: each hops up and lands on the one before.
        "fruit1": {"scale": keys("scale", (0, 0, 0), (1.4, 0, 0, "outBack"), (1.65, 0.8, 0.8), (3.4, 0.8, 0.8))},
        "fruit2": {"translate": keys("translate", (0, -20, 0), (1.8, -20, 0, "outQuad"), (2.0, -20, 260, "outQuad"),
                                   (2.2, -20, 170), (3.4, -20, 170)),
                   "scale": keys("scale", (0, 0, 0), (1.8, 0, 0, "outBack"), (2.0, 0.8, 0.8), (3.4, 0.8, 0.8))},
        "fruit3": {"translate": keys("translate", (0, 0, 0), (2.2, 0, 0, "outQuad"), (2.4, 0, 380, "outQuad"),
                                   (2.6, 0, 282), (3.4, 0, 282)),
                   "rotate": keys("rotate", (0, 0), (2.2, 0), (2.6, -12), (3.4, -12)),
                   "scale": keys("scale", (0, 0, 0), (2.2, 0, 0, "outBack"), (2.4, 0.8, 0.8), (3.4, 0.8, 0.8))},
    }}
    return {"skeleton": {"name": "fruits_intro", "images": "Images/"},
            "bones": bones, "slots": slots, "attachments": att, "animations": {"animation": anim}}


def main():
    write("fruits_boss", boss())
    write("fruits_intro", intro())
    print("wrote 2 skeletons under assets/Spine")
    return 0


if __name__ == "__main__":
    sys.exit(main())
