/*
 * Copies the battle's fixed limits and the caller's last puzzle level into the requirements for
 * the table check.
 */
#include "game/adventure/battle_limits.h"

namespace game {

TableRequirements GameTableRequirements(int lastPuzzleLevel) {
    TableRequirements req;
    req.maxStage = kMaxStage;
    req.lastPuzzleLevel = lastPuzzleLevel;
    req.skillMaxLevel = kSkillMaxLevel;
    req.maxHeroLevel = kMaxHeroLevel;
    req.manaCap = kMaxMana;
    req.maxLaneEntries = kLaneSlots;
    return req;
}

}  // namespace game
