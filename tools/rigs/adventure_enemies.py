#!/usr/bin/env python3
"""Writes the rigs of the ten adventure enemy kinds (assets/rigs/adv_enemy<k>.json).

Every kind shares one skeleton (hip, legs, torso, head, two arms, a weapon) and differs in
build, colours, headgear and weapon so that each reads from its silhouette. Kinds 1 and 3
are the cousins of 0 and 2: the same build and weapon with their own colours and headgear.
Each rig has "idle", "run", "die" and its strikes ("atk1".."atk3" or "atk"), every strike
carrying an "atk" event at the frame where the blow lands or the shot leaves.

Run from the repository root: python3 tools/rigs/adventure_enemies.py
"""
import json
import os

OUT = "#1B1F2AD9"
HI = {"color": "#FFFFFF33", "offset": [-0.03, 0.04], "scale": 0.55}

# Weapons, drawn hanging down from the hand (the weapon bone).
WEAPONS = {
    "dagger": [[-0.03, 0.02], [0.03, 0.02], [0.025, -0.32], [0, -0.4], [-0.025, -0.32]],
    "sword": [[-0.035, 0.04], [0.035, 0.04], [0.03, -0.55], [0, -0.64], [-0.03, -0.55]],
    "club": [[-0.04, 0.04], [0.04, 0.04], [0.1, -0.42], [0.06, -0.56], [-0.06, -0.56], [-0.1, -0.42]],
    "axe": [[-0.025, 0.05], [0.025, 0.05], [0.025, -0.36], [0.2, -0.3], [0.22, -0.5], [0.025, -0.52], [0.02, -0.6], [-0.02, -0.6]],
    "bow": [[-0.02, 0.18], [0.08, 0.1], [0.11, -0.1], [0.08, -0.3], [-0.02, -0.38], [0.03, -0.3], [0.05, -0.1], [0.03, 0.1]],
    "crossbow": [[-0.2, -0.02], [0.2, -0.02], [0.22, -0.08], [0.03, -0.06], [0.03, -0.34], [-0.03, -0.34], [-0.03, -0.06], [-0.22, -0.08]],
    "musket": [[-0.03, 0.1], [0.03, 0.1], [0.035, -0.5], [0.07, -0.62], [-0.05, -0.62], [-0.035, -0.5]],
    "rock": None,  # a round boulder, a circle
}

HEADGEAR = {
    "cap": [[-0.2, 0.04], [-0.17, 0.15], [0, 0.22], [0.17, 0.15], [0.2, 0.04]],
    "horncap": [[-0.2, 0.04], [-0.26, 0.3], [-0.12, 0.16], [0.12, 0.16], [0.26, 0.3], [0.2, 0.04]],
    "hood": [[-0.23, -0.12], [-0.22, 0.12], [-0.05, 0.3], [0.16, 0.22], [0.24, 0.04], [0.22, -0.12], [0.14, 0.02], [-0.14, 0.02]],
    "pointhood": [[-0.23, -0.12], [-0.22, 0.12], [0.05, 0.42], [0.2, 0.16], [0.24, 0.04], [0.22, -0.12], [0.14, 0.02], [-0.14, 0.02]],
    "band": [[-0.21, 0.0], [-0.21, 0.08], [0.21, 0.08], [0.21, 0.0]],
    "kettle": [[-0.3, 0.02], [-0.18, 0.08], [-0.15, 0.2], [0.15, 0.2], [0.18, 0.08], [0.3, 0.02]],
    "spikes": [[-0.2, 0.04], [-0.16, 0.22], [-0.08, 0.12], [0, 0.28], [0.08, 0.12], [0.16, 0.22], [0.2, 0.04]],
    "plume": [[-0.21, 0.0], [-0.2, 0.16], [-0.02, 0.24], [0.06, 0.46], [0.16, 0.4], [0.1, 0.22], [0.2, 0.14], [0.21, 0.0]],
    "tricorn": [[-0.3, 0.06], [-0.14, 0.12], [0, 0.26], [0.14, 0.12], [0.3, 0.06], [0, 0.1]],
    "horns": [[-0.21, 0.0], [-0.34, 0.32], [-0.16, 0.18], [0.16, 0.18], [0.34, 0.32], [0.21, 0.0]],
}

