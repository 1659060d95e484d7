#pragma once
// The hero's range: a trigger in front of the hero. A lane's box (tag "LaneEnemy") entering it
// while the hero walks stops him there to fight that lane (StopAndFight, HeroStop). The box
// leaving it (its lane was emptied and closed) while he fights sends him on:
//
//   "AdvState" 0 or 2  0.1 s later: with no lane left holding enemies the hero wins (Win);
//                      otherwise he walks on (HeroRun)
//   "AdvState" 1 or 3  he walks on at once (HeroRun); 0.1 s later, in an auto fight with no
//                      lane left, NewStage and UpdateUIAdv are posted and the hero's stats are
//                      reloaded (full health) for the next stage
//
// The lanes still holding enemies are the lanes manager's `laneNum` (EnemiesManager); without
// one the hero never wins here and always walks on. Waits are in scaled game time.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace game {

class HeroAdv;

class HeroRangeAttack : public engine::Behaviour {
  public:
    static constexpr float kLeaveWait = 0.1f;

    // --- tunables ---
    engine::Handle<HeroAdv> heroAdv;

    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;
    void OnTriggerExit2D(const engine::TriggerInfo& info) override;

  private:
    engine::Coroutine _WinOrWalkOn();
    engine::Coroutine _NextStage();
};

}  // namespace game
