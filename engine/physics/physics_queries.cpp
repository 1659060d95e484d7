// Line casts, overlap queries and IsTouching.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The filter shared by the ray and overlap callbacks: null tells them to skip the fixture. The
// layer is read from the object now, not from the copy taken when the fixture was made.
Collider2D* PhysicsWorld::LiveColliderOf(const b2Fixture* fixture, uint32_t layerMask) const {
    Collider2D* c = ColliderOf(fixture);
    if (!c || !c->LiveWhileRegistered()) return nullptr;
    if (!LayerTable::InMask(c->GetObject().Layer(), layerMask)) return nullptr;
    return c;
}

// Walks Box2D's tree once for both kinds of cast: with `all` it gathers every hit, otherwise
// `hits` ends with at most the nearest one. A collider that already contains `from` is not
// reported, since Box2D casts against circles and polygons find only the entry point.
std::vector<RaycastHit2D> PhysicsWorld::Cast(Vec2 from, Vec2 to, uint32_t layerMask, bool all) {
    std::vector<RaycastHit2D> hits;
    Vec2 d = to - from;
    float length = d.Length();
    // Box2D asserts on a ray without length, so this has to come before the cast.
    if (length <= 0) return hits;
    // Transforms may have changed since the last step; the fixtures must follow them before Box2D
    // is asked. False means no step is coming, so static colliders jump to their place instead of
    // starting a sweep.
    Sync(false);
    struct Callback : b2RayCastCallback {
        const PhysicsWorld* self;
        uint32_t mask;
        bool all;
        Vec2 from;
        float length;
        std::vector<RaycastHit2D>* hits;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = self->LiveColliderOf(fixture, mask);
            if (!c) return -1;  // ignore and go on
            // On a cast from (0, 0) to (10, 0) that meets a collider at x = 4, fraction is 0.4 and
            // the distance 0.4 * 10 = 4.
            RaycastHit2D hit{c,
                             c->GetObject().GetHandle(),
                             {point.x, point.y},
                             {normal.x, normal.y},
                             fraction * length,
                             fraction};
            if (all) {
                hits->push_back(std::move(hit));
                // Keeps the ray at full length, so farther fixtures are still reported.
                return 1;
            }
            // The ray was clipped at the previous hit, so a later report replaces it without
            // comparing fractions.
            if (hits->empty())
                hits->push_back(std::move(hit));
            else
                (*hits)[0] = std::move(hit);
            return fraction;  // clip the ray: only nearer hits follow
        }
    } callback;
    callback.self = this;
    callback.mask = layerMask;
    callback.all = all;
    callback.from = from;
    callback.length = length;
    callback.hits = &hits;
    b2world_->RayCast(&callback, {from.x, from.y}, {to.x, to.y});
    // Fixtures are reported in tree order, not by distance; callers of the `all` form get them
    // nearest first.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    return hits;
}

std::optional<RaycastHit2D> PhysicsWorld::Linecast(Vec2 from, Vec2 to, uint32_t layerMask) {
    auto hits = Cast(from, to, layerMask, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vec2 from, Vec2 to, uint32_t layerMask) {
    return Cast(from, to, layerMask, true);
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                  uint32_t layerMask) {
    Vec2 dir = direction.Normalized();
    // Only the direction's heading counts: (3, 4) with distance 10 ends at origin + (6, 8). A zero
    // direction gives no ray and therefore no hit.
    if (dir == Vec2{} || distance <= 0) return std::nullopt;
    return Linecast(origin, origin + dir * distance, layerMask);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   uint32_t layerMask) {
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || distance <= 0) return {};
    return Cast(origin, origin + dir * distance, layerMask, true);
}

