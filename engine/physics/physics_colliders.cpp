// The physics world's side of colliders: fixtures, the static bodies of body-less colliders,
// and mirroring what code does to collider objects.

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box2d_vec.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

constexpr float kMaxSweepDistance = 0.5f;  // per step; further moves jump
constexpr float kMaxSweepAngle = 0.8f;     // radians per step

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-6f;
}

// True when a dynamic body sits somewhere below `object`: a rider that moves with it, so the
// object must jump with it rather than sweep under it.
bool HasRiders(const Object& object) {
    for (Object* child : object.Children()) {
        if (auto* rb = child->GetComponent<Rigidbody2D>();
            rb && rb->BodyType() == RigidbodyType2D::Dynamic)
            return true;
        if (HasRiders(*child)) return true;
    }
    return false;
}

}  // namespace

ShapeFrame PhysicsWorld::ComputeFrame(const Collider2D& c) const {
    const Transform& t = c.GetTransform();
    ShapeFrame f;
    f.scale = t.LossyScale();
    if (c.attached_ && &c.attached_->GetObject() != &c.GetObject()) {
        const Transform& bt = c.attached_->GetTransform();
        float bodyAngle = bt.Rotation() * kDegToRad;
        f.center = (t.Position().xy() - bt.Position().xy()).Rotated(-bodyAngle);
        f.angle = t.Rotation() * kDegToRad - bodyAngle;
    }
    return f;
}

void PhysicsWorld::CreateFixture(Collider2D& c) {
    b2Body* body = nullptr;
    const Transform& t = c.GetTransform();
    if (c.attached_) {
        body = c.attached_->body_;
        if (!body) return;  // the body is built first; it rebuilds us
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(t.Position().xy());
        def.angle = t.Rotation() * kDegToRad;
        c.ownBody_ = b2world_->CreateBody(&def);
        c.stepPosition_ = t.Position().xy();
        c.stepAngle_ = def.angle;
        body = c.ownBody_;
    }
    c.frame_ = ComputeFrame(c);
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Shape& shape = c.ShapeType() == b2Shape::e_circle ? static_cast<b2Shape&>(circle)
                                                        : static_cast<b2Shape&>(polygon);
    c.FillShape(shape, c.frame_);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = c.density_;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = c.slot_ + 1;  // an id, never a pointer
    c.layer_ = c.GetObject().Layer();
    c.fixture_ = body->CreateFixture(&def);
    c.fixtureStep_ = stepCount_;
    c.syncedVersion_ = t.Version();
    if (c.attached_) c.attached_->colliders_.push_back(&c);
    if (body->GetType() != b2_dynamicBody) MarkMoved(c.fixture_);
}

