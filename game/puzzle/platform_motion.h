#pragma once
// The motion of a moving platform: it travels from where it stands by `offset` (local units)
// and back, each way in `duration` seconds with `ease`, for ever (scaled game time; pausing
// stops it, x2 speed doubles it). `delay` holds it still before the first travel.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/tween/tween_ref.h"

namespace game {

class PlatformMotion : public engine::Behaviour {
  public:
    // Tunables.
    engine::Vec2 offset{0, 2};
    float duration = 2;
    std::string ease = "InOutSine";
    float delay = 0;

    void Start() override;
    void OnDestroy() override;

  private:
    engine::TweenRef motion_;
};

}  // namespace game