// Works in two stages: the tree yields fixtures whose boxes meet the shape's box, then an exact
// test keeps those that really overlap. Results come in tree order. `exclude` may be null; it
// keeps a collider from finding itself.
std::vector<Collider2D*> PhysicsWorld::Overlap(const b2Shape& shape, const b2Transform& xf,
                                               uint32_t layerMask, const Collider2D* exclude) {
    std::vector<Collider2D*> out;
    Sync(false);
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    struct Callback : b2QueryCallback {
        const PhysicsWorld* self;
        const b2Shape* shape;
        b2Transform xf;
        uint32_t mask;
        const Collider2D* exclude;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = self->LiveColliderOf(fixture, mask);
            // Returning true continues the query; false would end it at the first skipped fixture.
            if (!c || c == exclude) return true;
            // Each shape is tested under its own transform. Child 0 is the whole shape, as circles
            // and polygons have a single child.
            if (b2TestOverlap(shape, 0, fixture->GetShape(), 0, xf,
                              fixture->GetBody()->GetTransform()))
                out->push_back(c);
            return true;
        }
    } callback;
    callback.self = this;
    callback.shape = &shape;
    callback.xf = xf;
    callback.mask = layerMask;
    callback.exclude = exclude;
    callback.out = &out;
    b2world_->QueryAABB(&callback, box);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    Sync(false);
    b2Vec2 p{point.x, point.y};
    struct Callback : b2QueryCallback {
        const PhysicsWorld* self;
        b2Vec2 p;
        uint32_t mask;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = self->LiveColliderOf(fixture, mask);
            if (c && fixture->TestPoint(p)) out->push_back(c);
            return true;
        }
    } callback;
    callback.self = this;
    callback.p = p;
    callback.mask = layerMask;
    callback.out = &out;
    b2AABB box;
    // This box only gathers candidates. TestPoint decides on the exact point, so the 1e-4 margin
    // adds no false hits.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    b2world_->QueryAABB(&callback, box);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle,
                                                  uint32_t layerMask) {
    if (size.x <= 0 || size.y <= 0) return {};
    b2PolygonShape box;
    // SetAsBox takes half extents: a size of 4 by 2 becomes 2 and 1. The box is built around the
    // origin, and xf turns it by `angle` degrees and moves it to `center`.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    b2Transform xf({center.x, center.y}, b2Rot(angle * kDegToRad));
    return Overlap(box, xf, layerMask, nullptr);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vec2 center, float radius,
                                                     uint32_t layerMask) {
    if (radius <= 0) return {};
    b2CircleShape circle;
    // The circle's own centre stays at its default of zero, so xf alone places it.
    circle.m_radius = radius;
    b2Transform xf({center.x, center.y}, b2Rot(0));
    return Overlap(circle, xf, layerMask, nullptr);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCollider(const Collider2D& collider,
                                                       uint32_t layerMask) {
    // Must run before fixture_ is read, because syncing can create, rebuild or destroy the
    // fixture.
    Sync(false);
    if (collider.physics_ != this || !collider.fixture_ || !collider.IsLive()) return {};
    const b2Fixture& f = *collider.fixture_;
    // The fixture's shape is already in its body's frame, so the body's transform places it. Other
    // colliders on the same body can still be reported; only this one is left out.
    return Overlap(*f.GetShape(), f.GetBody()->GetTransform(), layerMask, &collider);
}

std::optional<ClosestPoint2D> PhysicsWorld::ClosestPoint(const Collider2D& collider, Vec2 point) {
    Sync(false);
    if (collider.physics_ != this || !collider.fixture_ || !collider.IsLive()) return std::nullopt;
    const b2Fixture& f = *collider.fixture_;
    const b2Vec2 p{point.x, point.y};
    // A point inside is its own closest point. The distance routine below is only needed for
    // points outside.
    if (f.TestPoint(p)) return ClosestPoint2D{point, 0};
    b2DistanceInput in;
    in.proxyA.Set(f.GetShape(), 0);
    // A single vertex with radius 0 stands for the point. It is already in world coordinates,
    // hence the identity transform for B.
    in.proxyB.Set(&p, 1, 0);
    in.transformA = f.GetBody()->GetTransform();
    in.transformB.SetIdentity();
    // For a circle of radius 1 at the origin and the point (3, 0), this gives (1, 0) at distance 2
    // rather than (0, 0) at distance 3.
    in.useRadii = true;  // a circle's core is its centre
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess; a count of 0 tells it there is none.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return ClosestPoint2D{{out.pointA.x, out.pointA.y}, out.distance};
}

// Looks up the pairs recorded by the contact tracker and does not sync, so a collider moved by
// code since the last step still answers with its old contacts. Slots index one world's collider
// table, so both colliders must belong to this world before their slots are compared.
bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (a.physics_ != this || b.physics_ != this || !a.IsLive() || !b.IsLive()) return false;
    return contacts_->IsTouching(a.slot_, b.slot_);
}

}  // namespace engine
