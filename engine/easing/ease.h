#pragma once
// The standard easing curves (Robert Penner's equations) used by tweens and rig animations.
//
// Every curve maps t in [0, 1] to a progress value that is exactly 0 at t = 0 and exactly 1 at
// t = 1; Back and Elastic overshoot in between. Inputs outside [0, 1] are clamped first, so a
// caller that overshoots its end time lands exactly on the end value.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,  // overshoot 1.70158 (InOut: 1.70158 * 1.525)
    InElastic,
    OutElastic,
    InOutElastic,  // period 0.3 (InOut: 0.3 * 1.5), amplitude 1
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The ease tweens use when none is given.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress along `ease` at time fraction `t` (clamped to [0, 1]).
float Evaluate(Ease ease, float t);

// Parses the exact enumerator name ("Linear", "InSine", "OutQuad", "InOutBounce", ...).
// None for any other text, including different letter case.
std::optional<Ease> EaseFromName(std::string_view name);

// The enumerator name, as accepted by EaseFromName.
std::string_view EaseName(Ease ease);

}  // namespace engine
