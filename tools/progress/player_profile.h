#pragma once
// The model players of the progression simulator: when they play, how long, how well they
// do in puzzle levels and how often they watch a video for a reward. docs/balance.md
// ("Progression") describes the three.

#include <string>
#include <string_view>
#include <vector>

namespace progress {

struct Session {
    int startMinute = 0;  // minutes after midnight
    int minutes = 0;      // how long the game is open
};

struct PlayerProfile {
    std::string name;
    std::vector<Session> sessions;  // each day, in order
    int minutesPerPuzzleLevel = 2;  // one attempt of a puzzle level
    double puzzleLossRate = 0.3;    // the share of attempts lost
    double skipAfterTwoLosses = 0;  // chance of skipping by video after two losses in a row
    double x2LevelVideo = 0;        // chance of doubling a won level's coins by video
    double heartVideo = 0;          // chance of a video for 3 hearts when out of them
    double chestVideo = 0;          // chance of a video multiplying the AFK chest
    double stageVideo = 0;          // chance of a video doubling a stage reward
};

const std::vector<PlayerProfile>& Profiles();
// The profile named `name`, or null.
const PlayerProfile* FindProfile(std::string_view name);

}  // namespace progress
