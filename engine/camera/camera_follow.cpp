/*
 * Eases a camera's position toward a target in three stages: a goal from the dead zone, a clamp of
 * that goal to the bounds, then a partial step to it. The follower keeps only its settings; the
 * camera's own position is the running state, so one follower can serve several cameras. Bad
 * settings are replaced once, in the constructor.
 */
#include "engine/camera/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {
namespace {
// The goal along one axis: inside the dead zone the camera stays; outside it the camera aims
// to put the target back on the zone's edge.
float AxisGoal(float current, float aim, float deadZone) {
    float d = aim - current;
    if (d > deadZone) return aim - deadZone;
    if (d < -deadZone) return aim + deadZone;
    return current;
}
float AxisClamp(float v, float lo, float hi, float halfView) {
    // Checked first because std::clamp needs its low limit not above its high one. With bounds 0
    // to 10 and a half view of 3, the centre stays within 3 to 7.
    if (hi - lo <= 2 * halfView) return (lo + hi) * 0.5f;
    return std::clamp(v, lo + halfView, hi - halfView);
}
}  // namespace

CameraFollow::CameraFollow(const CameraFollowDef& def) : def_(def) {
    if (!std::isfinite(def_.timeConstant) || def_.timeConstant < 0) {
        log::Error("CameraFollow: timeConstant {} must be >= 0; using 0 (snap)", def.timeConstant);
        def_.timeConstant = 0;
    }
    if (!std::isfinite(def_.deadZone) || def_.deadZone < 0) {
        log::Error("CameraFollow: deadZone {} must be >= 0; using 0", def.deadZone);
        def_.deadZone = 0;
    }
    if (def_.bounds && (def_.bounds->w < 0 || def_.bounds->h < 0)) {
        log::Error("CameraFollow: bounds {}x{} must not be negative; bounds dropped",
                   def_.bounds->w, def_.bounds->h);
        def_.bounds.reset();
    }
}

Vec2 CameraFollow::Goal(const Camera2D& camera, Vec2 target) const {
    Vec2 current = camera.Position();
    Vec2 aim = target + def_.targetOffset;
    Vec2 goal = current;
    if (def_.followX) goal.x = AxisGoal(current.x, aim.x, def_.deadZone);
    if (def_.followY) goal.y = AxisGoal(current.y, aim.y, def_.deadZone);
    return goal;
}

Vec2 CameraFollow::Clamp(const Camera2D& camera, Vec2 p) const {
    if (!def_.bounds) return p;
    const Rect& b = *def_.bounds;
    Vec2 half = camera.HalfExtents();
    if (def_.followX) p.x = AxisClamp(p.x, b.x, b.x + b.w, half.x);
    if (def_.followY) p.y = AxisClamp(p.y, b.y, b.y + b.h, half.y);
    return p;
}

void CameraFollow::Update(Camera2D& camera, Vec2 target, float dt) const {
    if (!def_.enabled) return;
    // The goal is clamped, not the result, so with a time constant above 0 a camera outside the
    // bounds eases back instead of jumping.
    Vec2 goal = Clamp(camera, Goal(camera, target));
    float k = def_.timeConstant > 0 ? 1 - std::exp(-std::max(dt, 0.0f) / def_.timeConstant) : 1;
    camera.SetPosition(Vec2::Lerp(camera.Position(), goal, k));
}

// Ignores `enabled` and the time constant, but still respects the dead zone and the bounds.
void CameraFollow::SnapTo(Camera2D& camera, Vec2 target) const {
    camera.SetPosition(Clamp(camera, Goal(camera, target)));
}

}  // namespace engine
