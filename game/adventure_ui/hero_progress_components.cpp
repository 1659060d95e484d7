/*
 * Describes the hero progress components to the engine's component registry, so that templates can
 * name them and fill their fields. One function does it in a single pass: a Register call opens a
 * type under a text name, and the chained Field calls pair a text key with a pointer to a member
 * of that type. No component is created here and no state is kept; everything goes into the
 * registry passed in. The compiler checks that a member exists but not that its key matches, so
 * the two must be kept in step by hand.
 */
#include "game/adventure_ui/hero_progress_components.h"

#include "engine/scene_rig/skeleton_graphic.h"
#include "engine/templates/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/adventure_ui/panel_evol_hero.h"
#include "game/adventure_ui/panel_unlock_skill.h"
#include "game/adventure_ui/skill_item.h"
#include "game/adventure_ui/stat.h"
#include "game/adventure_ui/ui_burst.h"

namespace game {

// Members are not picked up by themselves: a new one needs its own Field line before a template
// can set it by name. Renaming a member breaks the build here, while changing a key still compiles
// and leaves templates that use the old key behind.
void RegisterHeroProgressComponents(engine::ComponentRegistry& registry) {
    registry.Register<UiBurst>("UiBurst").Field("seconds", &UiBurst::seconds);
    registry.Register<Stat>("Stat")
        .Field("BtnUpgrade", &Stat::BtnUpgrade)
        .Field("txtPriceUpgrade", &Stat::txtPriceUpgrade)
        .Field("txtLevelHero", &Stat::txtLevelHero)
        .Field("ImgLevelBar", &Stat::ImgLevelBar)
        .Field("txtHP", &Stat::txtHP)
        .Field("txtATK", &Stat::txtATK)
        .Field("txtDEF", &Stat::txtDEF)
        .Field("txtCRIT", &Stat::txtCRIT)
        .Field("txtCRITDMG", &Stat::txtCRITDMG)
        .Field("txtEvolution", &Stat::txtEvolution)
        .Field("skeletonGraphicHero", &Stat::skeletonGraphicHero)
        .Field("effUp", &Stat::effUp)
        .Field("effLevelup", &Stat::effLevelup)
        .Field("effPowerup", &Stat::effPowerup);
    // Gives the enum values their text names. A further SkillType value would need its own pair
    // here to have one.
    registry.Enum<SkillType>("SkillType",
                             {{"Skill1", SkillType::Skill1}, {"Skill2", SkillType::Skill2}});
    // Stat has a txtPriceUpgrade key too; the two stay apart because each Field chain belongs to
    // the type its own Register call opened.
    registry.Register<SkillItem>("SkillItem")
        .Field("skillType", &SkillItem::skillType)
        .Field("txtSkillName", &SkillItem::txtSkillName)
        .Field("txtSkillDame", &SkillItem::txtSkillDame)
        .Field("txtSkillMana", &SkillItem::txtSkillMana)
        .Field("txtSkillCountDown", &SkillItem::txtSkillCountDown)
        .Field("txtSkillNextLevel", &SkillItem::txtSkillNextLevel)
        .Field("txtPriceUpgrade", &SkillItem::txtPriceUpgrade)
        .Field("btnUpgradeSkill", &SkillItem::btnUpgradeSkill)
        .Field("imgCountDown", &SkillItem::imgCountDown)
        .Field("txtCountTime", &SkillItem::txtCountTime)
        .Field("ObjLock", &SkillItem::ObjLock)
        .Field("ObjUnLocked", &SkillItem::ObjUnLocked)
        .Field("maxlevel", &SkillItem::maxlevel);
    registry.Register<PanelUnlockSkill>("PanelUnlockSkill")
        .Field("skeletonGraphic", &PanelUnlockSkill::skeletonGraphic)
        .Field("imgSkill", &PanelUnlockSkill::imgSkill)
        .Field("txtSkillName", &PanelUnlockSkill::txtSkillName)
        .Field("txtSkillInfo", &PanelUnlockSkill::txtSkillInfo)
        .Field("btnOk", &PanelUnlockSkill::btnOk)
        .Field("Skill1Sprite", &PanelUnlockSkill::Skill1Sprite)
        .Field("Skill2Sprite", &PanelUnlockSkill::Skill2Sprite);
    // The Last and Next keys come in pairs. Two members of the same type swapped by mistake would
    // still compile, so check each key against its member.
    registry.Register<PanelEvolHero>("PanelEvolHero")
        .Field("skeletonGraphicP", &PanelEvolHero::skeletonGraphicP)
        .Field("skeletonGraphicHero", &PanelEvolHero::skeletonGraphicHero)
        .Field("ground", &PanelEvolHero::ground)
        .Field("effevol", &PanelEvolHero::effevol)
        .Field("btnOk", &PanelEvolHero::btnOk)
        .Field("txtLastAtk", &PanelEvolHero::txtLastAtk)
        .Field("txtNextAtk", &PanelEvolHero::txtNextAtk)
        .Field("txtLastHp", &PanelEvolHero::txtLastHp)
        .Field("txtNextHp", &PanelEvolHero::txtNextHp)
        .Field("txtLastDef", &PanelEvolHero::txtLastDef)
        .Field("txtNextDef", &PanelEvolHero::txtNextDef)
        .Field("txtLastCrit", &PanelEvolHero::txtLastCrit)
        .Field("txtNextCrit", &PanelEvolHero::txtNextCrit)
        .Field("Atk", &PanelEvolHero::Atk)
        .Field("Hp", &PanelEvolHero::Hp)
        .Field("Def", &PanelEvolHero::Def)
        .Field("Crit", &PanelEvolHero::Crit);
}

}  // namespace game
