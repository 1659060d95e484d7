#pragma once
// One adventure fight played headless on the real home scene, on virtual clocks: the profile is
// set up as a player in training at the stage before `stage` with the given hero, then the
// page's Fight is pressed (auto on or off) and frames of 1/60 s run until the fight ends with
// the stage-cleared or stage-lost outcome, or the game-time limit passes.

#include <filesystem>
#include <string>

namespace battle {

struct BattleSetup {
    int stage = 1;
    int heroLevel = 1;  // "LevelUpgradleHeroAdv"
    int skill1 = 1, skill2 = 1;
    bool boostAtk = false, boostDef = false, boostHp = false, boostX2 = false;
    bool autoFight = false;
    double limitSeconds = 600;  // game seconds before the fight is called undecided
    double frameSeconds = 1.0 / 60.0;
    std::filesystem::path assetsDir;  // the game's default when empty
};

enum class BattleEnd { Cleared, Lost, Undecided };

// What the background battle computed for the same fight when Fight was pressed (the game
// simulates every fight it starts, with the hero as the battle has set him up).
struct SimulatedOutcome {
    bool ran = false;    // the background battle simulated this fight
    bool win = false;    // the hero clears the (last) simulated stage
    double seconds = 0;  // the run's simulated length (totalTimeAuto)
    int stageEnd = 0;    // where an auto run falls; 0 when it does not
    int stagesSimulated = 0;
    // The last simulated stage: how long its enemies need to kill the hero, and he to clear it.
    double timeKillHero = 0, timeKillEnemy = 0;
};

struct BattleOutcome {
    BattleEnd end = BattleEnd::Undecided;
    double gameSeconds = 0;  // from the Fight press to the outcome
    double realSeconds = 0;  // the same span on the game's real-time clock
    long frames = 0;
    int lastStage = 0;  // "CurStage" at the end: the stage fought last
    int stagesCleared = 0;
    bool heroFell = false;        // an auto run that cleared stages before the fall ends "cleared"
    double wallSeconds = 0;       // wall time of the whole run, the game's start-up included
    double fightWallSeconds = 0;  // wall time from the Fight press to the outcome
    std::string error;            // set when the fight could not be started
    SimulatedOutcome simulated;
};

BattleOutcome RunBattle(const BattleSetup& setup);

// "cleared", "lost", "undecided".
const char* BattleEndName(BattleEnd end);
// One line: what was fought, how it ended, the game time and the speed.
std::string DescribeOutcome(const BattleSetup& setup, const BattleOutcome& outcome);

}  // namespace battle
