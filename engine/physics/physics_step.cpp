// The fixed step: mirror code's changes into Box2D, step, write poses back, deliver contacts.
// Also decides, step by step, whether Box2D's continuous collision runs (see NeedsContinuous).

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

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

// Continuous collision runs in a step where a dynamic body travels further than this share of its
// smallest half-extent (below). The whole of it is the least that can pass through a wall; a
// quarter keeps Box2D's own handling of the impacts that sink a body deeper than that, so that
// liquid sloshing in its tank comes to rest as it always did, and the levels play as they did.
constexpr float kContinuousShare = 0.25f;

// A small body can pass through a wall only when it travels further in one step than from its
// centre to its nearest side: short of that its centre never crosses the wall's near face, and
// the contact pushes it back out on the side it came from, however thin the wall.
float SmallestHalfExtent(const b2Fixture& f) {
    const b2Shape* shape = f.GetShape();
    if (shape->GetType() == b2Shape::e_circle) return shape->m_radius;
    if (shape->GetType() != b2Shape::e_polygon) return 0;  // edges and chains have no inside
    const auto* polygon = static_cast<const b2PolygonShape*>(shape);
    float nearest = b2_maxFloat;
    for (int i = 0; i < polygon->m_count; ++i)
        nearest = std::min(
            nearest, b2Dot(polygon->m_normals[i], polygon->m_vertices[i] - polygon->m_centroid));
    return std::max(0.0f, nearest) + polygon->m_radius;
}

// How far a point of the body's shapes can move in one step: its centre's travel, and its
// turn times the reach of its farthest shape.
float TravelPerStep(const b2Body& body, b2Vec2 velocity) {
    const float dt = GameClock::kFixedDeltaTime;
    float reach = 0;
    if (body.GetAngularVelocity() != 0) {
        const b2Vec2 c = body.GetWorldCenter();
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            const b2AABB& box = f->GetAABB(0);
            const b2Vec2 far{
                std::max(std::abs(box.lowerBound.x - c.x), std::abs(box.upperBound.x - c.x)),
                std::max(std::abs(box.lowerBound.y - c.y), std::abs(box.upperBound.y - c.y))};
            reach = std::max(reach, far.Length());
        }
    }
    return (velocity.Length() + std::abs(body.GetAngularVelocity()) * reach) * dt;
}

// The fixtures' boxes of `body`, swept over `travel` in every direction.
b2AABB SweptBox(const b2Body& body, float travel) {
    b2AABB box;
    box.lowerBound = {b2_maxFloat, b2_maxFloat};
    box.upperBound = {-b2_maxFloat, -b2_maxFloat};
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) box.Combine(f->GetAABB(0));
    box.lowerBound -= b2Vec2(travel, travel);
    box.upperBound += b2Vec2(travel, travel);
    return box;
}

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
    const bool continuous = NeedsContinuous();
    b2world_->SetContinuousPhysics(continuous);
    continuousSteps_ += continuous ? 1 : 0;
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

// Box2D's continuous collision (every dynamic body against everything static or kinematic it
// touches, found again each step) is most of a step's cost when a tank of liquid rests against
// its walls, yet only a body that travels further in the step than its smallest half-extent
// can pass through anything. So it runs only in the steps where a fast body is near something
// it could pass through: a dynamic body (with this step's gravity) travelling more than
// kContinuousShare of its half-extent near a static or kinematic shape, or a kinematic one (a
// pin, a swept wall) near a dynamic shape smaller than its travel. Other steps are exactly
// Box2D's discrete step.
bool PhysicsWorld::NeedsContinuous() const {
    struct Near : b2QueryCallback {
        const b2Body* body = nullptr;
        float travel = 0;
        bool found = false;
        bool ReportFixture(b2Fixture* other) override {
            const b2Body* b = other->GetBody();
            if (b == body || other->IsSensor() || !b->IsEnabled()) return true;
            const bool moverDynamic = body->GetType() == b2_dynamicBody;
            if (moverDynamic
                    ? b->GetType() != b2_dynamicBody
                    : b->GetType() == b2_dynamicBody && travel > SmallestHalfExtent(*other)) {
                found = true;
                return false;
            }
            return true;
        }
    };
    const float dt = GameClock::kFixedDeltaTime;
    const b2Vec2 gravity = b2world_->GetGravity();
    for (const b2Body* body = b2world_->GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled() || !body->IsAwake() || body->GetType() == b2_staticBody) continue;
        const bool dynamic = body->GetType() == b2_dynamicBody;
        b2Vec2 velocity = body->GetLinearVelocity();
        if (dynamic) velocity += dt * body->GetGravityScale() * gravity;
        const float travel = TravelPerStep(*body, velocity);
        if (travel <= 0) continue;
        if (dynamic) {
            float smallest = b2_maxFloat;
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                if (!f->IsSensor()) smallest = std::min(smallest, SmallestHalfExtent(*f));
            if (travel <= kContinuousShare * smallest) continue;
        }
        Near query;
        query.body = body;
        query.travel = travel;
        b2world_->QueryAABB(&query, SweptBox(*body, travel));
        if (query.found) return true;
    }
    return false;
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
