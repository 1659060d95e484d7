/*
 * Turns a time fraction into eased progress and converts between curves and their names. Evaluate
 * settles the end points first and then picks one formula, so its switch works with t strictly
 * between 0 and 1. Most in-out curves are built by InOutOf from the matching "in" formula, and the
 * bounce variants all derive from OutBounce. Nothing here keeps state, so calls can come in any
 * order.
 */
#include "engine/easing/ease.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPiF = 3.14159265358979323846f;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.3f * 1.5f;

// Indexed by the enum value in both directions, so the order must match Ease exactly: a swapped
// pair would still compile and give wrong names.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};

// Four parabolas that meet at height 1. Since n equals d * d, the first reaches 1 at t = 1 / d;
// each later one is shifted to its own low point, and its added constant is the height there. At t
// = 1.5 / d the second arc is at its lowest, 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Symmetric in-out built from an "in" curve: the first half runs it, the second mirrors it.
template <typename In>
float InOutOf(float t, In in) {
    // The halves meet at 0.5 as long as in(1) is 1. With the quadratic curve, t = 0.75 gives
    // in(0.5) = 0.25, so the result is 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InPow(float t, int power) {
    float r = t;
    for (int i = 1; i < power; ++i) r *= t;
    return r;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Exact end points for every curve, whatever rounding the formulas have at 0 and 1.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return (1 - std::cos(kPiF * t)) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return 1 - InPow(1 - t, 2);
        case Ease::InOutQuad:
            return InOutOf(t, [](float x) { return InPow(x, 2); });
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return 1 - InPow(1 - t, 3);
        case Ease::InOutCubic:
            return InOutOf(t, [](float x) { return InPow(x, 3); });
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return 1 - InPow(1 - t, 4);
        case Ease::InOutQuart:
            return InOutOf(t, [](float x) { return InPow(x, 4); });
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return 1 - InPow(1 - t, 5);
        case Ease::InOutQuint:
            return InOutOf(t, [](float x) { return InPow(x, 5); });
        case Ease::InExpo:
            // At t = 0 this formula would give 2^-10, about 0.001, so the exact 0 comes from the
            // early return above.
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return InOutOf(t, [](float x) { return std::exp2(10 * x - 10); });
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return InOutOf(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case Ease::InBack: {
            constexpr float c = kBackOvershoot;
            // Negative until t passes c / (c + 1), about 0.63, which is the pull back before the
            // move; the lowest value is about -0.1.
            return t * t * ((c + 1) * t - c);
        }
        case Ease::OutBack: {
            constexpr float c = kBackOvershoot;
            float u = t - 1;
            return 1 + u * u * ((c + 1) * u + c);
        }
        case Ease::InOutBack:
            return InOutOf(t, [](float x) {
                // With this larger constant the inner curve dips to about -0.2, and the halving in
                // InOutOf brings that back to about -0.1, the same depth as InBack.
                constexpr float c = kBackOvershootInOut;
                return x * x * ((c + 1) * x - c);
            });
        case Ease::InElastic: {
            // A shift of a quarter period puts the sine at -1 when u = 0, so the negated product
            // ends at 1.
            constexpr float p = kElasticPeriod, s = p / 4;
            float u = t - 1;
            return -std::exp2(10 * u) * std::sin((u - s) * kTwoPi / p);
        }
        case Ease::OutElastic: {
            constexpr float p = kElasticPeriod, s = p / 4;
            return std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic:
            return InOutOf(t, [](float x) {
                constexpr float p = kElasticPeriodInOut, s = p / 4;
                float u = x - 1;
                return -std::exp2(10 * u) * std::sin((u - s) * kTwoPi / p);
            });
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutOf(t, [](float x) { return 1 - OutBounce(1 - x); });
    }
    // Reached only by a value that is no enumerator, for example from a bad cast; it then behaves
    // as Linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    auto i = static_cast<size_t>(ease);
    // The "?" for an out-of-range value is not a name EaseFromName accepts.
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

}  // namespace engine
