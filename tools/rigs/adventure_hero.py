#!/usr/bin/env python3
"""Writes the adventure hero's rig and the rigs of his skill and hit effects.

assets/rigs/adv_hero.json: the hero of assets/rigs/hero.json (the same bones, slots and the
eleven skins "skin1".."skin11", one per 50 upgrade levels, so the puzzle hero and the adventure
hero always wear the same look; this script writes the skins into both files). Each skin has its
outfit colour and keeps every accessory of the one before, adding one: a cape (growing from
short to long to a royal one with gold trim), shoulder plates (steel, then gold, then spiked),
a helmet crest (steel, gold, then a plume, then a crown), a gold belt, a glowing blade (blue,
fire, gold) and a broad sword with the battle's animations: his armed "run_riu",
"idle_riu", "die_riu", "win_riu" and the strikes "atk1" (overhead slash), "atk2" (thrust),
"skill1" (Thunder Strike: the sword raised to call the bolt, then slammed down) and "skill3"
(Flame Slash: a leap and a sweeping cut). Every strike carries an "atk" event where the blow
lands, and ends before the idle the attack loop queues after it (1.1, 1.033, 1.067, 1.6 s).

assets/rigs/hero_skill1.json  "skill1": a lightning bolt falling on the lane, flash and ring.
assets/rigs/hero_skill2.json  "skill2": a crescent of flame sweeping across all three lanes.
assets/rigs/hit_enemy8.json   "no": the small blast of the kind-8 bullet on the hero.

Run from the repository root: python3 tools/rigs/adventure_hero.py
"""
import json
import math
import os

OUT = "#1B1F2AD9"
NONE = "#00000000"


def key(t, **v):
    d = {"time": round(t, 3)}
    d.update(v)
    return d


def rot(*pairs):
    """rotate keys from (time, angle[, ease]) tuples."""
    return [key(p[0], angle=p[1], **({"ease": p[2]} if len(p) > 2 else {})) for p in pairs]


def tr(*triples):
    return [key(p[0], x=p[1], y=p[2], **({"ease": p[3]} if len(p) > 3 else {})) for p in triples]


ARMED = {"sword": {"visible": [{"time": 0, "visible": True}]},
         "glow": {"visible": [{"time": 0, "visible": True}]}}


def armed(extra=None):
    slots = json.loads(json.dumps(ARMED))
    if extra:
        slots.update(extra)
    return slots


def atk1():
    """Overhead slash: the sword drawn back over the head, a beat, then down in front."""
    return {"duration": 0.9, "events": [{"time": 0.42, "name": "atk"}], "slots": armed(),
            "bones": {
                "armF": {"rotate": rot((0, 30, "OutQuad"), (0.28, 165, "InCubic"), (0.42, -15, "OutQuad"),
                                       (0.62, 5, "InOutSine"), (0.9, 30))},
                "armB": {"rotate": rot((0, 0), (0.28, 40, "InQuad"), (0.42, -30, "OutQuad"), (0.9, 0))},
                "torso": {"rotate": rot((0, 0, "OutQuad"), (0.28, 10, "InQuad"), (0.42, -14, "OutQuad"), (0.9, 0))},
                "hip": {"translate": tr((0, 0, 0), (0.28, -0.05, -0.02, "InQuad"), (0.42, 0.14, -0.04, "OutQuad"),
                                        (0.9, 0, 0))}}}


def atk2():
    """Thrust: pulled back low, then lunging forward with the arm straight out."""
    return {"duration": 0.85, "events": [{"time": 0.4, "name": "atk"}], "slots": armed(),
            "bones": {
                "armF": {"rotate": rot((0, 30, "OutQuad"), (0.26, -25, "InCubic"), (0.4, 95, "OutBack"),
                                       (0.58, 88), (0.85, 30))},
                "sword": {"rotate": rot((0, 0), (0.26, 0), (0.4, 60, "OutQuad"), (0.58, 60), (0.85, 0))},
                "torso": {"rotate": rot((0, 0), (0.26, 8, "InQuad"), (0.4, -10, "OutQuad"), (0.85, 0))},
                "hip": {"translate": tr((0, 0, 0), (0.26, -0.08, -0.05, "InQuad"), (0.4, 0.24, -0.02, "OutQuad"),
                                        (0.58, 0.22, 0), (0.85, 0, 0))},
                "legF": {"rotate": rot((0, 0), (0.4, 28, "OutQuad"), (0.85, 0))},
                "legB": {"rotate": rot((0, 0), (0.4, -22, "OutQuad"), (0.85, 0))}}}


