/*
 * Builds a shake as a list of evenly spaced offsets and reads it by linear interpolation. At gives
 * zero until Generate has run, and a new Generate replaces the earlier path.
 */
#include "engine/tween/shake_path.h"

#include <algorithm>
#include <cmath>

namespace engine::tween_detail {

void ShakePath::Generate(Random& rng, const ShakeShape& shape, float duration) {
    // Vibrato 10 over 0.5 s gives 5 segments: 6 points, of which the loop fills the inner 4. The
    // minimum of 2 leaves one swing even in a very short shake.
    int segments = std::max(2, static_cast<int>(std::lround(shape.vibrato * duration)));
    float spread = std::clamp(shape.randomness, 0.0f, 180.0f);
    points_.assign(segments + 1, Vec2{});
    float angle = rng.Range(0, 360);
    float sign = rng.Value() < 0.5f ? -1.0f : 1.0f;
    for (int i = 1; i < segments; ++i) {
        float fade = shape.fadeOut ? 1.0f - static_cast<float>(i) / segments : 1.0f;
        if (shape.oneAxis) {
            // One axis cannot turn by an angle: alternate the side, and let randomness shorten
            // some swings instead.
            sign = -sign;
            float jitter = 1.0f - (spread / 180.0f) * rng.Value();
            points_[i] = {sign * shape.strength.x * fade * jitter, 0};
        } else {
            if (i > 1) angle += 180 + rng.Range(-spread, spread);
            float a = angle * kDegToRad;
            points_[i] = {std::cos(a) * shape.strength.x * fade,
                          std::sin(a) * shape.strength.y * fade};
        }
    }
}

Vec2 ShakePath::At(float p) const {
    if (points_.size() < 2) return {};
    p = Clamp01(p);
    float x = p * Segments();
    // At p = 1, x equals Segments(); the cap keeps i + 1 inside the list and the weight becomes 1.
    int i = std::min(static_cast<int>(x), Segments() - 1);
    return Vec2::Lerp(points_[i], points_[i + 1], x - i);
}

}  // namespace engine::tween_detail
