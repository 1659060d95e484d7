#include "game/adventure/battle_limits.h"

#include "game/core/scene_names.h"

namespace game {

TableRequirements GameTableRequirements() {
    TableRequirements req;
    req.maxStage = kMaxStage;
    req.lastPuzzleLevel = kMaxPuzzleLevel;
    req.skillMaxLevel = kSkillMaxLevel;
    req.maxHeroLevel = kMaxHeroLevel;
    req.manaCap = kMaxMana;
    req.maxLaneEntries = kLaneSlots;
    return req;
}

}  // namespace game