def skill1():
    """Thunder Strike: crouch, spring up with the sword to the sky, slam it down."""
    glow = {"color": [key(0, color="#FFFFFF"), key(0.3, color="#FFF27A", ease="InOutSine"),
                      key(0.6, color="#FFFFFF"), key(1.0, color="#FFFFFF")]}
    return {"duration": 1.0, "events": [{"time": 0.6, "name": "atk"}], "slots": armed({"glow": dict(ARMED["glow"], **glow)}),
            "bones": {
                "armF": {"rotate": rot((0, 30, "OutQuad"), (0.3, 178, "OutBack"), (0.5, 172, "InCubic"),
                                       (0.6, 15, "OutQuad"), (1.0, 30))},
                "armB": {"rotate": rot((0, 0), (0.3, 150, "OutQuad"), (0.5, 150), (0.6, -20), (1.0, 0))},
                "hip": {"translate": tr((0, 0, 0, "OutQuad"), (0.18, 0, -0.07, "OutQuad"), (0.45, 0, 0.22, "InQuad"),
                                        (0.6, 0.06, -0.07, "OutQuad"), (0.8, 0.06, 0), (1.0, 0, 0))},
                "torso": {"scale": [key(0, x=1, y=1), key(0.18, x=1.06, y=0.94, ease="OutQuad"),
                                    key(0.45, x=0.95, y=1.06, ease="InQuad"), key(0.6, x=1.1, y=0.9, ease="OutBack"),
                                    key(0.8, x=1, y=1), key(1.0, x=1, y=1)]},
                "head": {"rotate": rot((0, 0), (0.3, 12, "OutQuad"), (0.6, -8), (1.0, 0))}}}


def skill3():
    """Flame Slash: the blade drawn far back, a leap forward and a wide sweeping cut."""
    glow = {"color": [key(0, color="#FFFFFF"), key(0.4, color="#FF8A3A", ease="InOutSine"),
                      key(0.9, color="#FFB020"), key(1.5, color="#FFFFFF")]}
    return {"duration": 1.5, "events": [{"time": 0.9, "name": "atk"}], "slots": armed({"glow": dict(ARMED["glow"], **glow)}),
            "bones": {
                "armF": {"rotate": rot((0, 30, "OutQuad"), (0.45, 210, "InOutSine"), (0.7, 215, "InCubic"),
                                       (0.9, -40, "OutQuad"), (1.15, -20), (1.5, 30))},
                "torso": {"rotate": rot((0, 0, "OutQuad"), (0.45, 18, "InOutSine"), (0.7, 20, "InCubic"),
                                        (0.9, -22, "OutQuad"), (1.2, -6), (1.5, 0))},
                "hip": {"translate": tr((0, 0, 0), (0.45, -0.14, -0.06, "OutQuad"), (0.75, 0.2, 0.3, "InQuad"),
                                        (0.9, 0.4, -0.04, "OutQuad"), (1.15, 0.36, 0), (1.5, 0, 0))},
                "legF": {"rotate": rot((0, 0), (0.45, -20), (0.75, 35, "OutQuad"), (0.9, 20), (1.5, 0))},
                "legB": {"rotate": rot((0, 0), (0.45, 15), (0.75, -30, "OutQuad"), (0.9, -15), (1.5, 0))}}}


