#pragma once
// The princess of a save-the-princess level. The hero wins by touching her; she dies, and the
// level is lost, when lava, a deadly floor, a spike or a moving rock hits her, when something
// heavy lands on her head (PrincessCollHead), or when an enemy, an arrow or a fire trap reaches
// her. Her death does not set BoolLogicGame::isLose; only the hero's failure or death does.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class Princess : public engine::Behaviour {
  public:
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;

    void Awake() override;
    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;

    // Starts her death sequence: "die", and 0.7 real seconds later `Lose` is posted and she is
    // deactivated. Every call while she is dying starts another sequence (each posts Lose).
    void PrincessDie();

  private:
    engine::Coroutine _PrincessDie();
};

// The trigger area over her head.
class PrincessCollHead : public engine::Behaviour {
  public:
    engine::Handle<Princess> princess;  // found in the parents when not set

    void Awake() override;
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;
};

}  // namespace game
