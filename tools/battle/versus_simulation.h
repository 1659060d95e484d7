#pragma once
// The live battle against the background battle's closed form: every tenth stage from 10 to
// 200 is fought headless as a single fight with the hero at the level the balance intends for
// the stage, and the simulation the game made when the fight started is set beside it.

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "tools/battle/battle_run.h"

namespace battle {

struct VersusRow {
    int stage = 0;
    int heroLevel = 0;
    BattleOutcome live;
    bool agree = false;  // the same winner, live and simulated
};

struct VersusReport {
    std::vector<VersusRow> rows;
    int agreeing = 0;
    int required = 0;  // the agreeing stages the check asks for
};

inline constexpr int kVersusFirstStage = 10, kVersusLastStage = 200, kVersusStep = 10;
inline constexpr int kVersusAllowedDisagreements = 1;

// Fights the stages and prints the table to `out` row by row as they finish.
VersusReport RunVersusSimulation(const std::filesystem::path& assetsDir, std::ostream& out);

}  // namespace battle