def skins():
    """skin1..skin11: outfit colour plus accessories that only ever grow (one more each tier)."""
    hi = {"color": "#FFFFFF40", "offset": [-0.04, 0.04], "scale": 0.45}
    tunic = ["#3FA34D", "#4A78D0", "#D9463B", "#7A4FC4", "#2FA39B", "#F0A030", "#31466B", "#B0203A",
             "#2B2B33", "#E9E4D8", "#FFC83D"]
    cape_colour = [None, "#2B3650", "#6B2B3A", "#3C2A6B", "#1E5E58", "#B0203A", "#D9463B", "#FFC83D",
                   "#D9901A", "#4A78D0", "#B0203A"]
    short_cape = [[-0.14, 0.42], [0.06, 0.42], [-0.02, -0.05], [-0.3, -0.08]]
    long_cape = [[-0.15, 0.43], [0.06, 0.43], [0.0, -0.28], [-0.2, -0.34], [-0.42, -0.3]]
    royal_cape = [[-0.16, 0.44], [0.08, 0.44], [0.04, -0.36], [-0.18, -0.42], [-0.38, -0.4], [-0.52, -0.34]]
    steel, gold = "#C9D3E0", "#FFC83D"
    out = {}
    for t in range(1, 12):
        s = {"torso": {"color": tunic[t - 1]}}
        if t >= 2:
            pts = short_cape if t <= 4 else long_cape if t <= 8 else royal_cape
            cape = {"type": "polygon", "points": pts, "fill": cape_colour[t - 1]}
            if t >= 9:
                cape["highlight"] = {"color": "#FFC83D80", "offset": [0.0, 0.0], "scale": 0.85}
            s["cape"] = {"shapes": {"cape": cape}}
        if t >= 3:
            if t <= 5:
                pad = {"type": "circle", "radius": 0.09, "center": [0.06, 0.38], "fill": steel, "highlight": hi}
            elif t <= 8:
                pad = {"type": "circle", "radius": 0.11, "center": [0.06, 0.38], "fill": gold, "highlight": hi}
            else:
                pad = {"type": "polygon", "fill": gold, "highlight": hi,
                       "points": [[-0.06, 0.3], [0.18, 0.3], [0.22, 0.5], [0.12, 0.42], [0.06, 0.54], [0.0, 0.42], [-0.08, 0.48]]}
            s["shoulder"] = {"shapes": {"shoulder": pad}}
        if t >= 4:
            if t <= 6:
                crest = {"type": "polygon", "points": [[-0.12, 0.3], [0.14, 0.3], [0.12, 0.36], [0.0, 0.5], [-0.16, 0.44]],
                         "fill": steel if t == 4 else gold}
            elif t <= 9:
                crest = {"type": "polygon", "fill": "#D9463B" if t < 9 else "#FFFFFF",
                         "points": [[-0.1, 0.3], [0.1, 0.3], [0.04, 0.42], [-0.06, 0.62], [-0.2, 0.66], [-0.3, 0.56], [-0.14, 0.5]]}
            else:
                crest = {"type": "polygon", "fill": gold, "highlight": hi,
                         "points": [[-0.15, 0.3], [0.17, 0.3], [0.19, 0.52], [0.1, 0.4], [0.02, 0.56], [-0.06, 0.4], [-0.15, 0.52]]}
            s["crest"] = {"shapes": {"crest": crest}}
        if t >= 5:
            s["belt"] = {"shapes": {"belt": {"type": "roundedRect", "size": [0.38, 0.08], "center": [0, 0.02], "radius": 0.02,
                                             "fill": gold, "highlight": hi}}}
        if t >= 6:
            colour = "#9FD2FF80" if t <= 7 else "#FF8A3A99" if t <= 9 else "#FFE06699"
            w = 0.06 if t <= 7 else 0.08 if t <= 9 else 0.1
            s["glow"] = {"shapes": {"glow": {"type": "polygon", "fill": colour, "outline": "none",
                                             "points": [[-w, 0.02], [w, 0.02], [w, 0.58], [0, 0.72], [-w, 0.58]]}}}
        if t >= 8:
            s["sword"] = {"shapes": {"sword": {"type": "polygon", "fill": "#E9EEF5" if t < 10 else "#FFE9A8",
                                               "highlight": {"color": "#FFFFFF30", "offset": [-0.02, 0.02], "scale": 0.5},
                                               "points": [[-0.1, 0.0], [0.1, 0.0], [0.035, 0.04], [0.035, 0.56], [0, 0.66], [-0.035, 0.56], [-0.035, 0.04]]}}}
        out[f"skin{t}"] = s
    return out


def dress_puzzle_hero():
    """Writes the eleven skins into assets/rigs/hero.json, the puzzle hero, keeping the rest."""
    path = os.path.join("assets", "rigs", "hero.json")
    with open(path) as f:
        hero = json.load(f)
    hero["skins"] = {"default": hero["skins"]["default"], **skins()}
    mark = " Its skins are written by tools/rigs/adventure_hero.py."
    if mark not in hero["_note"]:
        hero["_note"] += mark
    with open(path, "w") as f:
        json.dump(hero, f, indent=1)
        f.write("\n")
    return hero


def adv_hero():
    hero = dress_puzzle_hero()
    anims = {name: hero["animations"][name] for name in ("run_riu", "idle_riu", "die_riu", "win_riu")}
    anims.update({"atk1": atk1(), "atk2": atk2(), "skill1": skill1(), "skill3": skill3()})
    return {"_note": "The adventure hero (faces +x, origin at his feet): the puzzle hero's look and "
                     "skins with the battle's strikes. Written by tools/rigs/adventure_hero.py.",
            "bones": hero["bones"], "slots": hero["slots"], "skins": hero["skins"], "animations": anims}


