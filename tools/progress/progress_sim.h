#pragma once
// The progression simulator: one model player (player_profile.h) over days of play, on the
// game's own code — the coin, heart, experience and booster holders, the stage reward and the
// AFK chest of the battle controller, the experience level rule, and the background battle
// (WarOnBgManager) that decides which stages the hero can win — with the shipped tables, on a
// virtual calendar. Puzzle play is a model: attempts of a stated length, lost at a stated rate
// (a lost attempt costs a heart), paid from the puzzle gold table.
//
// The adventure: the player presses Fight with auto on whenever the next stage can be won (a
// running attack, defence or health booster from the chest is taken first when it cannot);
// the run goes on in the background while puzzle levels are played and lasts its simulated
// time plus a walk per stage. It ends where the hero falls; a session that ends first stops
// it after the stage in progress. The stage-cleared panel pays the run (doubled by video at
// the profile's rate) and puts the battle back in training as the panel does. Coins go to
// hero upgrades first (price and cap of the stats tab), then to skill levels while the cap
// holds the upgrades back. The AFK chest is collected at the start of each session.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/progress/player_profile.h"

namespace progress {

struct SimOptions {
    int days = 30;
    std::filesystem::path assetsDir;  // the game's default when empty
    unsigned seed = 20261226;
    // Seconds an auto run spends per stage besides its simulated fight: the walk to and
    // between the lanes (the live battle takes about this much longer, docs/balance.md).
    double walkSecondsPerStage = 4;
    // Every stage that is a multiple of this (0: none), the first time the player clears it,
    // is noted with the hero as he cleared it, to be fought again in the live battle.
    int liveEvery = 0;
};

// A stage the player cleared, with the hero as the run that cleared it had him.
struct LiveSample {
    int day = 0, stage = 0, heroLevel = 0, skill1 = 1, skill2 = 1;
    bool boostAtk = false, boostDef = false, boostHp = false;
};

struct DayReport {
    int day = 0;              // from 1
    int puzzleLevel = 0;      // "CurrentLevel" at the end of the day
    bool puzzleDone = false;  // the last level has been won
    int stage = 0;            // the training stage: the highest stage cleared
    int upgradeLevel = 0, expLevel = 0, skill1 = 0, skill2 = 0;
    long coinsPuzzle = 0, coinsStage = 0, coinsChest = 0;  // earned this day
    long spentUpgrade = 0, spentSkill = 0;
    int stagesWon = 0, upgradesBought = 0;
    int heartWaitMinutes = 0;   // session minutes spent without hearts for a puzzle level
    int capBlocks = 0;          // upgrades the coins allowed and the cap refused
    int noWinnableMinutes = 0;  // session minutes with no stage the hero could win
    int boostersUsed = 0;
};

struct ProgressResult {
    std::string profile;
    std::vector<DayReport> days;
    int stage200Day = 0;          // the day stage 200 was first cleared; 0 when never
    double longestWallHours = 0;  // longest span with no stage cleared and no upgrade bought
    int longestWallEndDay = 0;
    int capBoundDays = 0;  // days the cap refused an upgrade the coins allowed
    int capAloneDays = 0;  // ... and on which no stage was cleared, no upgrade bought
    long coinsPuzzleBy7 = 0, coinsAdventureBy7 = 0;  // earned by the end of day 7
    double wallSeconds = 0;
    std::vector<LiveSample> liveSamples;
    long finalCoins = 0;  // the coin balance at the end, as the game holds it
    std::string error;    // set when the run could not start (tables missing)
};

ProgressResult SimulateProfile(const PlayerProfile& profile, const SimOptions& options);

// One line per day, then the summary.
void PrintResult(const ProgressResult& result, std::ostream& out);

// The bounds the balance is tuned to (docs/balance.md, "Progression"): one message per bound
// broken, empty when all hold.
std::vector<std::string> CheckBounds(const ProgressResult& result);

}  // namespace progress
