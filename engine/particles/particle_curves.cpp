/*
 * Looks up piecewise-linear float and colour keys through one shared template and repairs key
 * lists through another. Evaluation scans from the first key and trusts the list to be in time
 * order, so a list must pass through NormaliseKeys before it is evaluated. ParticleEffect does
 * that once in its constructor, then evaluates for each live particle on every Draw.
 */
#include "engine/particles/particle_curves.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {
namespace {

template <typename Key, typename Value, typename Mix>
Value Evaluate(const std::vector<Key>& keys, float t, Value none, Value Key::*member, Mix mix) {
    if (keys.empty()) return none;
    if (t <= keys.front().t) return keys.front().*member;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t closes the segment, so two keys at one time form a step.
        // With keys at 0, 0.5, 0.5 and 1, t = 0.5 returns the second key's value, while t = 0.6
        // blends from the third.
        if (t <= keys[i].t) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.t - a.t;
            return span > 0 ? mix(a.*member, b.*member, (t - a.t) / span) : b.*member;
        }
    }
    return keys.back().*member;
}

template <typename Key>
void Normalise(std::vector<Key>& keys, std::string_view owner, std::string_view field) {
    bool outOfRange = false;
    for (Key& k : keys) {
        // The negated test also catches NaN, which would break the ordering the sort below relies
        // on. NaN and both infinities become 0; a finite 1.5 becomes 1.
        if (!(k.t >= 0 && k.t <= 1)) {
            outOfRange = true;
            k.t = std::isfinite(k.t) ? Clamp01(k.t) : 0;
        }
    }
    bool sorted = std::is_sorted(keys.begin(), keys.end(),
                                 [](const Key& a, const Key& b) { return a.t < b.t; });
    if (outOfRange) log::Error("{}: {} has keys outside [0, 1]; clamped", owner, field);
    if (!sorted) {
        log::Error("{}: {} keys are not in time order; sorted", owner, field);
        // Stable, so keys sharing a time keep their given order and a step keeps its direction.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.t < b.t; });
    }
}

}  // namespace

float EvaluateCurve(const std::vector<CurveKey>& keys, float t) {
    return Evaluate(keys, t, 1.0f, &CurveKey::value,
                    [](float a, float b, float u) { return Lerp(a, b, u); });
}

Color EvaluateGradient(const std::vector<ColorKey>& keys, float t) {
    return Evaluate(keys, t, Color{1, 1, 1, 1}, &ColorKey::color,
                    [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
}

void NormaliseKeys(std::vector<CurveKey>& keys, std::string_view owner, std::string_view field) {
    Normalise(keys, owner, field);
}

void NormaliseKeys(std::vector<ColorKey>& keys, std::string_view owner, std::string_view field) {
    Normalise(keys, owner, field);
}

}  // namespace engine
