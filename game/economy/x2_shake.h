#pragma once
// Attention animation of the x2-speed icon: while enabled, shake the icon's scale for 1.5 s of
// game time (strength 0.15, vibrato 10, randomness 90, fading out, out-quad ease), play its
// "animation" once on track 0 when the shake ends, and start the next shake 2.2 real seconds
// after the last one began.
//
// The shake and the skeletal animation are drawn by the UI layer through the two hooks; this
// behaviour owns their timing.

#include <functional>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"

namespace game {

struct ScaleShakeDef {
    float duration = 1.5f;
    float strength = 0.15f;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
};

class X2Shake : public engine::Behaviour {
  public:
    static constexpr std::string_view kAnimation = "animation";
    static constexpr double kRepeatSeconds = 2.2;

    ScaleShakeDef shake;
    // Skeletal animation on the icon: (track, animation name, loop).
    std::function<void(int, std::string_view, bool)> skeletonGraphic;
    // Starts one scale shake of the icon.
    std::function<void(const ScaleShakeDef&)> shakeScale;

    int shakesStarted = 0;

    void OnEnable() override;

  private:
    engine::Coroutine Repeat();
    engine::Coroutine ShakeOnce();
    engine::CoroutineId shakeRun_ = 0;
};

}  // namespace game