# kind: (build scale, body, limbs, skin, headgear, headgear colour, weapon, weapon colour,
#        strikes, strike style)
KINDS = {
    0: (0.95, "#D9463B", "#6B2B3A", "#8BBF5A", "cap", "#8D99AE", "dagger", "#C9D3E0", ["atk1", "atk2"], "melee"),
    1: (0.95, "#7A3FA0", "#3E2452", "#8BBF5A", "horncap", "#D9C7A0", "dagger", "#E9B53C", ["atk1", "atk2"], "melee"),
    2: (1.0, "#6F8F6A", "#3F5240", "#E8B48A", "hood", "#4E6A4C", "bow", "#8A5A30", ["atk"], "shoot"),
    3: (1.0, "#3F6F8F", "#24404F", "#E8B48A", "pointhood", "#2E5068", "bow", "#C9D3E0", ["atk"], "shoot"),
    4: (1.3, "#8A6A4A", "#4A3828", "#B9A07A", "band", "#D9463B", "rock", "#7C7C84", ["atk"], "throw"),
    5: (1.05, "#5B6C8A", "#2B3650", "#E8B48A", "kettle", "#9AA6B8", "crossbow", "#8A5A30", ["atk"], "shoot"),
    6: (1.25, "#8E4FB0", "#3E2452", "#A0C0A0", "spikes", "#6B2B3A", "club", "#8A5A30", ["atk1", "atk2"], "melee"),
    7: (1.1, "#9AA6B8", "#4A5468", "#F2C29B", "plume", "#D9463B", "sword", "#E9EEF5", ["atk1", "atk2", "atk3"], "melee"),
    8: (1.0, "#3A3A4A", "#1E1E28", "#E8B48A", "tricorn", "#1B1F2A", "musket", "#6B4A2A", ["atk1"], "shoot"),
    9: (1.2, "#2A2030", "#D9463B", "#9AA6B8", "horns", "#E9E0C8", "axe", "#C9D3E0", ["atk1", "atk2", "atk3"], "melee"),
}


def bones(s):
    return [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": round(0.42 * s, 3)},
        {"name": "legBack", "parent": "hip", "x": round(0.06 * s, 3)},
        {"name": "legFront", "parent": "hip", "x": round(-0.06 * s, 3)},
        {"name": "torso", "parent": "hip", "y": round(0.2 * s, 3)},
        {"name": "head", "parent": "torso", "y": round(0.36 * s, 3)},
        {"name": "armBack", "parent": "torso", "x": round(0.1 * s, 3), "y": round(0.12 * s, 3)},
        {"name": "armFront", "parent": "torso", "x": round(-0.1 * s, 3), "y": round(0.12 * s, 3)},
        {"name": "weapon", "parent": "armFront", "y": round(-0.3 * s, 3)},
    ]


SLOTS = [("legBack", "legBack", "leg"), ("armBack", "armBack", "arm"), ("legFront", "legFront", "leg"),
         ("torso", "torso", "torso"), ("belt", "torso", "belt"), ("head", "head", "head"),
         ("eye", "head", "eye"), ("headgear", "head", "headgear"), ("weapon", "weapon", "weapon"),
         ("armFront", "armFront", "arm")]


def rr(size, center, fill, s, radius=0.05, hi=True):
    d = {"type": "roundedRect", "size": [round(size[0] * s, 3), round(size[1] * s, 3)],
         "radius": round(radius * s, 3), "center": [round(center[0] * s, 3), round(center[1] * s, 3)],
         "fill": fill}
    if hi:
        d["highlight"] = HI
    return d