def zigzag(top, bottom, width, seed):
    """A bolt as one polygon: a jagged line of `width` from top to bottom."""
    steps = 7
    pts_l, pts_r = [], []
    for i in range(steps + 1):
        t = i / steps
        y = top + (bottom - top) * t
        x = (0.35 if (i + seed) % 2 else -0.35) * (1 - t * 0.6) if 0 < i < steps else 0
        w = width * (1 - 0.7 * t)
        pts_l.append([round(x - w, 3), round(y, 3)])
        pts_r.append([round(x + w, 3), round(y, 3)])
    return pts_l + list(reversed(pts_r))


def circle(r, fill, center=(0, 0), outline=None, width=0.04):
    d = {"type": "circle", "radius": r, "center": list(center), "fill": fill}
    if outline:
        d["outline"] = outline
        d["outlineWidth"] = width
    return d


def hero_skill1():
    # The bolts hang from the sky (their bones at the top), so growing them makes them fall.
    bones = [{"name": "root"}, {"name": "bolt", "parent": "root", "y": 6.5}, {"name": "bolt2", "parent": "root", "x": 0.5, "y": 5.5},
             {"name": "flash", "parent": "root", "y": 0.4}, {"name": "ring", "parent": "root", "y": 0.1},
             {"name": "column", "parent": "root"}]
    slots = [{"name": "column", "bone": "column", "shape": "column", "color": "#FFFFFF00"},
             {"name": "ring", "bone": "ring", "shape": "ring", "color": "#FFFFFF00"},
             {"name": "bolt2", "bone": "bolt2", "shape": "bolt", "visible": False},
             {"name": "bolt", "bone": "bolt", "shape": "bolt", "visible": False},
             {"name": "core", "bone": "bolt", "shape": "core", "visible": False},
             {"name": "flash", "bone": "flash", "shape": "flash", "color": "#FFFFFF00"}]
    skin = {
        "column": {"shapes": {"column": {"type": "roundedRect", "size": [1.6, 7.0], "radius": 0.6, "center": [0, 3.3],
                                         "fill": "#9FD2FF55", "outline": NONE}}},
        "ring": {"shapes": {"ring": circle(0.8, NONE, outline="#FFE066", width=0.14)}},
        "bolt": {"shapes": {"bolt": {"type": "polygon", "points": zigzag(0, -6.4, 0.22, 0), "fill": "#FFF27A",
                                     "outline": "#C9A21ED9", "outlineWidth": 0.05}}},
        "bolt2": {"shapes": {"bolt": {"type": "polygon", "points": zigzag(0, -5.2, 0.12, 1), "fill": "#9FD2FF",
                                      "outline": "#2F8CFFD9", "outlineWidth": 0.04}}},
        "core": {"shapes": {"core": {"type": "polygon", "points": zigzag(0, -6.4, 0.08, 0), "fill": "#FFFFFF", "outline": NONE}}},
        "flash": {"shapes": {"flash": {"type": "polygon", "fill": "#FFFBE0", "outline": NONE,
                                       "points": [[round(math.cos(a * math.pi / 8) * (0.9 if a % 2 == 0 else 0.35), 3),
                                                   round(math.sin(a * math.pi / 8) * (0.9 if a % 2 == 0 else 0.35), 3)]
                                                  for a in range(16)]}}},
    }
    vis = lambda *pairs: [{"time": t, "visible": v} for t, v in pairs]
    anim = {"duration": 1.0,
            "bones": {
                "bolt": {"scale": [key(0, x=1, y=0.05), key(0.1, x=1, y=1, ease="OutQuad"), key(1.0, x=1, y=1)]},
                "bolt2": {"scale": [key(0, x=1, y=0.05), key(0.16, x=0.05, y=0.05), key(0.26, x=1, y=1, ease="OutQuad"),
                                    key(1.0, x=1, y=1)]},
                "flash": {"scale": [key(0, x=0.2, y=0.2), key(0.1, x=0.3, y=0.3), key(0.3, x=1.8, y=1.4, ease="OutQuad"),
                                    key(0.7, x=2.2, y=1.6)],
                          "rotate": rot((0, 0), (0.7, 25))},
                "ring": {"scale": [key(0, x=0.2, y=0.08), key(0.12, x=0.2, y=0.08), key(0.8, x=3.0, y=1.0, ease="OutQuad"),
                                   key(1.0, x=3.2, y=1.05)]}},
            "slots": {
                "bolt": {"visible": vis((0, True), (0.34, False), (0.4, True), (0.5, False))},
                "core": {"visible": vis((0, True), (0.34, False), (0.4, True), (0.5, False))},
                "bolt2": {"visible": vis((0.16, True), (0.3, False), (0.36, True), (0.46, False))},
                "flash": {"color": [key(0, color="#FFFFFF00"), key(0.1, color="#FFFFFFFF"), key(0.3, color="#FFFFFFCC", ease="InQuad"),
                                    key(0.7, color="#FFFFFF00")]},
                "ring": {"color": [key(0, color="#FFFFFF00"), key(0.12, color="#FFFFFFFF"), key(0.8, color="#FFFFFF00")]},
                "column": {"color": [key(0, color="#FFFFFF00"), key(0.08, color="#FFFFFFFF"), key(0.5, color="#FFFFFF80", ease="InQuad"),
                                     key(0.9, color="#FFFFFF00")]}},
            "events": []}
    anim.pop("events")
    return {"_note": "Thunder Strike, the hero's first skill: a bolt on the lane he fights. Origin on the ground. "
                     "Written by tools/rigs/adventure_hero.py.",
            "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": {"skill1": anim}}


