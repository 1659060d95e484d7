#pragma once
// The battlefield's background art, as the lanes ask for it: when an auto fight moves on to a
// new stage the art follows the stage's band. The battle controller is the World's
// BattleBackdrop service while it lives; without one the lanes skip the call.

#include "engine/core/world.h"

namespace game {

class BattleBackdrop {
  public:
    // Shows the art of the current stage ("CurStage"); `fade` cross-fades into it.
    virtual void SetBG(bool fade) = 0;

  protected:
    ~BattleBackdrop() = default;
};

}  // namespace game