def poly(points, fill, s):
    return {"type": "polygon", "points": [[round(x * s, 3), round(y * s, 3)] for x, y in points], "fill": fill}


def skin(k):
    s, body, limbs, face, gear, gearc, weapon, weaponc, _, _ = KINDS[k]
    w = 0.38 if s < 1.2 else 0.46  # brutes are broad
    sk = {
        "legBack": {"shapes": {"leg": rr((0.13, 0.42), (0, -0.2), limbs, s, hi=False)}},
        "legFront": {"shapes": {"leg": rr((0.13, 0.42), (0, -0.2), limbs, s)}},
        "armBack": {"shapes": {"arm": rr((0.11, 0.34), (0, -0.15), limbs, s, hi=False)}},
        "armFront": {"shapes": {"arm": rr((0.11, 0.34), (0, -0.15), body, s)}},
        "torso": {"shapes": {"torso": rr((w, 0.46), (0, 0.05), body, s, radius=0.1)}},
        "belt": {"shapes": {"belt": rr((w + 0.02, 0.07), (0, -0.12), limbs, s, radius=0.02, hi=False)}},
        "head": {"shapes": {"head": {"type": "circle", "radius": round(0.19 * s, 3), "center": [0, round(0.02 * s, 3)],
                                     "fill": face, "highlight": {"color": "#FFFFFF40", "offset": [-0.04, 0.05], "scale": 0.45}}}},
        "eye": {"shapes": {"eye": {"type": "circle", "radius": round(0.035 * s, 3), "center": [round(-0.1 * s, 3), round(0.05 * s, 3)],
                                   "fill": "#FFE066" if k == 9 else "#1B1F2A"}}},
        "headgear": {"shapes": {"headgear": poly(HEADGEAR[gear], gearc, s)}},
    }
    if weapon == "rock":
        sk["weapon"] = {"shapes": {"weapon": {"type": "circle", "radius": round(0.17 * s, 3), "center": [0, round(-0.08 * s, 3)],
                                              "fill": weaponc, "highlight": {"color": "#FFFFFF33", "offset": [-0.04, 0.05], "scale": 0.5}}}}
    else:
        sk["weapon"] = {"shapes": {"weapon": poly(WEAPONS[weapon], weaponc, s)}}
    return {"default": sk}


def key(t, **v):
    d = {"time": round(t, 3)}
    d.update(v)
    return d


def idle():
    return {"duration": 1.2, "bones": {
        "torso": {"translate": [key(0, x=0, y=0, ease="InOutSine"), key(0.6, x=0, y=-0.02, ease="InOutSine"), key(1.2, x=0, y=0)]},
        "head": {"rotate": [key(0, angle=0, ease="InOutSine"), key(0.6, angle=3, ease="InOutSine"), key(1.2, angle=0)]},
        "armFront": {"rotate": [key(0, angle=0, ease="InOutSine"), key(0.6, angle=4, ease="InOutSine"), key(1.2, angle=0)]}}}


def run():
    swing = lambda a: [key(0, angle=a, ease="InOutSine"), key(0.25, angle=-a, ease="InOutSine"), key(0.5, angle=a)]
    return {"duration": 0.5, "bones": {
        "legFront": {"rotate": swing(38)}, "legBack": {"rotate": swing(-38)},
        "armBack": {"rotate": swing(30)}, "armFront": {"rotate": swing(-30)},
        "hip": {"translate": [key(0, x=0, y=0, ease="OutQuad"), key(0.125, x=0, y=0.04, ease="InQuad"),
                              key(0.25, x=0, y=0, ease="OutQuad"), key(0.375, x=0, y=0.04, ease="InQuad"), key(0.5, x=0, y=0)]}}}