def crescent(radius, thickness, sweep, inner_shift):
    """A crescent opening to the left (the cut's trailing side), as one polygon."""
    n = 14
    outer, inner = [], []
    for i in range(n + 1):
        a = math.radians(-sweep / 2 + sweep * i / n)
        outer.append([round(math.cos(a) * radius, 3), round(math.sin(a) * radius, 3)])
        r2 = radius - thickness * math.sin(math.pi * i / n)
        inner.append([round(math.cos(a) * r2 - inner_shift * math.sin(math.pi * i / n), 3), round(math.sin(a) * r2, 3)])
    return outer + list(reversed(inner))


def hero_skill2():
    bones = [{"name": "root"}, {"name": "wave", "parent": "root", "y": 1.0},
             {"name": "flame1", "parent": "wave", "x": -0.9, "y": 0.9}, {"name": "flame2", "parent": "wave", "x": -1.1, "y": -0.2},
             {"name": "flame3", "parent": "wave", "x": -0.8, "y": -1.0}]
    slots = [{"name": "trail", "bone": "wave", "shape": "trail", "color": "#FFFFFF00"},
             {"name": "flame1", "bone": "flame1", "shape": "flame"},
             {"name": "flame2", "bone": "flame2", "shape": "flame"},
             {"name": "flame3", "bone": "flame3", "shape": "flame"},
             {"name": "outer", "bone": "wave", "shape": "outer"},
             {"name": "inner", "bone": "wave", "shape": "inner"}]
    flame = {"type": "polygon", "fill": "#FFB020", "outline": "#D9451AD9", "outlineWidth": 0.04,
             "points": [[0.3, 0], [0.05, 0.18], [-0.4, 0.1], [-0.15, 0.02], [-0.45, -0.08], [0.05, -0.18]]}
    skin = {
        "trail": {"shapes": {"trail": {"type": "roundedRect", "size": [6.0, 2.4], "radius": 1.1, "center": [-2.6, 0],
                                       "fill": "#FF8A3A44", "outline": NONE}}},
        "outer": {"shapes": {"outer": {"type": "polygon", "points": crescent(1.5, 0.75, 150, 0.35), "fill": "#FF5A1F",
                                       "outline": "#7B3916D9", "outlineWidth": 0.05,
                                       "highlight": {"color": "#FFB02099", "offset": [0.05, 0.0], "scale": 0.8}}}},
        "inner": {"shapes": {"inner": {"type": "polygon", "points": crescent(1.42, 0.32, 120, 0.15), "fill": "#FFE9A8",
                                       "outline": NONE}}},
        "flame1": {"shapes": {"flame": flame}}, "flame2": {"shapes": {"flame": flame}}, "flame3": {"shapes": {"flame": flame}},
    }
    flick = lambda a: [key(0, x=1, y=1, ease="InOutSine"), key(0.15, x=1.3 * a, y=0.8, ease="InOutSine"),
                       key(0.3, x=0.9, y=1.2, ease="InOutSine"), key(0.45, x=1.3 * a, y=0.8), key(0.6, x=1, y=1),
                       key(1.2, x=0.3, y=0.3, ease="InQuad")]
    fade = [key(0, color="#FFFFFF00"), key(0.1, color="#FFFFFFFF"), key(0.8, color="#FFFFFFFF"), key(1.2, color="#FFFFFF00", ease="InQuad")]
    anim = {"duration": 1.2,
            "bones": {
                "wave": {"translate": tr((0, 0, 0, "OutQuad"), (0.9, 7.5, 0), (1.2, 8.2, 0)),
                         "scale": [key(0, x=0.3, y=0.4, ease="OutBack"), key(0.25, x=1.1, y=1.15), key(0.9, x=1.25, y=1.3),
                                   key(1.2, x=0.8, y=1.4, ease="InQuad")]},
                "flame1": {"scale": flick(1.0)}, "flame2": {"scale": flick(1.2)}, "flame3": {"scale": flick(0.9)}},
            "slots": {name: {"color": fade} for name in ("outer", "inner", "flame1", "flame2", "flame3")}}
    anim["slots"]["trail"] = {"color": [key(0, color="#FFFFFF00"), key(0.2, color="#FFFFFFFF"), key(0.7, color="#FFFFFFB0"),
                                        key(1.2, color="#FFFFFF00")]}
    return {"_note": "Flame Slash, the hero's second skill: a crescent of fire sweeping right through all three lanes. "
                     "Origin on the ground where the cut starts. Written by tools/rigs/adventure_hero.py.",
            "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": {"skill2": anim}}


