/*
 * Keeps a body's settings in the component's own fields and mirrors them into a Box2D body while
 * one exists. Setters for velocity, gravity and damping store the value and forward it at once;
 * changes of type, simulation or frozen rotation only mark the component dirty and leave the
 * rebuilding to the PhysicsWorld. Getters read the live body first and otherwise fall back to the
 * stored fields, the transform or zero.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Rigidbody2D::OnAttached() {
    physics_ = GetWorld().GetServices().Get<PhysicsWorld>();
    if (physics_) physics_->Register(*this);
}

void Rigidbody2D::OnDetached() {
    if (physics_) physics_->Unregister(*this);
    physics_ = nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (physics_) physics_->MarkDirty(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    if (physics_) physics_->MarkDirty(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

Vec2 Rigidbody2D::Velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const {
    if (freezeRotation_) return 0;
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Stored in radians, as Box2D takes it: 180 becomes about 3.14. The field keeps the requested
    // value even while frozen rotation sends the body 0.
    angularVelocity_ = degreesPerSecond * kDegToRad;
    // Box2D would still turn a body of fixed rotation by the angular velocity it is given.
    if (body_) body_->SetAngularVelocity(freezeRotation_ ? 0 : angularVelocity_);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Forces and impulses add up separately because Box2D spreads a force over the step but
    // applies an impulse at once.
    if (!body_) {
        (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
        return;
    }
    // The `true` wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter({force.x, force.y}, true);
    else
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

Vec2 Rigidbody2D::Position() const {
    if (!body_) return GetTransform().Position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // Only records the target, so a later call before the step replaces it.
    movePosition_ = position;
}

float Rigidbody2D::Rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : GetTransform().Rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = GetTransform();
    t.SetRotation(degrees);
    // Box2D forbids SetTransform during a step. When skipped, syncedVersion_ stays behind the
    // transform's version, which shows that the body has not caught up.
    if (body_ && !body_->GetWorld()->IsLocked()) {
        body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
        syncedVersion_ = t.Version();
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    if (physics_) physics_->MarkDirty(*this);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

float Rigidbody2D::Mass() const {
    return body_ ? body_->GetMass() : 0;
}

}  // namespace engine
