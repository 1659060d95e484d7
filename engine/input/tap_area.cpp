/*
 * Gives the tap disc its world position and size from the object's transform, and ties its
 * availability to the collider it extends.
 */
#include "engine/input/tap_area.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"

namespace engine {

void TapArea::SetRadius(float radius) {
    if (radius < 0) {
        log::Error("TapArea on '{}': radius {} is below 0; 0 is used", Name(), radius);
        radius = 0;
    }
    radius_ = radius;
}

Vec2 TapArea::WorldCenter() const {
    return GetTransform().TransformPoint(offset_);
}

float TapArea::WorldRadius() const {
    const Vec2 s = GetTransform().LossyScale();
    // Absolute values keep a mirrored object's radius positive: radius 0.5 with scale (-3, 2)
    // gives 1.5.
    return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

Collider2D* TapArea::ExtendedCollider() const {
    return GetObject().GetComponentInParent<Collider2D>();
}

// The collider is looked up afresh on every call, so reparenting or disabling it takes effect at
// once.
bool TapArea::Answers() const {
    if (IsDestroyed() || !GetObject().ActiveInHierarchy()) return false;
    const Collider2D* collider = ExtendedCollider();
    return collider && collider->IsLive();
}

}  // namespace engine
