/*
 * Two lookups that let panels read a number from the live adventure HUD without including its
 * header themselves. Both fetch the HUD afresh on each call and keep nothing.
 */
#include "game/adventure_ui/hud_panel_values.h"

#include "engine/log/log.h"
#include "game/adventure_ui/adventure_ui.h"

namespace game {

int HudUnlockSkillNum(engine::World& world) {
    const AdventureUI* hud = AdventureUI::instance.In(world).handle.Get();
    if (!hud) {
        engine::log::Error("PanelUnlockSkill: no adventure HUD says which skill was unlocked");
        return 0;
    }
    return hud->unlockSkillnum;
}

// A returned 0 may be the HUD's own value or stand for a missing HUD; the log tells them apart.
int HudLevelUpgradeHero(engine::World& world) {
    const AdventureUI* hud = AdventureUI::instance.In(world).handle.Get();
    if (!hud) {
        engine::log::Error("PanelEvolHero: no adventure HUD says which upgrade level evolved");
        return 0;
    }
    return hud->levelupgradeHero;
}

}  // namespace game
