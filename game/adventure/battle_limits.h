#pragma once
// The numbers the battle and its screens read the data tables up to, in one place so the
// start-up completeness check asks the tables for exactly what the game will look up.

#include "game/data/table_check.h"

namespace game {

// The last stage of the game: the adventure HUD's `maxStage`, where an auto fight ends.
inline constexpr int kMaxStage = 200;
// The skill cards' `maxlevel`: the highest level either skill can be upgraded to.
inline constexpr int kSkillMaxLevel = 20;
// The highest upgrade level of the adventure hero.
inline constexpr int kMaxHeroLevel = 600;
// The hero's mana ceiling: one mana per enemy hit, never more than this.
inline constexpr float kMaxMana = 100;
// Spawn points of one lane (`LaneEnemy.PointSpawn`), so the most enemies a lane text names.
inline constexpr int kLaneSlots = 3;

// The requirements of the whole game: the limits above and the puzzle's last level (the
// number of level files, CountPuzzleLevels).
TableRequirements GameTableRequirements(int lastPuzzleLevel);

}  // namespace game