void PhysicsWorld::DestroyFixture(Collider2D& c) {
    if (c.fixture_) {
        contacts_->EndStaticTriggersOf(c.slot_);
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        if (c.attached_) std::erase(c.attached_->colliders_, &c);
    }
    if (c.ownBody_) {
        b2world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    std::erase(sweeping_, &c);
    c.sweeping_ = false;
}

void PhysicsWorld::ApplyCollider(Collider2D& c) {
    if (c.rebuild_) {
        DestroyFixture(c);
        c.attached_ = FindBodyFor(c);
        c.rebuild_ = false;
        c.reshape_ = false;
    }
    bool live = c.LiveWhileRegistered() && (!c.attached_ || c.attached_->body_);
    if (!live) {
        DestroyFixture(c);
        return;
    }
    if (!c.fixture_) {
        CreateFixture(c);
        c.reshape_ = false;
        return;
    }
    if (c.reshape_) {
        c.reshape_ = false;
        Reshape(c);
    }
    b2Fixture& f = *c.fixture_;
    f.SetFriction(c.friction_);
    f.SetRestitution(c.bounciness_);
    if (f.GetDensity() != c.density_) {
        f.SetDensity(c.density_);
        f.GetBody()->ResetMassData();
    }
}

void PhysicsWorld::Reshape(Collider2D& c) {
    if (!c.fixture_) return;
    if (c.fixtureStep_ == stepCount_) {
        // Not stepped yet (sized right after it was added, as scenes and templates do): make
        // it again. Reshaping in place would leave the broad phase with the first shape's
        // box, and an oversized box costs narrow-phase and time-of-impact work every step.
        DestroyFixture(c);
        CreateFixture(c);
        return;
    }
    c.frame_ = ComputeFrame(c);
    c.FillShape(*c.fixture_->GetShape(), c.frame_);
    b2Body* body = c.fixture_->GetBody();
    body->ResetMassData();
    // Re-fits the broad-phase boxes to the new shape; contacts go on.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    if (body->GetType() != b2_dynamicBody)
        MarkMoved(c.fixture_);
    else
        body->SetAwake(true);  // a sleeping body's contacts are not updated: a growing hook
                               // on a resting hero would never meet the beam
}

void PhysicsWorld::SyncCollider(Collider2D& c, bool forStep) {
    bool wantFixture = c.LiveWhileRegistered() && (!c.attached_ || c.attached_->body_);
    if (wantFixture != (c.fixture_ != nullptr)) ApplyCollider(c);
    if (!c.fixture_) return;
    Object& o = c.GetObject();
    if (o.Layer() != c.layer_) {
        c.layer_ = o.Layer();
        c.fixture_->Refilter();
        if (c.fixture_->GetBody()->GetType() != b2_dynamicBody) MarkMoved(c.fixture_);
    }
    uint64_t version = o.GetTransform().Version();
    if (version != c.syncedVersion_) {
        c.syncedVersion_ = version;
        if (FindBodyFor(c) != c.attached_) {
            c.rebuild_ = true;
            ApplyCollider(c);
            return;
        }
        ShapeFrame f = ComputeFrame(c);
        if (!Near(f.center.x, c.frame_.center.x) || !Near(f.center.y, c.frame_.center.y) ||
            !Near(f.angle, c.frame_.angle) || !Near(f.scale.x, c.frame_.scale.x) ||
            !Near(f.scale.y, c.frame_.scale.y))
            Reshape(c);
        if (!c.attached_) MoveStaticCollider(c, forStep);
    } else if (forStep && !c.attached_ && c.ownBody_) {
        // A query may have moved the body since the last step: sweep from the step pose.
        b2Vec2 p = c.ownBody_->GetPosition();
        if (!Near(p.x, c.stepPosition_.x) || !Near(p.y, c.stepPosition_.y) ||
            !Near(c.ownBody_->GetAngle(), c.stepAngle_))
            MoveStaticCollider(c, true);
    }
}

void PhysicsWorld::MoveStaticCollider(Collider2D& c, bool forStep) {
    if (!c.ownBody_) return;
    b2Body& body = *c.ownBody_;
    const Transform& t = c.GetTransform();
    Vec2 target = t.Position().xy();
    float angle = t.Rotation() * kDegToRad;
    MarkMoved(c.fixture_);
    if (!forStep) {
        body.SetTransform(ToB2(target), angle);
        return;
    }
    Vec2 delta = target - c.stepPosition_;
    float turn = angle - c.stepAngle_;
    if (delta.Length() > kMaxSweepDistance || std::fabs(turn) > kMaxSweepAngle ||
        HasRiders(c.GetObject())) {
        body.SetTransform(ToB2(target), angle);
        c.stepPosition_ = target;
        c.stepAngle_ = angle;
        return;
    }
    // Sweep: a kinematic body moving over the step pushes dynamic bodies instead of
    // appearing inside them.
    if (body.GetType() == b2_staticBody) {
        contacts_->HoldEnds(true);
        body.SetType(b2_kinematicBody);
        contacts_->HoldEnds(false);
    }
    body.SetTransform(ToB2(c.stepPosition_), c.stepAngle_);
    constexpr float kInvDt = 1.0f / GameClock::kFixedDeltaTime;
    body.SetLinearVelocity(kInvDt * ToB2(delta));
    body.SetAngularVelocity(kInvDt * turn);
    body.SetAwake(true);
    if (!c.sweeping_) {
        c.sweeping_ = true;
        sweeping_.push_back(&c);
    }
}

}  // namespace engine
