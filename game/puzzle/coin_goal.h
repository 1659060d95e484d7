#pragma once
// The level goals: the coin pile (CoinObject, tagged "Coin") and the gold chest (GoldChest,
// tagged "GoldChest", in chest_gold.h). The hero wins by touching one. Lava and fire spoil
// them: the goal darkens and the level fails.

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace engine {
class Object;
}

namespace game {

class CoinObject : public engine::Behaviour {
  public:
    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;
};

// The colour a spoiled goal fades to.
inline constexpr engine::Color kSpoiledGoalColor{51 / 255.f, 51 / 255.f, 51 / 255.f, 185 / 255.f};

// True for an object tagged "GoldChest" or "Coin".
bool IsGoal(const engine::Object& object);

// Fades the goal's sprites (on it and its children) to kSpoiledGoalColor over 1 second with
// OutQuad easing, in scaled game time. A goal with no sprite is logged and left as it is.
void DarkenGoal(engine::Object& goal);

}  // namespace game
