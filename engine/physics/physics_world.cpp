/*
 * Keeps Box2D's bodies and fixtures in line with the engine's Rigidbody2D and Collider2D
 * components. Registering a component reaches Box2D at once through MarkDirty while the world is
 * unlocked; under a lock the change waits in the dirty and dead lists until ApplyDirty works
 * through them. Colliders are known by an index into slots_, which a fixture carries in its user
 * data, so a fixture can be traced back without holding a component pointer. SyncBody then carries
 * transform, activation and MovePosition changes over to a body before a step.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box2d_vec.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enumerators, which then counts as dynamic.
    return b2_dynamicBody;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      b2world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      contacts_(std::make_unique<ContactTracker>(*this)) {
    // The tracker must be installed before Adopt below creates fixtures, so that their contacts
    // are filtered and reported from the start.
    b2world_->SetContactListener(contacts_.get());
    b2world_->SetContactFilter(contacts_.get());
    if (world_.GetServices().Get<PhysicsWorld>())
        log::Error("a second PhysicsWorld replaces the World's first one");
    world_.GetServices().Set<PhysicsWorld>(this);
    world_.AddSystem(this);
    Adopt();
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveSystem(this);
    // A later PhysicsWorld may have taken over the service, and its entry must stay.
    if (world_.GetServices().Get<PhysicsWorld>() == this)
        world_.GetServices().Set<PhysicsWorld>(nullptr);
    // Components outlive us: cut them loose before their bodies go with the b2World.
    for (Rigidbody2D* rb : bodies_) {
        // A null physics_ also marks the component as free, so a PhysicsWorld created later can
        // adopt it.
        rb->physics_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    for (Slot& s : slots_)
        if (s.collider) {
            s.collider->physics_ = nullptr;
            s.collider->fixture_ = nullptr;
            s.collider->ownBody_ = nullptr;
            s.collider->attached_ = nullptr;
        }
    // contacts_ is declared after b2world_ and is therefore destroyed first; this keeps the
    // b2World from holding a pointer to a listener that is gone.
    b2world_->SetContactListener(nullptr);
}

// Bodies go first, so that each collider finds its body when it is registered and needs no second
// build. Setting physics_ before Register matters too: FindBodyFor passes over bodies whose
// physics_ is not this world.
void PhysicsWorld::Adopt() {
    for (Object* o : world_.Objects())
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
            if (!rb->physics_) {
                rb->physics_ = this;
                Register(*rb);
            }
    for (Object* o : world_.Objects())
        for (Collider2D* c : o->GetComponents<Collider2D>())
            if (!c->physics_) {
                c->physics_ = this;
                Register(*c);
            }
}

Vec2 PhysicsWorld::Gravity() const {
    b2Vec2 g = b2world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    // Box2D does not wake sleeping bodies for a new gravity, so a resting body feels it once
    // something else wakes it.
    b2world_->SetGravity(ToB2(gravity));
}

bool PhysicsWorld::IsLocked() const {
    // Box2D's own lock ends when its Step returns, but contacts are delivered later in FixedStep;
    // dispatching_ stretches the lock over the handlers.
    return stepping_ || dispatching_ || b2world_->IsLocked();
}

size_t PhysicsWorld::BodyCount() const {
    // Counts Box2D's bodies, not Rigidbody2Ds: a collider's ownBody_ is included, and so is a body
    // still waiting in deadBodies_.
    return static_cast<size_t>(b2world_->GetBodyCount());
}

size_t PhysicsWorld::ContactCount() const {
    return contacts_->PairCount();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Rigidbody2D& body) {
    bodies_.push_back(&body);
    MarkDirty(body);
    // Colliders already on this object or below it move onto the new body.
    for (Collider2D* c : body.GetObject().GetComponentsInChildren<Collider2D>(true))
        if (c->physics_ == this && FindBodyFor(*c) != c->attached_) {
            // A collider with a nearer Rigidbody2D between it and this one keeps its body, because
            // FindBodyFor still returns the one it is attached to.
            c->rebuild_ = true;
            MarkDirty(*c);
        }
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
    std::erase(bodies_, &body);
    std::erase(dirtyBodies_, &body);
    // Colliders left behind find their new body (one further up, or none) when the queued
    // changes are next applied, not now: the body is still found on its object while it is
    // being torn down, and the colliders that go with it are unregistered by then.
    std::vector<Collider2D*> colliders;
    colliders.swap(body.colliders_);
    for (Collider2D* c : colliders) {
        c->fixture_ = nullptr;  // goes with the body
        c->attached_ = nullptr;
        c->rebuild_ = true;
        Queue(*c);
    }
    DestroyBody(body);
}

void PhysicsWorld::Register(Collider2D& collider) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        // Reusing a freed index keeps the indices held by other fixtures valid, since slots_ is
        // never compacted.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken only after emplace_back, which may move the whole array and leave an earlier reference
    // dangling.
    Slot& s = slots_[slot];
    s.collider = &collider;
    // Tells successive users of one index apart: a new slot's first collider gets generation 1,
    // the next one to reuse it gets 2.
    ++s.generation;
    s.handle = HandleOf<Component>(&collider);
    s.object = collider.GetObject().GetHandle();
    collider.slot_ = slot;
    collider.rebuild_ = true;
    MarkDirty(collider);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    std::erase(dirtyColliders_, &collider);
    std::erase(sweeping_, &collider);
    Slot& s = slots_[collider.slot_];
    s.collider = nullptr;  // no more deliveries or query results
    if (IsLocked()) {
        // Keep the slot until the fixture is gone so its last ends still find their pair.
        deadFixtures_.push_back({collider.fixture_, collider.slot_});
        if (collider.ownBody_) deadBodies_.push_back(collider.ownBody_);
        if (collider.fixture_ && collider.attached_)
            std::erase(collider.attached_->colliders_, &collider);
        collider.fixture_ = nullptr;
        collider.ownBody_ = nullptr;
        return;
    }
    // The slot is released after the fixture, so that anything reported while the fixture goes can
    // still read the slot's handles.
    DestroyFixture(collider);
    s.handle.Reset();
    s.object.Reset();
    freeSlots_.push_back(collider.slot_);
}

void PhysicsWorld::MarkDirty(Rigidbody2D& body) {
    if (!IsLocked()) {
        ApplyBody(body);
        return;
    }
    if (!body.dirty_) {
        body.dirty_ = true;
        dirtyBodies_.push_back(&body);
    }
}

void PhysicsWorld::MarkDirty(Collider2D& collider) {
    if (!IsLocked()) {
        ApplyCollider(collider);
        return;
    }
    Queue(collider);
}

void PhysicsWorld::Queue(Collider2D& collider) {
    // The flag keeps a collider in the list once, however often it changes before the list is
    // applied.
    if (!collider.dirty_) {
        collider.dirty_ = true;
        dirtyColliders_.push_back(&collider);
    }
}

void PhysicsWorld::ApplyDirty() {
    if (IsLocked()) return;
    // These slots come from bodies destroyed under the lock. Their trigger pairs are the tracker's
    // own, so Box2D reports no end for them.
    for (uint32_t slot : deadTriggerSlots_) contacts_->EndStaticTriggersOf(slot);
    deadTriggerSlots_.clear();
    // Fixtures first, then bodies: a dead collider's fixture may sit on a dead body.
    for (auto [fixture, slot] : deadFixtures_) {
        if (fixture) {
            contacts_->EndStaticTriggersOf(slot);
            b2Body* body = fixture->GetBody();
            bool bodyDying =
                std::find(deadBodies_.begin(), deadBodies_.end(), body) != deadBodies_.end();
            // A dying body takes its fixtures with it in the loop below. Asking the fixture for
            // its body is possible only while that body still exists, hence this order.
            if (!bodyDying) body->DestroyFixture(fixture);
        } else {
            contacts_->EndStaticTriggersOf(slot);
        }
    }
    for (b2Body* body : deadBodies_) b2world_->DestroyBody(body);
    deadBodies_.clear();
    // Slots are freed only now, after the destruction above, so that contact ends it causes still
    // find the handles of their pair.
    for (auto [fixture, slot] : deadFixtures_) {
        slots_[slot].handle.Reset();
        slots_[slot].object.Reset();
        freeSlots_.push_back(slot);
    }
    deadFixtures_.clear();
    std::vector<Rigidbody2D*> bodies;
    // Swapping empties the member list first, so a change queued while this batch is applied waits
    // for the next call and does not disturb the loop. Bodies precede colliders, which may need a
    // body created here.
    bodies.swap(dirtyBodies_);
    for (Rigidbody2D* rb : bodies) {
        rb->dirty_ = false;
        ApplyBody(*rb);
    }
    std::vector<Collider2D*> colliders;
    colliders.swap(dirtyColliders_);
    for (Collider2D* c : colliders) {
        c->dirty_ = false;
        ApplyCollider(*c);
    }
}

Rigidbody2D* PhysicsWorld::FindBodyFor(Collider2D& collider) const {
    // The search starts at the collider's own object and the nearest body wins: with bodies on
    // both a parent and a grandparent, the parent's is returned. Null means no Rigidbody2D of this
    // world is above it.
    for (Object* o = &collider.GetObject(); o; o = o->Parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->physics_ == this) return rb;
    return nullptr;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
    Transform& t = rb.GetTransform();
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    def.position = ToB2(t.Position().xy());
    def.angle = t.Rotation() * kDegToRad;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.freezeRotation_ ? 0 : rb.angularVelocity_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.linearDamping = rb.linearDamping_;
    def.angularDamping = rb.angularDamping_;
    Object& o = rb.GetObject();
    def.enabled = rb.simulated_ && o.ActiveInHierarchy() && !o.IsDestroyed();
    rb.body_ = b2world_->CreateBody(&def);
    // The body was made at the current pose, so the next SyncBody must not take that pose for a
    // move and teleport it.
    rb.syncedVersion_ = t.Version();
    if (rb.pendingForce_ != Vec2{}) rb.body_->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
    if (rb.pendingImpulse_ != Vec2{})
        rb.body_->ApplyLinearImpulseToCenter(ToB2(rb.pendingImpulse_), true);
    // Forces given before the body existed are handed over once; left in place, they would act
    // again if the body were rebuilt.
    rb.pendingForce_ = rb.pendingImpulse_ = {};
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    if (IsLocked()) {
        // Contacts may be being delivered: their pairs change only once that is over.
        for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext())
            deadTriggerSlots_.push_back(SlotOf(f));
        // The body stays in the b2World until ApplyDirty, but body_ is cleared below right away,
        // so the component can no longer reach it.
        deadBodies_.push_back(rb.body_);
    } else {
        for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext())
            contacts_->EndStaticTriggersOf(SlotOf(f));
        b2world_->DestroyBody(rb.body_);
    }
    rb.body_ = nullptr;
}

void PhysicsWorld::ApplyBody(Rigidbody2D& rb) {
    if (!rb.body_) {
        CreateBody(rb);
        return;
    }
    b2Body& body = *rb.body_;
    Object& o = rb.GetObject();
    bool enabled = rb.simulated_ && o.ActiveInHierarchy() && !o.IsDestroyed();
    // Triggers between non-dynamic colliders are unknown to Box2D, so disabling the body would not
    // end them; the tracker has to be told first.
    if (body.IsEnabled() && !enabled)
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
            contacts_->EndStaticTriggersOf(SlotOf(f));
    body.SetEnabled(enabled);
    if (body.GetType() != ToB2(rb.type_)) {
        // Box2D drops and re-makes the body's contacts; they go on without Exit and Enter.
        contacts_->HoldEnds(true);
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
            contacts_->EndStaticTriggersOf(SlotOf(f));
        body.SetType(ToB2(rb.type_));
        body.SetTransform(body.GetPosition(), body.GetAngle());  // find the new pairs at once
        contacts_->HoldEnds(false);
    }
    body.SetFixedRotation(rb.freezeRotation_);
    // Listing the fixtures as moved lets the next step wake sleeping dynamic bodies under them and
    // look for trigger overlaps again.
    if (enabled && body.GetType() != b2_dynamicBody)
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) MarkMoved(f);
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb, bool forStep) {
    if (!rb.body_) return;
    b2Body& body = *rb.body_;
    Object& o = rb.GetObject();
    bool enabled = rb.simulated_ && o.ActiveInHierarchy() && !o.IsDestroyed();
    if (enabled != body.IsEnabled()) {
        ApplyBody(rb);
        if (enabled) rb.syncedVersion_ = 0;  // take up wherever code put it meanwhile
    }
    // A MovePosition target on a disabled body is not used up here; it waits until the body is
    // enabled.
    if (!enabled) return;
    Transform& t = o.GetTransform();
    uint64_t version = t.Version();
    if (version != rb.syncedVersion_) {
        body.SetTransform(ToB2(t.Position().xy()), t.Rotation() * kDegToRad);
        body.SetAwake(true);
        rb.syncedVersion_ = version;
        if (body.GetType() != b2_dynamicBody)
            for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) MarkMoved(f);
    }
    if (!forStep) return;
    if (rb.movePosition_) {
        // Measured after any teleport above, so the target is approached from where code last put
        // the body.
        b2Vec2 delta = ToB2(*rb.movePosition_) - body.GetPosition();
        if (body.GetType() == b2_kinematicBody) {
            b2Vec2 own = body.GetLinearVelocity();
            // A kinematic body's own velocity is set aside, and AfterStep puts it back once the
            // move is done. A dynamic body keeps the velocity the move gave it.
            rb.restoreVelocity_ = Vec2{own.x, own.y};
        }
        if (body.GetType() != b2_staticBody) {
            // Velocity that covers the distance in one step: with a step of 0.02 s, a target 0.5
            // units away needs 25 units per second. A static body gets none, and its target is
            // simply dropped.
            body.SetLinearVelocity((1.0f / GameClock::kFixedDeltaTime) * delta);
            body.SetAwake(true);
        }
        rb.movePosition_.reset();
    }
    // Checked after MovePosition has set its velocity, so a body driven that way counts as moving
    // as well.
    if (body.GetType() == b2_kinematicBody &&
        (body.GetLinearVelocity().LengthSquared() > 0 || body.GetAngularVelocity() != 0))
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) MarkMoved(f);
}

uint32_t PhysicsWorld::SlotOf(const b2Fixture* fixture) {
    // User data holds the slot plus one. A fixture with none holds 0, which wraps to the largest
    // uint32_t here, and ColliderOf's range check turns that into null.
    return static_cast<uint32_t>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer - 1);
}

Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* fixture) const {
    uint32_t slot = SlotOf(fixture);
    return slot < slots_.size() ? slots_[slot].collider : nullptr;
}

}  // namespace engine