def die():
    return {"duration": 1.0, "bones": {
        "hip": {"rotate": [key(0, angle=0, ease="InQuad"), key(0.55, angle=-88, ease="OutBounce"), key(0.8, angle=-90), key(1.0, angle=-90)],
                "translate": [key(0, x=0, y=0, ease="InQuad"), key(0.55, x=0.1, y=-0.36, ease="OutQuad"), key(1.0, x=0.1, y=-0.36)]},
        "head": {"rotate": [key(0, angle=0), key(0.55, angle=-10, ease="OutQuad"), key(1.0, angle=0)]},
        "armFront": {"rotate": [key(0, angle=0, ease="OutQuad"), key(0.4, angle=60, ease="OutQuad"), key(0.7, angle=-20), key(1.0, angle=-20)]}}}


def strike(style, variant, duration):
    """A strike: wind-up (anticipation), the blow at 60 % of the time, recovery."""
    hit = round(duration * 0.6, 3)
    wind = round(duration * 0.35, 3)
    if style == "melee":
        back, fwd = [(-150, 60), (-110, 95), (-175, 30)][variant]
        anim = {"armFront": {"rotate": [key(0, angle=0, ease="OutQuad"), key(wind, angle=back, ease="InQuad"),
                                        key(hit, angle=fwd, ease="OutQuad"), key(duration, angle=0)]},
                "torso": {"rotate": [key(0, angle=0, ease="OutQuad"), key(wind, angle=-8, ease="InQuad"),
                                     key(hit, angle=10, ease="OutQuad"), key(duration, angle=0)]},
                "hip": {"translate": [key(0, x=0, y=0), key(wind, x=0.05, y=0, ease="InQuad"),
                                      key(hit, x=-0.12, y=-0.02, ease="OutQuad"), key(duration, x=0, y=0)]}}
    elif style == "throw":
        anim = {"armFront": {"rotate": [key(0, angle=0, ease="OutQuad"), key(wind, angle=-200, ease="InQuad"),
                                        key(hit, angle=-60, ease="OutQuad"), key(duration, angle=0)]},
                "torso": {"rotate": [key(0, angle=0), key(wind, angle=-14, ease="InQuad"), key(hit, angle=12, ease="OutQuad"), key(duration, angle=0)]},
                "hip": {"translate": [key(0, x=0, y=0), key(wind, x=0.04, y=-0.04, ease="InQuad"), key(hit, x=-0.06, y=0, ease="OutQuad"), key(duration, x=0, y=0)]}}
    else:  # shoot: raise, hold still, recoil
        anim = {"armFront": {"rotate": [key(0, angle=0, ease="OutQuad"), key(wind, angle=-90, ease="OutQuad"),
                                        key(hit, angle=-92), key(hit + 0.06, angle=-80, ease="OutQuad"), key(duration, angle=0)]},
                "armBack": {"rotate": [key(0, angle=0), key(wind, angle=-70, ease="OutQuad"), key(hit, angle=-60), key(duration, angle=0)]},
                "torso": {"translate": [key(0, x=0, y=0), key(hit, x=0, y=0), key(hit + 0.06, x=0.05, y=0, ease="OutQuad"), key(duration, x=0, y=0)]}}
    return {"duration": duration, "bones": anim, "events": [{"time": hit, "name": "atk"}]}


# Strike lengths: each ends before the idle the attack loop queues after it.
DURATIONS = {"atk1": 0.7, "atk2": 0.75, "atk3": 0.72, "atk": 0.7}


def rig(k):
    s, _, _, _, _, _, _, _, strikes, style = KINDS[k]
    anims = {"idle": idle(), "run": run(), "die": die()}
    for i, name in enumerate(strikes):
        anims[name] = strike(style, i, DURATIONS[name])
    return {"_note": f"Adventure enemy of kind {k} (faces left, toward the hero). Written by tools/rigs/adventure_enemies.py.",
            "bones": bones(s),
            "slots": [{"name": n, "bone": b, "shape": sh} for n, b, sh in SLOTS],
            "skins": skin(k), "animations": anims}


def main():
    for k in KINDS:
        path = os.path.join("assets", "rigs", f"adv_enemy{k}.json")
        with open(path, "w") as f:
            json.dump(rig(k), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
