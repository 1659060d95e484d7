#pragma once
// The adventure HUD's values its panels read when they become visible: which skill the
// skill-unlocked panel announces (`unlockSkillnum`) and the upgrade level the evolution panel
// is about (`levelupgradeHero`). Read from the world's live HUD (AdventureUI::instance);
// without one the lookup is logged and 0 is returned.

#include "engine/core/world.h"

namespace game {

int HudUnlockSkillNum(engine::World& world);
int HudLevelUpgradeHero(engine::World& world);

}  // namespace game
