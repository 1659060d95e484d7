#pragma once
// Kinds of adventure boosters. Only Hp, Atk, Def and X2Speed exist as boosters; the other
// values are kept for their numbers.

#include <cstdint>

namespace game {

enum class BoosterType : int32_t {
    None = 0,
    Hp = 1,
    Atk = 2,
    Def = 3,
    X2Speed = 4,
    X2Reward = 5,
    QuickReward = 6,
};

}  // namespace game
