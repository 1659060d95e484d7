#!/usr/bin/env python3
"""Writes the templates of the hero's progress screens on the adventure page:

assets/templates/Ui/Adventure/StatsTab.json          the stats tab: Stat and the two skill cards
assets/templates/Ui/Adventure/PanelUnlockSkill.json  the skill-unlocked panel
assets/templates/Ui/Adventure/PanelEvolHero.json     the evolution panel

The stats tab fills the rectangle of the page's StatsTab container (its upper part the hero and
his stats, its lower part the two cards); the panels fill the page's Panels layer. Sizes are in
canvas units of the 1080 x 1920 reference canvas.

Run from the repository root: python3 tools/ui/hero_progress_templates.py
"""
import json
import os

OUTLINE = "#1B1F2AD9"
PANEL = "#2B3650"
PANEL_EDGE = "#FFFFFF14"
GO = "#46C35A"
GOLD = "#FFC83D"
GOLD_SHADE = "#D9901A"
MUTED = "#A9B8D6"
WHITE = "#FFFFFF"
SPLIT = 0.55  # the stats above, the skill cards below


def rect(size=None, anchor_min=None, anchor_max=None, pivot=None):
    f = {}
    if anchor_min is not None:
        f["anchorMin"] = anchor_min
    if anchor_max is not None:
        f["anchorMax"] = anchor_max
    if pivot is not None:
        f["pivot"] = pivot
    if size is not None:
        f["sizeDelta"] = size
    return {"type": "RectTransform", "fields": f}


def stretch(inset=0):
    return rect([-2 * inset, -2 * inset], [0, 0], [1, 1])


