#include "tools/progress/player_profile.h"

namespace progress {

const std::vector<PlayerProfile>& Profiles() {
    static const std::vector<PlayerProfile> profiles = {
        // Opens the game twice a day, ten minutes each; rarely watches a video.
        {.name = "casual",
         .sessions = {{8 * 60, 10}, {20 * 60, 10}},
         .minutesPerPuzzleLevel = 3,
         .puzzleLossRate = 0.4,
         .skipAfterTwoLosses = 0.1,
         .x2LevelVideo = 0.1,
         .heartVideo = 0.1,
         .chestVideo = 0.1,
         .stageVideo = 0.1},
        // Morning, lunch and evening, twenty minutes each; watches a video one time in three.
        {.name = "daily",
         .sessions = {{8 * 60, 20}, {13 * 60, 20}, {21 * 60, 20}},
         .minutesPerPuzzleLevel = 2,
         .puzzleLossRate = 0.3,
         .skipAfterTwoLosses = 0.3,
         .x2LevelVideo = 0.3,
         .heartVideo = 0.3,
         .chestVideo = 0.3,
         .stageVideo = 0.3},
        // Five long sessions a day; takes most videos.
        {.name = "heavy",
         .sessions = {{7 * 60, 45}, {11 * 60, 45}, {15 * 60, 45}, {19 * 60, 45}, {23 * 60, 30}},
         .minutesPerPuzzleLevel = 2,
         .puzzleLossRate = 0.25,
         .skipAfterTwoLosses = 0.6,
         .x2LevelVideo = 0.7,
         .heartVideo = 0.7,
         .chestVideo = 0.7,
         .stageVideo = 0.7},
    };
    return profiles;
}

const PlayerProfile* FindProfile(std::string_view name) {
    for (const PlayerProfile& p : Profiles())
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace progress
