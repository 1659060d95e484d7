// The fixed step: mirror code's changes into Box2D, step, write poses back, deliver contacts.

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

int Depth(const Object& o) {
    int depth = 0;
    for (const Object* p = o.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}
}  // namespace

void PhysicsWorld::FixedStep(World& world) {
    double now = world.Clock().Time();
    if (now == lastStepTime_) {
        log::Error("PhysicsWorld stepped twice in one fixed step (added to the World twice?)");
        return;
    }
    lastStepTime_ = now;
    Sync(true);
    WakeBodiesUnderMovedColliders();
    stepping_ = true;
    b2world_->Step(GameClock::kFixedDeltaTime, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    ++stepCount_;
    AfterStep();
    dispatching_ = true;
    contacts_->Dispatch();
    dispatching_ = false;
    ApplyDirty();
}

void PhysicsWorld::Sync(bool forStep) {
    if (IsLocked()) return;  // queries from contact handlers see the world as stepped
    ApplyDirty();
    if (layers_.Version() != seenLayerVersion_) {
        seenLayerVersion_ = layers_.Version();
        for (Slot& s : slots_)
            if (s.collider && s.collider->fixture_) {
                s.collider->fixture_->Refilter();
                if (s.collider->fixture_->GetBody()->GetType() != b2_dynamicBody)
                    MarkMoved(s.collider->fixture_);
            }
    }
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i], forStep);
    for (size_t i = 0; i < slots_.size(); ++i)
        if (Collider2D* c = slots_[i].collider) SyncCollider(*c, forStep);
}

// Box2D updates a contact only while one of its bodies is awake, so a static or kinematic
// collider that appears, is switched on or jumps onto a sleeping body would never touch it:
// a fire trap's jet turned on over a resting rock, a pin put back under a sleeping box.
void PhysicsWorld::WakeBodiesUnderMovedColliders() {
    struct Query : b2QueryCallback {
        bool ReportFixture(b2Fixture* other) override {
            b2Body* body = other->GetBody();
            if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
            return true;
        }
    } query;
    for (uint32_t slot : moved_) {
        if (slot >= slots_.size() || !slots_[slot].collider) continue;
        const b2Fixture* f = slots_[slot].collider->fixture_;
        if (f && f->GetBody()->GetType() != b2_dynamicBody)
            b2world_->QueryAABB(&query, f->GetAABB(0));
    }
}

void PhysicsWorld::AfterStep() {
    // Swept static colliders end exactly where code put them, and stop.
    for (Collider2D* c : sweeping_) {
        c->sweeping_ = false;
        if (!c->ownBody_) continue;
        const Transform& t = c->GetTransform();
        c->stepPosition_ = t.Position().xy();
        c->stepAngle_ = t.Rotation() * kDegToRad;
        c->ownBody_->SetLinearVelocity({0, 0});
        c->ownBody_->SetAngularVelocity(0);
        c->ownBody_->SetTransform({c->stepPosition_.x, c->stepPosition_.y}, c->stepAngle_);
    }
    sweeping_.clear();
    for (Rigidbody2D* rb : bodies_)
        if (rb->restoreVelocity_ && rb->body_) {
            rb->body_->SetLinearVelocity({rb->restoreVelocity_->x, rb->restoreVelocity_->y});
            rb->restoreVelocity_.reset();
        }
    WriteBack();
    contacts_->UpdateStaticTriggers(moved_);
    moved_.clear();
    contacts_->FlushHeld();
}

void PhysicsWorld::WriteBack() {
    writeOrder_.clear();
    bool nested = false;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled() || !body->IsAwake() || body->GetType() == b2_staticBody)
            continue;
        rb->depth_ = Depth(rb->GetObject());
        nested |= rb->depth_ > 0;
        writeOrder_.push_back(rb);
    }
    // Parents first, so a child's local pose is taken against its parent's new pose.
    if (nested)
        std::stable_sort(
            writeOrder_.begin(), writeOrder_.end(),
            [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
    for (Rigidbody2D* rb : writeOrder_) {
        Transform& t = rb->GetTransform();
        b2Vec2 p = rb->body_->GetPosition();
        t.SetPosition(Vec2{p.x, p.y});
        t.SetRotation(rb->body_->GetAngle() * kRadToDeg);
        // Written poses are not code moves. Bodies further down are written later, and only
        // their own transforms change with them.
        rb->syncedVersion_ = t.Version();
        for (Collider2D* c : rb->colliders_) c->syncedVersion_ = c->GetTransform().Version();
    }
}

}  // namespace engine
