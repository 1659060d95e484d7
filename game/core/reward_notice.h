#pragma once
// The scene's reward notice, when it shows one: "+" amount beside the reward's picture. The
// notice that starts last is its World's RewardNotice service until it is destroyed; without
// one, rewards are paid without the notice.

#include "engine/core/world.h"

namespace game {

class RewardNotice {
  public:
    // `type`: 0 coins, 1 hearts, 2 health, 3 attack, 4 defence booster.
    virtual void ShowRW(int type, int amount) = 0;

  protected:
    ~RewardNotice() = default;
};

}  // namespace game
