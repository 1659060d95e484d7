/*
 * Holds the settings of colliders and turns them into Box2D shapes. Setters store the value and
 * report the collider to PhysicsWorld through MarkDirty; they do not touch the fixture themselves.
 * The flags rebuild_ and reshape_ say how much has to be redone. FillShape computes the final
 * geometry from the size, the offset and the frame it is given.
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box2d_vec.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// Box2D cannot work with shapes that have no area.
constexpr float kMinExtent = 0.001f;
}  // namespace

void Collider2D::OnAttached() {
    // The pointer may be null when the world offers no PhysicsWorld, so each setter tests it and
    // still keeps its value.
    physics_ = GetWorld().GetServices().Get<PhysicsWorld>();
    if (physics_) physics_->Register(*this);
}

void Collider2D::OnDetached() {
    if (physics_) physics_->Unregister(*this);
    physics_ = nullptr;
}

bool Collider2D::IsLive() const {
    return !IsDestroyed() && LiveWhileRegistered();
}

bool Collider2D::LiveWhileRegistered() const {
    const Object& o = GetObject();
    return enabled_ && o.ActiveInHierarchy() && !o.IsDestroyed();
}

void Collider2D::SetIsTrigger(bool trigger) {
    // Setting the same value again must not request a rebuild, which would end the current
    // contacts.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    rebuild_ = true;
    if (physics_) physics_->MarkDirty(*this);
}

void Collider2D::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (physics_) physics_->MarkDirty(*this);
}

void Collider2D::SetDensity(float density) {
    if (density < 0) {
        log::Error("{} on '{}': density {} is negative; using 0", TypeName(), Name(), density);
        density = 0;
    }
    density_ = density;
    if (physics_) physics_->MarkDirty(*this);
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    if (physics_) physics_->MarkDirty(*this);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (physics_) physics_->MarkDirty(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    reshape_ = true;
    if (physics_) physics_->MarkDirty(*this);
}

// ---------------------------------------------------------------- box

void BoxCollider2D::SetSize(Vec2 size) {
    if (size.x < 0 || size.y < 0) {
        log::Error("BoxCollider2D on '{}': negative size ({}, {}); using its magnitude", Name(),
                   size.x, size.y);
        size = {std::fabs(size.x), std::fabs(size.y)};
    }
    size_ = size;
    ShapeChanged();
}

int BoxCollider2D::ShapeType() const {
    return b2Shape::e_polygon;
}

void BoxCollider2D::FillShape(b2Shape& shape, const Frame& frame) const {
    // The offset is scaled along the object's own axes and only then turned into the body's frame.
    // Offset (1, 0) with scale (2, 1) and a quarter turn lands at (0, 2). A negative scale flips
    // the offset, while the extents below use magnitudes.
    Vec2 scaledOffset{Offset().x * frame.scale.x, Offset().y * frame.scale.y};
    Vec2 center = frame.center + scaledOffset.Rotated(frame.angle);
    // SetAsBox takes half extents, so size 1 at scale 3 gives 1.5.
    float hx = std::max(kMinExtent, std::fabs(size_.x * frame.scale.x) * 0.5f);
    float hy = std::max(kMinExtent, std::fabs(size_.y * frame.scale.y) * 0.5f);
    // The cast is valid only for a shape of the kind ShapeType returns, so the two methods must
    // change together.
    static_cast<b2PolygonShape&>(shape).SetAsBox(hx, hy, ToB2(center), frame.angle);
}

// ---------------------------------------------------------------- circle

void CircleCollider2D::SetRadius(float radius) {
    if (radius < 0) {
        log::Error("CircleCollider2D on '{}': negative radius {}; using its magnitude", Name(),
                   radius);
        radius = -radius;
    }
    radius_ = radius;
    ShapeChanged();
}

int CircleCollider2D::ShapeType() const {
    return b2Shape::e_circle;
}

void CircleCollider2D::FillShape(b2Shape& shape, const Frame& frame) const {
    Vec2 scaledOffset{Offset().x * frame.scale.x, Offset().y * frame.scale.y};
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p = ToB2(frame.center + scaledOffset.Rotated(frame.angle));
    // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 with scale (2, -3)
    // gives 1.5.
    float scale = std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    circle.m_radius = std::max(kMinExtent, radius_ * scale);
}

}  // namespace engine
