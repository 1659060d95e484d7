#pragma once
// The background battle's simulated results as the puzzle level's notices read them ("Stage N
// cleared on Adventure mode."): when a fight starts, the times at which the hero clears each
// stage and falls are computed once; readers compare them with the real time elapsed since
// the fight began. The adventure's battle manager holds these and registers itself as the
// World's BackgroundBattle service while it lives; without one there is nothing to announce.
//
// The results live in memory only: until a run has started in this launch (`hasRun`), the
// fields describe no fight at all, whatever "AdvState" says.

#include <vector>

namespace game {

struct BackgroundBattle {
    // The hero wins the last simulated stage.
    bool result = false;
    // Auto run: simulated seconds from its start to the end of the last simulated stage.
    // Single fight: that stage's time.
    float totalTimeAuto = 0;
    // The stage at which the hero falls; 0 when he has not fallen (an auto run that clears the
    // stage table's last row ends there, cleared).
    int stageEnd = 0;
    float timeKillHero = 0;
    float timeKillEnemy = 0;
    float timeKillEnemy1 = 0, timeKillEnemy2 = 0, timeKillEnemy3 = 0;
    int startStage = 0;
    // The next stage to announce; set to the run's first stage, advanced by the announcer.
    int curPushStage = 0;
    // Seconds from the start of the run to the end of each simulated stage, in order.
    std::vector<float> timePassLevel;
    // A run has started since launch (set at its start, never cleared).
    bool hasRun = false;

    // The last stage the run has simulated so far (startStage − 1 before any).
    int LastSimulatedStage() const {
        return startStage + static_cast<int>(timePassLevel.size()) - 1;
    }
    // The run cleared `stage`: it lies before the stage the hero fell at or, when he did not
    // fall, among the stages simulated so far.
    bool ClearedInRun(int stage) const {
        return stageEnd != 0 ? stage < stageEnd : stage <= LastSimulatedStage();
    }
};

}  // namespace game
