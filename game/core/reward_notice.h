#pragma once
// The scene's reward notice, when it shows one: "+" amount beside the reward's picture, or a
// line of text. The notice that starts last is its World's RewardNotice service until it is
// destroyed; without one, rewards are paid without the notice.

#include <string>

#include "engine/core/world.h"

namespace game {

class RewardNotice {
  public:
    // `type`: 0 coins, 1 hearts, 2 health, 3 attack, 4 defence booster.
    virtual void ShowRW(int type, int amount) = 0;
    // A one-line message ("+120 exp", "Not enough coins to Upgrade").
    virtual void ShowText(const std::string& text) = 0;

  protected:
    ~RewardNotice() = default;
};

}  // namespace game
