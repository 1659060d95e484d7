#pragma once
// Start-up check that the loaded tables cover everything the game will look up in them. Every
// reader indexes the tables by position without a bounds check of its own, so a short table
// or a lane naming a missing enemy level would only fail deep inside a fight.

#include <string>
#include <vector>

#include "game/data/game_tables.h"

namespace game {

// What the game reads the tables up to. The check holds no numbers of its own: each limit is
// the tunable of the reader that uses it (GameTableRequirements in game/adventure gathers the
// game's), and a limit left at 0 requires nothing.
struct TableRequirements {
    int maxStage = 0;         // the adventure HUD's last stage
    int lastPuzzleLevel = 0;  // the puzzle controller's last level
    int skillMaxLevel = 0;    // the skill cards' highest level
    int maxHeroLevel = 0;     // the highest hero upgrade level
    double manaCap = 0;       // the hero's mana ceiling; a skill must cost no more (0: no cap)
    int maxLaneEntries = 0;   // spawn points per lane (0: no limit)
};

// One line per problem, empty when the tables are complete. Checked:
//  - each table has enough rows (stage >= maxStage, puzzle gold >= lastPuzzleLevel, both skill
//    tables >= skillMaxLevel, hero >= maxHeroLevel), and each row's number column equals its
//    position (rows are looked up by position);
//  - hero `Exp` never decreases, `CritRate` is a fraction in [0, 1];
//  - every skill level costs at most `manaCap` mana;
//  - every lane of stages 1..maxStage parses, holds at most maxLaneEntries entries, names a kind
//    in 0..9 and a level between 1 and its kind's row count; every stage has an enemy.
std::vector<std::string> CheckTablesComplete(const GameTables& tables,
                                             const TableRequirements& requirements);

// Runs the check and logs each problem as an error; for start-up. Returns the problem count.
int LogTableProblems(const GameTables& tables, const TableRequirements& requirements);

}  // namespace game
