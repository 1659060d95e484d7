#pragma once
// The spike trap: a moving spike (PileControl, tagged "Pile" so that it kills the hero), a
// pressure plate that fires it (ActivePileControl) and a holding area on its path where a pin
// holds it back (PileTrapColl).
//
// The plate fires once, when a solid collider other than a liquid particle enters it: it
// sinks, and the spike thrusts to its end point over `time`. While a pin ("Latch") lies in the
// holding area the spike stops where it is; when the last pin leaves, the spike resumes over
// `timeContinue`, whether or not the plate fired. All moves are linear, in scaled game time.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/tween/tween_ref.h"

namespace game {

class PileControl : public engine::Behaviour {
  public:
    // Tunables.
    float time = 1;                        // seconds of the first thrust
    float timeContinue = 0.5f;             // seconds of a resumed thrust
    engine::Handle<engine::Object> point;  // where the spike ends (marker, read at start)

    void Start() override;

    void Action();        // thrust to `point` over `time`
    void ContinueMove();  // thrust to `point` over `timeContinue`
    void StopMove();      // stop where it is

  private:
    void Thrust(float seconds);

    engine::Vec3 end_;
    engine::TweenRef thrust_;
};

// The pressure plate; a trigger collider.
class ActivePileControl : public engine::Behaviour {
  public:
    engine::Handle<PileControl> pileControl;

    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;

  private:
    bool fired_ = false;
};

// The holding area on the spike's path; a trigger collider.
class PileTrapColl : public engine::Behaviour {
  public:
    engine::Handle<PileControl> pileControl;

    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;
    void OnTriggerExit2D(const engine::TriggerInfo& info) override;

  private:
    std::vector<engine::Handle<engine::Object>> pins_;  // "Latch" objects inside now
};

}  // namespace game
