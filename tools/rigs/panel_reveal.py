#!/usr/bin/env python3
"""Writes assets/rigs/panel_reveal.json: the light behind the adventure's reveal panels (a
skill unlocked, the hero evolved).

Twelve gold rays and a soft ring around the centre. "unlock_skill" (3.333 s) bursts them out
from nothing with an overshoot while the ring flashes and widens, and turns the rays slowly;
"duy_tri" keeps them turning (30 degrees per 4 s loop, one ray's spacing, so the loop is
seamless) with a gentle breathing of the ring.

Run from the repository root: python3 tools/rigs/panel_reveal.py
"""
import json
import math

OUT = "#1B1F2AD9"


def key(t, **v):
    d = {"time": round(t, 3)}
    d.update(v)
    return d


def ray_points(angle_deg, inner, outer, half_width_deg):
    pts = []
    for a, r in ((angle_deg - half_width_deg, outer), (angle_deg + half_width_deg, outer),
                 (angle_deg, inner)):
        rad = math.radians(a)
        pts.append([round(r * math.cos(rad), 3), round(r * math.sin(rad), 3)])
    return pts


def main():
    rays = 12
    bones = [{"name": "root"}, {"name": "rays", "parent": "root"},
             {"name": "ring", "parent": "root"}, {"name": "core", "parent": "root"}]
    slots = [{"name": "ring", "bone": "ring", "shape": "ring", "color": "#FFFFFF"}]
    skin = {"ring": {"shapes": {"ring": {"type": "circle", "radius": 3.0, "fill": "#FFC83D33",
                                         "outline": "#FFE08A80", "outlineWidth": 0.08}}}}
    for i in range(rays):
        name = f"ray{i}"
        slots.append({"name": name, "bone": "rays", "shape": name})
        colour = "#FFC83D59" if i % 2 == 0 else "#FFE08A40"
        skin[name] = {"shapes": {name: {"type": "polygon",
                                        "points": ray_points(i * 360 / rays, 0.35, 4.4, 7),
                                        "fill": colour, "outline": "none"}}}
    slots.append({"name": "core", "bone": "core", "shape": "core"})
    skin["core"] = {"shapes": {"core": {"type": "circle", "radius": 1.5, "fill": "#FFE08A40",
                                        "outline": "none",
                                        "highlight": {"color": "#FFFFFF30", "offset": [0, 0],
                                                      "scale": 0.6}}}}
    unlock = {
        "duration": 3.333,
        "bones": {
            "rays": {"scale": [key(0, x=0, y=0), key(0.45, x=1.15, y=1.15, ease="OutQuad"),
                               key(0.8, x=1, y=1, ease="InOutSine"), key(3.333, x=1, y=1)],
                     "rotate": [key(0, angle=0), key(3.333, angle=-25)]},
            "ring": {"scale": [key(0, x=0.2, y=0.2, ease="OutQuart"), key(0.6, x=1.1, y=1.1),
                               key(1.2, x=1, y=1, ease="InOutSine")]},
            "core": {"scale": [key(0, x=0, y=0, ease="OutBack"), key(0.5, x=1, y=1)]},
        },
        "slots": {"ring": {"color": [key(0, color="#FFFFFF00"), key(0.3, color="#FFFFFFFF"),
                                     key(3.333, color="#FFFFFFFF")]}},
    }
    hold = {
        "duration": 4.0,
        "bones": {
            "rays": {"rotate": [key(0, angle=-25), key(4.0, angle=-55)]},
            "ring": {"scale": [key(0, x=1, y=1, ease="InOutSine"),
                               key(2.0, x=1.06, y=1.06, ease="InOutSine"), key(4.0, x=1, y=1)]},
        },
    }
    rig = {"_note": "The light behind the adventure's reveal panels. Written by "
                    "tools/rigs/panel_reveal.py.",
           "bones": bones, "slots": slots, "skins": {"default": skin},
           "animations": {"unlock_skill": unlock, "duy_tri": hold}}
    with open("assets/rigs/panel_reveal.json", "w") as f:
        json.dump(rig, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
