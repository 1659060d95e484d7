#pragma once
// The entrance of a screen element, played each time it is shown (with RunOnEnable):
//   move   the element starts at `point`'s local position and, after `delayTime`, slides back
//          to where it was over `time` with `ease`;
//   scale  the element is invisible (scale 0) for `delayTime`, then grows from `start` to its
//          resting scale over `time` with `ease`; at the end its skeletal animation and its
//          X2Shake, if it has them, are switched on.
// All in scaled game time. `_DoMove` moves a `move` element to `end` (bound to controls).
//
// The resting position or scale is taken anew at every showing. An entrance still running
// when the element is shown again is first finished, so the element never comes to rest at a
// point half-way through an earlier entrance.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "engine/tween/tween_ref.h"

namespace engine {
class TweenSystem;
}

namespace game {

enum class TypeTween { move = 0, scale = 1 };

class TweenControl : public engine::Behaviour {
  public:
    TypeTween type = TypeTween::move;
    float time = 0.5f;
    float delayTime = 0;
    std::string ease = "OutQuad";
    engine::Handle<engine::Object> point;  // where a `move` entrance starts
    engine::Vec3 start;                    // scale a `scale` entrance grows from
    engine::Vec3 end;                      // local position `_DoMove` goes to
    bool RunOnEnable = true;

    void OnEnable() override;

    void _DoMove();

    // The entrance now (what showing the element does with RunOnEnable).
    void PlayEntrance();
    bool EntranceRunning() const { return entrance_.IsAlive(); }

  private:
    engine::TweenSystem* Tweens();
    void EntranceDone();

    engine::TweenRef entrance_;
};

}  // namespace game
