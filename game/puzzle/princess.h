#pragma once
// The princess of a save-the-princess level. The hero wins by touching her; she dies, and the
// level is lost, when lava, a deadly floor, a spike or a moving rock hits her, when something
// heavy lands on her head (PrincessCollHead), or when an enemy, an arrow or a fire trap reaches
// her. Her death does not set BoolLogicGame::isLose; only the hero's failure or death does.
// When the hero reaches her she runs the last steps to his side (drawn only: her body stays
// where the hero met it).

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace engine {
class Object;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class Princess : public engine::Behaviour {
  public:
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
    // What killed her (the first cause stands), for the lose moment to show.
    engine::Handle<engine::Object> killedBy;
    bool dying = false;

    static constexpr double kRunSeconds = 0.45;  // real time, well inside the hero's win pause
    static constexpr float kBeside = 0.3f;  // where she stops, from the hero's centre: at his side

    void Awake() override;
    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;

    // Starts her death sequence: "die", and 0.7 real seconds later `Lose` is posted and she is
    // deactivated. Every call while she is dying starts another sequence (each posts Lose).
    void PrincessDie(engine::Object* cause = nullptr);

    // The win moment: she turns to the hero at `heroAt` (world) and runs, hopping, to his side.
    void RunToHero(engine::Vec2 heroAt);

  private:
    engine::Coroutine _PrincessDie();
    engine::Coroutine _RunToHero(float toX);
};

// The trigger area over her head.
class PrincessCollHead : public engine::Behaviour {
  public:
    engine::Handle<Princess> princess;  // found in the parents when not set

    void Awake() override;
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;
};

}  // namespace game
