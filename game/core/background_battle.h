#pragma once
// The background battle's simulated results as the puzzle level's notices read them ("Stage N
// cleared on Adventure mode."): when a fight starts, the times at which the hero clears each
// stage and falls are computed once; readers compare them with the real time elapsed since
// the fight began. The adventure's battle manager holds these and registers itself as the
// World's BackgroundBattle service while it lives; without one there is nothing to announce.

#include <vector>

namespace game {

struct BackgroundBattle {
    // The hero wins the last simulated stage.
    bool result = false;
    float totalTimeAuto = 0;
    // The stage at which the hero falls; 0 when he has not fallen.
    int stageEnd = 0;
    float timeKillHero = 0;
    float timeKillEnemy = 0;
    float timeKillEnemy1 = 0, timeKillEnemy2 = 0, timeKillEnemy3 = 0;
    int startStage = 0;
    // The next stage to announce; set to the run's first stage, advanced by the announcer.
    int curPushStage = 0;
    // Seconds from the start of the run to the end of each simulated stage, in order.
    std::vector<float> timePassLevel;
};

}  // namespace game
