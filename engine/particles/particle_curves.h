#pragma once
// Piecewise-linear curves over a particle's normalised age (0 at birth, 1 at death).

#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

struct FloatRange {
    float min = 0, max = 0;
};

struct CurveKey {
    float t = 0;  // normalised age in [0, 1]
    float value = 1;
};

struct ColorKey {
    float t = 0;  // normalised age in [0, 1]
    Color color;
};

// Evaluates linearly between keys and holds the end keys outside them. No keys: 1.
float EvaluateCurve(const std::vector<CurveKey>& keys, float t);
// Same for colours. No keys: opaque white (so it leaves a multiplied colour unchanged).
Color EvaluateGradient(const std::vector<ColorKey>& keys, float t);

// Sorts keys by t and clamps t into [0, 1]; logs (naming `owner` and `field`) when keys were
// out of order or out of range, since that is a mistake in the definition.
void NormaliseKeys(std::vector<CurveKey>& keys, std::string_view owner, std::string_view field);
void NormaliseKeys(std::vector<ColorKey>& keys, std::string_view owner, std::string_view field);

}  // namespace engine