def node(name, pos=None, components=(), children=(), active=True):
    n = {"name": name}
    if pos is not None:
        n["position"] = pos
    if not active:
        n["active"] = False
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(color, shape="Rectangle", radius=None, outline=None, width=None, tap=False, **extra):
    f = {"color": color, "shape": shape}
    if radius is not None:
        f["cornerRadius"] = radius
    if outline is not None:
        f["outlineColor"] = outline
        f["outlineWidth"] = width if width is not None else 4
    if not tap:
        f["raycastTarget"] = False
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(s, size, color=WHITE, align="MiddleCenter", shrink=False, wrap=False):
    f = {"text": s, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if shrink:
        f["shrinkToFit"] = True
    if wrap:
        f["wrap"] = True
    return {"type": "Text", "fields": f}


def label(name, pos, size, s, font, color=WHITE, align="MiddleCenter", shrink=True, wrap=False,
          anchor=None, pivot=None, active=True):
    a = anchor if anchor is not None else [0.5, 0.5]
    return node(name, pos, [rect(size, a, a, pivot), text(s, font, color, align, shrink and not wrap,
                                                           wrap)], active=active)


def coin(name, pos, d):
    return node(name, pos, [rect([d, d]), image(GOLD, "Ellipse", outline=GOLD_SHADE, width=4)],
                [node("Inner", None, [rect([d * 0.58, d * 0.58]),
                                      image("#FFE08A", "Ellipse", outline=GOLD_SHADE, width=3)])])


def button(name, pos, size, face, children, anchor=None, pivot=None, interactable=True):
    a = anchor if anchor is not None else [0.5, 0.5]
    comps = [rect(size, a, a, pivot), {"type": "Button"}, {"type": "UIButtonCustom"}]
    if not interactable:
        comps[1] = {"type": "Button", "fields": {"interactable": False}}
    kids = [node("Shadow", [0, -8], [stretch(), image("#00000066", "RoundedRectangle", 28)]),
            node("Face", None, [stretch(), image(face, "RoundedRectangle", 28, OUTLINE, 4,
                                                 tap=True)])]
    return node(name, pos, comps, kids + list(children))


def spark_burst(name, pos, radius, count, color, seconds=0.7):
    import math
    sparks = []
    for i in range(count):
        a = 2 * math.pi * i / count
        r = radius * (1.0 if i % 2 == 0 else 0.72)
        d = 30 if i % 2 == 0 else 22
        sparks.append(node(f"Spark{i}", [round(r * math.cos(a), 1), round(r * math.sin(a), 1)],
                           [rect([d, d]), image(color, "Polygon", points=[
                               [0.5, 1], [0.62, 0.62], [1, 0.5], [0.62, 0.38], [0.5, 0],
                               [0.38, 0.38], [0, 0.5], [0.38, 0.62]])]))
    return node(name, pos, [rect([10, 10]), {"type": "UiBurst", "fields": {"seconds": seconds}}],
                sparks, active=False)


# ---------------------------------------------------------------- stats tab

def stat_cell(name, x, caption, value_name, icon, width):
    shape, color = icon
    return node(name, [x, -62], [rect([width, 96], [0, 1], [0, 1], [0, 1])], [
        node("Icon", [14, -20], [rect([26, 26], [0, 1], [0, 1]), image(color, shape,
                                                                        outline=OUTLINE, width=3)]),
        label("Caption", [32, -20], [width - 34, 30], caption, 22, MUTED, "MiddleLeft",
              anchor=[0, 1], pivot=[0, 0.5]),
        label(value_name, [2, -56], [width - 6, 40], "0", 32, WHITE, "MiddleLeft", anchor=[0, 1],
              pivot=[0, 0.5]),
    ])


def stats_block():
    preview = node("Preview", [8, 0], [rect([160, -12], [0, 0], [0, 1], [0, 0.5]),
                                       image("#1E2A3C", "RoundedRectangle", 20, PANEL_EDGE, 4)], [
        node("Ground", [0, 16], [rect([120, 20], [0.5, 0], [0.5, 0]),
                                 image("#3C4760", "Ellipse")]),
        node("skeletonGraphicHero", [0, 22], [
            rect([110, 140], [0.5, 0], [0.5, 0], [0.5, 0]),
            {"type": "SkeletonGraphic", "fields": {"rig": "adv_hero", "startAnimation": "idle_riu",
                                                   "startSkin": "skin1", "rigScale": 105,
                                                   "raycastTarget": False}}]),
        spark_burst("effUp", [0, 0], 70, 10, GOLD),
        label("effLevelup", [0, -22], [150, 40], "LEVEL UP!", 30, GOLD, anchor=[0.5, 1],
              active=False),
        label("effPowerup", [0, -22], [150, 40], "POWER UP!", 30, "#7CF07A", anchor=[0.5, 1],
              active=False),
    ])
    icons = {"hp": ("Ellipse", "#E0475B"), "atk": ("Polygon", "#C9D3E0"),
             "def": ("RoundedRectangle", "#4A78D0"), "crit": ("Ellipse", GOLD),
             "critdmg": ("Ellipse", "#FF8A3A")}
    widths = [112, 112, 100, 96, 200]
    xs = [sum(widths[:i]) for i in range(5)]
    info = node("Info", [184, 0], [rect([620, -12], [0, 0], [0, 1], [0, 0.5])], [
        label("txtLevelHero", [0, -4], [260, 46], "Lv. 1/50", 38, WHITE, "MiddleLeft",
              anchor=[0, 1], pivot=[0, 1]),
        node("LevelBarBack", [270, -16], [rect([340, 24], [0, 1], [0, 1], [0, 1]),
                                          image("#1E2A3C", "RoundedRectangle", 12, OUTLINE, 3)], [
            node("ImgLevelBar", None, [stretch(3), image(GOLD, "RoundedRectangle", 9,
                                                         fillMethod="Horizontal",
                                                         fillAmount=0.02)])]),
        stat_cell("Hp", xs[0], "HP", "txtHP", icons["hp"], widths[0]),
        stat_cell("Atk", xs[1], "ATK", "txtATK", icons["atk"], widths[1]),
        stat_cell("Def", xs[2], "DEF", "txtDEF", icons["def"], widths[2]),
        stat_cell("Crit", xs[3], "CRIT", "txtCRIT", icons["crit"], widths[3]),
        stat_cell("CritDmg", xs[4], "CRIT DMG", "txtCRITDMG", icons["critdmg"], widths[4]),
    ])
    # the attack icon is a blade
    info["children"][3]["children"][0]["components"][1]["fields"]["points"] = [
        [0.3, 0.0], [0.7, 0.0], [0.7, 0.12], [0.58, 0.12], [0.58, 0.72], [0.5, 1.0],
        [0.42, 0.72], [0.42, 0.12], [0.3, 0.12]]
    upgrade = button("BtnUpgrade", [-10, -4], [220, 156], GO, [
        label("txtEvolution", [0, 32], [196, 52], "Level up", 38, WHITE),
        coin("Coin", [-62, -30], 40),
        label("txtPriceUpgrade", [22, -30], [130, 48], "0", 36, WHITE, "MiddleLeft"),
    ], anchor=[1, 0.5], pivot=[1, 0.5], interactable=False)
    stat_fields = {"BtnUpgrade": "BtnUpgrade", "txtPriceUpgrade": "BtnUpgrade/txtPriceUpgrade",
                   "txtLevelHero": "Info/txtLevelHero", "ImgLevelBar": "Info/LevelBarBack/ImgLevelBar",
                   "txtHP": "Info/Hp/txtHP", "txtATK": "Info/Atk/txtATK", "txtDEF": "Info/Def/txtDEF",
                   "txtCRIT": "Info/Crit/txtCRIT", "txtCRITDMG": "Info/CritDmg/txtCRITDMG",
                   "txtEvolution": "BtnUpgrade/txtEvolution",
                   "skeletonGraphicHero": "Preview/skeletonGraphicHero",
                   "effUp": "Preview/effUp", "effLevelup": "Preview/effLevelup",
                   "effPowerup": "Preview/effPowerup"}
    # references are paths from the template's root
    stat_fields = {k: "Stat/" + v for k, v in stat_fields.items()}
    return node("Stat", None, [rect([0, 0], [0, SPLIT], [1, 1]),
                               image(PANEL, "RoundedRectangle", 24, PANEL_EDGE, 4),
                               {"type": "Stat", "fields": stat_fields}],
                [preview, info, upgrade])


BOLT = [[0.55, 1.0], [0.2, 0.45], [0.45, 0.45], [0.35, 0.0], [0.8, 0.58], [0.55, 0.58],
        [0.72, 1.0]]
FLAME = [[0.5, 1.0], [0.68, 0.72], [0.85, 0.45], [0.8, 0.18], [0.6, 0.0], [0.4, 0.0],
         [0.2, 0.18], [0.15, 0.45], [0.3, 0.65], [0.38, 0.5]]


def skill_icon(name, pos, d, kind):
    bolt = kind == 1
    return node(name, pos, [rect([d, d], [0, 1], [0, 1], [0, 1]),
                            image("#1E2A3C", "Ellipse", outline="#42A2E1" if bolt else "#FF8A3A",
                                  width=5)], [
        node("Symbol", None, [rect([d * 0.62, d * 0.62]),
                              image("#FFE14D" if bolt else "#FF7A2A", "Polygon",
                                    outline=OUTLINE, width=3, points=BOLT if bolt else FLAME)]),
    ])


def skill_card(name, kind, anchor_min, anchor_max):
    skill_name = "Thunder Strike" if kind == 1 else "Flame Slash"
    unlock = 30 if kind == 1 else 100
    icon_d = 84
    button_w = 112  # a finger's width and height
    left = 10
    col = left + button_w + 12  # where the lines start
    centre = [left + button_w / 2, -12 - icon_d / 2]

    def line(field, y, h, font, wrap=False):
        n = label(field, [col, y], [-col - 10, h], "", font, WHITE,
                  "UpperLeft" if wrap else "MiddleLeft", wrap=wrap, anchor=[0, 1], pivot=[0, 1])
        f = n["components"][0]["fields"]
        f["anchorMin"] = [0, 1]
        f["anchorMax"] = [1, 1]
        return n

    unlocked = node("ObjUnLocked", None, [stretch()], [
        skill_icon("Icon", [left + (button_w - icon_d) / 2, -12], icon_d, kind),
        node("imgCountDown", centre, [
            rect([icon_d, icon_d], [0, 1], [0, 1]),
            image("#000000A6", "Ellipse", fillMethod="Radial", fillOrigin="Top", fillAmount=1)],
            active=False),
        label("txtCountTime", centre, [icon_d, 50], "0", 42, WHITE, anchor=[0, 1], active=False),
        button("btnUpgradeSkill", [left, 12], [button_w, 96], GO, [
            coin("Coin", [0, 22], 34),
            label("txtPriceUpgrade", [0, -20], [100, 40], "0", 32, WHITE, "MiddleCenter"),
        ], anchor=[0, 0], pivot=[0, 0]),
        line("txtSkillName", -8, 38, 28),
        line("txtSkillDame", -48, 58, 22, wrap=True),
        line("txtSkillMana", -108, 30, 22),
        line("txtSkillCountDown", -140, 30, 22),
        line("txtSkillNextLevel", -172, 30, 22),
    ])
    locked = node("ObjLock", None, [stretch()], [
        skill_icon("Icon", [left + (button_w - icon_d) / 2, -12], icon_d, kind),
        node("Shade", centre, [rect([icon_d, icon_d], [0, 1], [0, 1]),
                               image("#1B1F2AB3", "Ellipse")]),
        node("Lock", [centre[0], centre[1] - 8], [
            rect([40, 34], [0, 1], [0, 1]), image("#C9D3E0", "RoundedRectangle", 8, OUTLINE, 3)], [
            node("Shackle", [0, 24], [rect([28, 28]), image("#00000000", "Ellipse",
                                                             outline="#C9D3E0", width=6)])]),
        line("Name", -8, 38, 28),
        line("Unlocks", -56, 70, 26, wrap=True),
    ], active=False)
    locked["children"][3]["components"][1]["fields"].update({"text": skill_name, "color": MUTED})
    locked["children"][4]["components"][1]["fields"].update(
        {"text": f"Unlocks at hero level {unlock}", "color": GOLD})
    fields = {"skillType": "Skill1" if kind == 1 else "Skill2",
              "txtSkillName": "ObjUnLocked/txtSkillName", "txtSkillDame": "ObjUnLocked/txtSkillDame",
              "txtSkillMana": "ObjUnLocked/txtSkillMana",
              "txtSkillCountDown": "ObjUnLocked/txtSkillCountDown",
              "txtSkillNextLevel": "ObjUnLocked/txtSkillNextLevel",
              "txtPriceUpgrade": "ObjUnLocked/btnUpgradeSkill/txtPriceUpgrade",
              "btnUpgradeSkill": "ObjUnLocked/btnUpgradeSkill",
              "imgCountDown": "ObjUnLocked/imgCountDown", "txtCountTime": "ObjUnLocked/txtCountTime",
              "ObjLock": "ObjLock", "ObjUnLocked": "ObjUnLocked", "maxlevel": 20}
    fields = {k: (f"Skills/{name}/" + v if isinstance(v, str) and k != "skillType" else v)
              for k, v in fields.items()}
    return node(name, None, [rect([-10, -10], anchor_min, anchor_max),
                             image(PANEL, "RoundedRectangle", 24, PANEL_EDGE, 4),
                             {"type": "SkillItem", "fields": fields}], [locked, unlocked])


def stats_tab():
    skills = node("Skills", None, [rect([10, 0], [0, 0], [1, SPLIT])], [
        skill_card("SkillItem1", 1, [0, 0], [0.5, 1]),
        skill_card("SkillItem2", 2, [0.5, 0], [1, 1]),
    ])
    return {"_note": "The adventure page's stats tab: the hero's upgrade (Stat) above, the two "
                     "skill cards (SkillItem) below; it fills the page's StatsTab container. "
                     "Written by tools/ui/hero_progress_templates.py.",
            **node("StatsTabContent", None, [stretch()], [stats_block(), skills])}


# ---------------------------------------------------------------- panels

def backdrop():
    return node("Backdrop", None, [stretch(), image("#0B0F1AD0", tap=True)])


def ok_button(pos):
    return button("btnOk", pos, [360, 130], GO, [label("Label", [0, 0], [300, 90], "OK", 64)])


def panel_unlock_skill():
    picture = node("imgSkill", [0, 330], [rect([260, 260])], [
        node("Skill1Sprite", None, [stretch()], [skill_icon("Icon", [0, 0], 260, 1)]),
        node("Skill2Sprite", None, [stretch()], [skill_icon("Icon", [0, 0], 260, 2)],
             active=False),
    ])
    box = node("Box", [0, -120], [rect([940, 560]), image(PANEL, "RoundedRectangle", 24,
                                                          PANEL_EDGE, 4, tap=True)], [
        label("Title", [0, 215], [860, 80], "NEW SKILL!", 64, GOLD),
        label("txtSkillName", [0, 110], [860, 80], "", 54, WHITE, active=False),
        label("txtSkillInfo", [0, -10], [840, 140], "", 40, WHITE, wrap=True, active=False),
        ok_button([0, -190]),
    ])
    box["children"][3]["active"] = False
    panel = node("PanelUnlockSkill", None, [
        stretch(),
        {"type": "PanelUnlockSkill",
         "fields": {"skeletonGraphic": "Light", "imgSkill": "imgSkill",
                    "txtSkillName": "Box/txtSkillName", "txtSkillInfo": "Box/txtSkillInfo",
                    "btnOk": "Box/btnOk", "Skill1Sprite": "imgSkill/Skill1Sprite",
                    "Skill2Sprite": "imgSkill/Skill2Sprite"}}], [
        backdrop(),
        node("Light", [0, 330], [rect([10, 10]),
                                 {"type": "SkeletonGraphic",
                                  "fields": {"rig": "panel_reveal", "rigScale": 110,
                                             "unscaledTime": True, "raycastTarget": False}}]),
        picture, box], active=False)
    return {"_note": "The skill-unlocked panel; a child of the adventure page's Panels layer, "
                     "hidden until the HUD opens it. Written by tools/ui/hero_progress_templates.py.",
            **panel}


def compare_row(name, y, caption, last, nxt, icon):
    shape, color = icon
    return node(name, [0, y], [rect([820, 84])], [
        node("Icon", [-370, 0], [rect([48, 48]), image(color, shape, outline=OUTLINE, width=3)]),
        label("Caption", [-240, 0], [180, 70], caption, 44, MUTED, "MiddleLeft", pivot=[0.5, 0.5]),
        label(last, [20, 0], [220, 70], "0", 48, WHITE, "MiddleCenter"),
        node("Arrow", [160, 0], [rect([60, 44]), image(GOLD, "Polygon", points=[
            [0, 0.3], [0.55, 0.3], [0.55, 0], [1, 0.5], [0.55, 1], [0.55, 0.7], [0, 0.7]])]),
        label(nxt, [300, 0], [220, 70], "0", 48, "#7CF07A", "MiddleCenter"),
    ], active=False)


def panel_evol_hero():
    icons = {"atk": ("Polygon", "#C9D3E0"), "hp": ("Ellipse", "#E0475B"),
             "def": ("RoundedRectangle", "#4A78D0"), "crit": ("Ellipse", GOLD)}
    rows = [compare_row("Atk", 80, "ATK", "txtLastAtk", "txtNextAtk", icons["atk"]),
            compare_row("Hp", -10, "HP", "txtLastHp", "txtNextHp", icons["hp"]),
            compare_row("Def", -100, "DEF", "txtLastDef", "txtNextDef", icons["def"]),
            compare_row("Crit", -190, "CRIT", "txtLastCrit", "txtNextCrit", icons["crit"])]
    rows[0]["children"][0]["components"][1]["fields"]["points"] = [
        [0.3, 0.0], [0.7, 0.0], [0.7, 0.12], [0.58, 0.12], [0.58, 0.72], [0.5, 1.0],
        [0.42, 0.72], [0.42, 0.12], [0.3, 0.12]]
    box = node("Box", [0, -330], [rect([940, 760]), image(PANEL, "RoundedRectangle", 24,
                                                          PANEL_EDGE, 4, tap=True)], [
        label("Title", [0, 295], [860, 90], "EVOLUTION!", 70, GOLD),
        label("Subtitle", [0, 210], [860, 60], "Your hero grows stronger", 40, MUTED),
        *rows,
        ok_button([0, -295]),
    ])
    box["children"][-1]["active"] = False
    stage = node("Stage", [0, 420], [rect([10, 10])], [
        node("Light", None, [rect([10, 10]),
                             {"type": "SkeletonGraphic",
                              "fields": {"rig": "panel_reveal", "rigScale": 110,
                                         "unscaledTime": True, "raycastTarget": False}}]),
        node("ground", [0, -170], [rect([320, 48]), image("#3C4760", "Ellipse", outline=OUTLINE,
                                                          width=4)], active=False),
        node("skeletonGraphicHero", [0, -170], [
            rect([240, 300], None, None, [0.5, 0]),
            {"type": "SkeletonGraphic", "fields": {"rig": "adv_hero", "startAnimation": "idle_riu",
                                                   "startSkin": "skin1", "rigScale": 230,
                                                   "unscaledTime": True, "raycastTarget": False}}],
             active=False),
        spark_burst("effevol", [0, 0], 220, 14, GOLD, 0.9),
    ])
    fields = {"skeletonGraphicP": "Stage/Light", "skeletonGraphicHero": "Stage/skeletonGraphicHero",
              "ground": "Stage/ground", "effevol": "Stage/effevol", "btnOk": "Box/btnOk",
              "Atk": "Box/Atk", "Hp": "Box/Hp", "Def": "Box/Def", "Crit": "Box/Crit"}
    for r in ("Atk", "Hp", "Def", "Crit"):
        fields[f"txtLast{r}"] = f"Box/{r}/txtLast{r}"
        fields[f"txtNext{r}"] = f"Box/{r}/txtNext{r}"
    panel = node("PanelEvolHero", None, [stretch(), {"type": "PanelEvolHero", "fields": fields}],
                 [backdrop(), stage, box], active=False)
    return {"_note": "The evolution panel; a child of the adventure page's Panels layer, hidden "
                     "until the HUD opens it. Written by tools/ui/hero_progress_templates.py.",
            **panel}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("assets/templates/Ui/Adventure/StatsTab.json", stats_tab())
    write("assets/templates/Ui/Adventure/PanelUnlockSkill.json", panel_unlock_skill())
    write("assets/templates/Ui/Adventure/PanelEvolHero.json", panel_evol_hero())


if __name__ == "__main__":
    main()
