#pragma once
// A positional camera shake: a short run of shake points visited one after another, each
// roughly opposite the last, ending at rest. Update returns the offset to add to the camera
// (Camera2D::SetOffset), so the shake never disturbs the camera's own position.
//
// Time: Update consumes whatever dt the owner gives it. Feed it scaled game time to follow the
// game's time scale (a paused game then freezes the shake) or real time to ignore it;
// `realTime` in the definition records which one the owner should use.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

struct CameraShakeDef {
    float duration = 0.5f;    // seconds; must be > 0
    Vec2 strength{1, 1};      // largest offset along each axis, world units (signs ignored)
    float vibrato = 10;       // shake points per second; at least two points are always used
    float randomness = 90;    // degrees of jitter on each reversal, clamped to [0, 180]
    float initialAngle = -1;  // direction of the first point in degrees; negative: random
    float smoothness = 0;     // [0, 1]: 0 moves straight between points, 1 eases in and out
    bool fadeOut = true;      // points shrink linearly toward the end
    bool realTime = false;    // which clock the owner should feed Update with
};

class CameraShake {
  public:
    explicit CameraShake(uint32_t seed = 1) : rng_(seed) {}

    // Starts a shake. Restarting while shaking begins from the current offset (no jump) and
    // runs the full new duration. A definition with a duration that is not > 0 is logged and
    // ignored (a running shake goes on).
    void Start(const CameraShakeDef& def);
    // Ends at once; the offset is zero afterwards.
    void Stop();
    // Advances by `dt` seconds (negative dt is treated as 0) and returns the new offset.
    // The offset is exactly zero once the duration has passed.
    Vec2 Update(float dt);

    Vec2 Offset() const { return offset_; }
    bool IsShaking() const { return shaking_; }
    const CameraShakeDef& Def() const { return def_; }

  private:
    Vec2 Sample() const;
    float Uniform(float lo, float hi);

    std::mt19937 rng_;
    CameraShakeDef def_;
    std::vector<Vec2> points_;  // points_[0] is where the shake started, the last is zero
    float elapsed_ = 0;
    bool shaking_ = false;
    Vec2 offset_;
};

}  // namespace engine
