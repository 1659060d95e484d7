#pragma once
// Descriptive data on the root of every level template. Nothing reads it to decide the goal:
// what the level contains (coin pile, chest or princess) is the goal.

#include "engine/core/component.h"

namespace game {

enum class LevelType { GetCoin = 0, KillEnemies = 1, SavePrincess = 2 };

class Level : public engine::Component {
  public:
    LevelType levelType = LevelType::GetCoin;
    int NumberEnemies = 0;
};

}  // namespace game
