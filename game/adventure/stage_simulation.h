#pragma once
// One stage of the background battle in closed form: how long the hero needs to clear it and
// how long its enemies need to kill him, from the hero's attack A, defence D and health H and
// the enemies' table rows. No mana, skills, critical blows, walking or wave pauses.
//
//   each enemy's damage term: its Atk when above D, else D + 10 (so it deals Atk − D, or 10)
//   P = sum of terms − D × enemies, or 10 when that is not positive (a stage with no enemies)
//   timeKillHero  = H / P × 2.2
//   timeKillEnemy = (M1 + M2 + M3) / A × 1.3, Mi the largest health in lane i (boss: twice)
//   the hero wins when timeKillEnemy <= timeKillHero (a tie goes to him)

#include <array>
#include <string>
#include <vector>

#include "game/data/data_tables.h"
#include "game/data/game_tables.h"

namespace game {

// The hero's values a run is computed with: the loaded level stats with any booster bonus.
struct HeroStartValues {
    float startatk = 0;  // A
    float startdef = 0;  // D
    float starthp = 0;   // H
};

struct StageSimulation {
    float timeKillHero = 0;
    float timeKillEnemy = 0;
    std::array<float, 3> timeKillLane{};  // timeKillEnemy1 .. 3
    bool result = false;                  // the hero wins the stage
    // The stage's simulated length: timeKillEnemy on a win, timeKillHero on a loss.
    float StageTime() const { return result ? timeKillEnemy : timeKillHero; }
};

// The enemy tables by kind; a null entry is a kind without a table.
using EnemyTablesByKind = std::array<const DataEnemy*, kEnemyKinds>;

// Where a step keeps each lane's entries as written ("B4_15"); a null lane keeps none.
using LaneTexts = std::array<std::vector<std::string>*, 3>;

// The stage `row` against `hero`; each lane's entries are split into `laneTexts` (emptied
// first). An entry that does not parse, names a kind without a table or a level beyond its
// table is logged (with `stage`) and left out of the sums.
StageSimulation SimulateStage(const StageProperties& row, const EnemyTablesByKind& dataEnemy,
                              HeroStartValues hero, int stage, const LaneTexts& laneTexts = {});

}  // namespace game