def hit_enemy8():
    star = lambda r1, r2, n: [[round(math.cos(a * math.pi / n) * (r1 if a % 2 == 0 else r2), 3),
                               round(math.sin(a * math.pi / n) * (r1 if a % 2 == 0 else r2), 3)] for a in range(2 * n)]
    bones = [{"name": "root"}, {"name": "blast", "parent": "root"}, {"name": "smoke1", "parent": "root", "x": -0.15, "y": 0.1},
             {"name": "smoke2", "parent": "root", "x": 0.18, "y": 0.05}]
    slots = [{"name": "smoke1", "bone": "smoke1", "shape": "smoke"}, {"name": "smoke2", "bone": "smoke2", "shape": "smoke"},
             {"name": "blast", "bone": "blast", "shape": "blast"}, {"name": "core", "bone": "blast", "shape": "core"}]
    skin = {"blast": {"shapes": {"blast": {"type": "polygon", "points": star(0.45, 0.2, 8), "fill": "#FF8A3A",
                                           "outline": "#7B3916D9", "outlineWidth": 0.04}}},
            "core": {"shapes": {"core": {"type": "polygon", "points": star(0.24, 0.12, 6), "fill": "#FFF27A", "outline": NONE}}},
            "smoke1": {"shapes": {"smoke": circle(0.22, "#5B6C8A")}}, "smoke2": {"shapes": {"smoke": circle(0.18, "#5B6C8A")}}}
    fade = lambda t0: [key(0, color="#FFFFFFFF"), key(t0, color="#FFFFFFFF"), key(0.5, color="#FFFFFF00", ease="InQuad")]
    anim = {"duration": 0.5,
            "bones": {"blast": {"scale": [key(0, x=0.2, y=0.2, ease="OutBack"), key(0.12, x=1.2, y=1.2), key(0.5, x=1.5, y=1.5)],
                                "rotate": rot((0, 0), (0.5, 40))},
                      "smoke1": {"translate": tr((0, 0, 0, "OutQuad"), (0.5, -0.25, 0.4)),
                                 "scale": [key(0, x=0.3, y=0.3), key(0.5, x=1.6, y=1.6)]},
                      "smoke2": {"translate": tr((0, 0, 0, "OutQuad"), (0.5, 0.3, 0.35)),
                                 "scale": [key(0, x=0.3, y=0.3), key(0.5, x=1.4, y=1.4)]}},
            "slots": {"blast": {"color": fade(0.15)}, "core": {"color": fade(0.08)},
                      "smoke1": {"color": fade(0.2)}, "smoke2": {"color": fade(0.2)}}}
    return {"_note": "The blast of the kind-8 bullet on the hero. Written by tools/rigs/adventure_hero.py.",
            "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": {"no": anim}}


def main():
    for name, rig in (("adv_hero", adv_hero()), ("hero_skill1", hero_skill1()), ("hero_skill2", hero_skill2()),
                      ("hit_enemy8", hit_enemy8())):
        with open(os.path.join("assets", "rigs", name + ".json"), "w") as f:
            json.dump(rig, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
