#pragma once
// Keeps a target in view by easing the camera toward it. By default only x follows (the
// adventure lane scrolls sideways); y can follow too. The easing is exponential with a time
// constant, so the result does not depend on how the time is cut into frames.

#include <optional>

#include "engine/camera/camera2d.h"
#include "engine/math/vec.h"

namespace engine {

struct CameraFollowDef {
    Vec2 targetOffset;          // the camera aims at target + targetOffset
    float timeConstant = 0.3f;  // seconds to close ~63 % of the gap; 0 snaps
    float deadZone = 0;         // per-axis half width around the view centre where nothing moves
    bool followX = true;
    bool followY = false;
    // The world area the view must stay inside; a view wider (or taller) than it is centred.
    std::optional<Rect> bounds;
    bool enabled = true;
};

class CameraFollow {
  public:
    CameraFollow() = default;
    explicit CameraFollow(const CameraFollowDef& def);

    bool IsEnabled() const { return def_.enabled; }
    // Disabled, Update leaves the camera where it is.
    void SetEnabled(bool enabled) { def_.enabled = enabled; }
    const CameraFollowDef& Def() const { return def_; }

    // Moves `camera` toward `target` over `dt` seconds (negative dt is treated as 0).
    void Update(Camera2D& camera, Vec2 target, float dt) const;
    // Puts `camera` where following would settle, at once (e.g. after a reset).
    void SnapTo(Camera2D& camera, Vec2 target) const;

  private:
    Vec2 Goal(const Camera2D& camera, Vec2 target) const;
    Vec2 Clamp(const Camera2D& camera, Vec2 position) const;

    CameraFollowDef def_;
};

}  // namespace engine
