/*
 * Computes world values on demand by walking up the parents, and converts world values back to
 * local ones for the setters. No world value is cached, so a moved parent shows in its children at
 * the next read. Local setters end in MarkChanged, which stores a new scene stamp for Version to
 * compare along the chain.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

Quat Quat::FromZDegrees(float degrees) {
    float half = degrees * kDegToRad * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
}

// The result lies between -360 and 360, so whole turns can be lost: 270 survives a round trip, but
// 450 comes back as -270, the same direction.
float Quat::ZDegrees() const {
    return 2.0f * std::atan2(z, w) * kRadToDeg;
}

void Transform::MarkChanged() {
    version_ = owner_.GetWorld().MarkSceneChanged();  // a move changes the scene's shape too
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkChanged();
}

void Transform::SetLocalScale(Vec2 s) {
    localScale_ = s;
    MarkChanged();
}

// Applies scale, rotation and translation, then the parent's own mapping. With scale (2, 2),
// rotation 90 and position (3, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (3, 2) in
// the parent's space.
Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    Vec2 p = scaled.Rotated(localRotation_ * kDegToRad) + localPosition_.xy();
    if (Object* parent = owner_.Parent()) return parent->GetTransform().TransformPoint(p);
    return p;
}

// Undoes TransformPoint in reverse, outermost ancestor first. An axis with zero scale has no
// inverse and gives 0.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 p = world;
    if (Object* parent = owner_.Parent()) p = parent->GetTransform().InverseTransformPoint(world);
    p = (p - localPosition_.xy()).Rotated(-localRotation_ * kDegToRad);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0,
            localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec3 Transform::Position() const {
    Object* parent = owner_.Parent();
    if (!parent) return localPosition_;
    const Transform& pt = parent->GetTransform();
    Vec2 xy = pt.TransformPoint(localPosition_.xy());
    // Depth is a plain sum, untouched by the parent's scale or rotation; SetPosition subtracts it
    // the same way.
    return {xy, pt.Position().z + localPosition_.z};
}

void Transform::SetPosition(Vec3 p) {
    Object* parent = owner_.Parent();
    if (!parent) {
        SetLocalPosition(p);
        return;
    }
    const Transform& pt = parent->GetTransform();
    SetLocalPosition(Vec3{pt.InverseTransformPoint(p.xy()), p.z - pt.Position().z});
}

float Transform::Rotation() const {
    Object* parent = owner_.Parent();
    return parent ? parent->GetTransform().Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
    Object* parent = owner_.Parent();
    SetLocalRotation(parent ? degrees - parent->GetTransform().Rotation() : degrees);
}

Vec2 Transform::LossyScale() const {
    Object* parent = owner_.Parent();
    if (!parent) return localScale_;
    Vec2 ps = parent->GetTransform().LossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y};
}

uint64_t Transform::Version() const {
    uint64_t v = version_;
    for (Object* p = owner_.Parent(); p; p = p->Parent())
        v = std::max(v, p->GetTransform().version_);
    return v;
}

}  // namespace engine
