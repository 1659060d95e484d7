#pragma once
// Start-up check that the loaded tables cover everything the game will look up in them. Every
// reader indexes the tables by position without a bounds check of its own, so a short table
// or a lane naming a missing enemy level would only fail deep inside a fight.

#include <string>
#include <vector>

#include "game/data/game_tables.h"

namespace game {

// Defaults are the shipped game's numbers; the shell passes the tunables it actually uses.
struct TableRequirements {
    int maxStage = 200;         // the adventure HUD's last stage
    int lastPuzzleLevel = 100;  // the highest puzzle level built
    int skillMaxLevel = 20;     // the skill cards' highest level
    int maxHeroLevel = 600;     // the highest hero upgrade level
    double manaCap = 100;       // the hero's mana ceiling; a skill must cost no more
    int maxLaneEntries = 3;     // spawn points per lane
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
