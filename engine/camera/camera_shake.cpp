/*
 * Plays a shake along a path of offsets laid out in advance. Start draws the random points, Update
 * advances the time and reads the offset between two of them, and the caller applies what it
 * returns. Each path ends at zero, and Stop sets the offset to zero as well.
 */
#include "engine/camera/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {
namespace {
// Beyond this a shake is noise anyway; the cap keeps a mistyped vibrato from allocating wildly.
constexpr int kMaxSegments = 4096;
}  // namespace

// The shift leaves 24 bits, which a float holds exactly, so u stays below 1.
float CameraShake::Uniform(float lo, float hi) {
    // mt19937 is fully specified by the standard, so this stays identical across platforms.
    float u = static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
    return lo + (hi - lo) * u;
}

void CameraShake::Start(const CameraShakeDef& def) {
    if (!std::isfinite(def.duration) || def.duration <= 0) {
        log::Error("CameraShake: duration {} must be > 0; shake ignored", def.duration);
        return;
    }
    def_ = def;
    def_.strength = {std::fabs(def.strength.x), std::fabs(def.strength.y)};
    def_.randomness = std::clamp(def.randomness, 0.0f, 180.0f);
    def_.smoothness = std::clamp(def.smoothness, 0.0f, 1.0f);

    float wanted = std::isfinite(def.vibrato) ? std::ceil(def.vibrato * def.duration) : 2.0f;
    if (wanted > kMaxSegments) {
        log::Warning("CameraShake: vibrato {} over {} s asks for {} points; capped at {}",
                     def.vibrato, def.duration, wanted, kMaxSegments);
    }
    int segments = static_cast<int>(std::clamp(wanted, 2.0f, static_cast<float>(kMaxSegments)));

    // Starting from the current offset lets a new shake replace a running one without a jump.
    points_.assign(1, offset_);
    float angle = def_.initialAngle >= 0 ? def_.initialAngle : Uniform(0, 360);
    for (int k = 1; k < segments; ++k) {
        // Each point lies roughly opposite the last: randomness 90 gives a turn between 90 and 270
        // degrees.
        if (k > 1) angle += 180 + Uniform(-def_.randomness, def_.randomness);
        float fade = def_.fadeOut ? 1.0f - static_cast<float>(k) / segments : 1.0f;
        float rad = angle * kDegToRad;
        points_.push_back(
            {std::cos(rad) * def_.strength.x * fade, std::sin(rad) * def_.strength.y * fade});
    }
    points_.push_back({});
    elapsed_ = 0;
    shaking_ = true;
}

void CameraShake::Stop() {
    shaking_ = false;
    offset_ = {};
}

Vec2 CameraShake::Update(float dt) {
    if (!shaking_) return offset_;
    elapsed_ += std::max(dt, 0.0f);
    if (elapsed_ >= def_.duration) {
        Stop();
        return offset_;
    }
    offset_ = Sample();
    return offset_;
}

Vec2 CameraShake::Sample() const {
    int segments = static_cast<int>(points_.size()) - 1;
    // For 0.25 s of a 0.5 s shake with 5 segments, s is 2.5: halfway from point 2 to point 3. The
    // limit on i keeps i + 1 inside the list if rounding brings s up to the segment count.
    float s = elapsed_ / def_.duration * segments;
    int i = std::min(static_cast<int>(s), segments - 1);
    float u = s - i;
    float eased = u * u * (3 - 2 * u);
    float t = Lerp(u, eased, def_.smoothness);
    return Vec2::Lerp(points_[i], points_[i + 1], t);
}

}  // namespace engine
