#include "game/adventure_ui/hud_panel_values.h"

#include "engine/log/log.h"
#include "game/adventure/adventure_hud.h"

namespace game {

int HudUnlockSkillNum(engine::World& world) {
    const AdventureHud* hud = AdventureHudOf(world);
    if (!hud) {
        engine::log::Error("PanelUnlockSkill: no adventure HUD says which skill was unlocked");
        return 0;
    }
    return hud->UnlockSkillNum();
}

int HudLevelUpgradeHero(engine::World& world) {
    const AdventureHud* hud = AdventureHudOf(world);
    if (!hud) {
        engine::log::Error("PanelEvolHero: no adventure HUD says which upgrade level evolved");
        return 0;
    }
    return hud->LevelUpgradeHero();
}

}  // namespace game
