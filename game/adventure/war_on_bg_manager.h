#pragma once
// The background battle's simulated outcome: when a fight starts, the times at which the hero
// clears each stage and falls are computed once, and readers compare them with the real time
// elapsed since the fight began. Persistent: the results outlive the home scene (in memory
// only; a new launch starts without them).
//
// The puzzle level controller reads the result fields to announce cleared stages. The
// simulation step itself is added with the adventure battle.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace game {

class WarOnBgManager : public engine::Behaviour {
  public:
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

    static inline engine::Handle<WarOnBgManager> instance;

    // The first one to start persists; a later copy destroys its own object.
    void Start() override;
};

}  // namespace game
