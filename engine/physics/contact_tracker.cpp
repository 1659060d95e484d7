/*
 * Tracks which colliders touch and tells their behaviours about it. Box2D's begin and end
 * callbacks, together with an overlap test of its own for triggers between non-dynamic bodies, add
 * and remove pairs and queue Enter and Exit events; Dispatch later delivers those events and then
 * a Stay for each older pair that has a listener. pairs_ is a dense array, index_ maps a pair's
 * key to its place there, and staticPairs_ lists the keys that the overlap test looks after. While
 * holding_ is set, ended pairs wait in held_, where Resume can pick them up without an Exit and
 * Enter.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

constexpr size_t kAhead = 8;  // pairs

// `stay` is tested first because Dispatch passes the Enter kind along with it.
const char* CallbackName(bool trigger, bool enter, bool stay) {
    if (trigger) return stay ? "OnTriggerStay2D" : enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
    return stay ? "OnCollisionStay2D" : enter ? "OnCollisionEnter2D" : "OnCollisionExit2D";
}

}  // namespace

// The object of the body a collider sits below, when that is not its own object.
Object* ContactTracker::BodyObjectOf(const Collider2D& c) {
    // Returning null for a collider on the body's own object keeps that object's behaviours from
    // being listed, and called, twice.
    if (c.attached_ && &c.attached_->GetObject() != &c.GetObject())
        return &c.attached_->GetObject();
    return nullptr;
}

// Rebuilds the list of behaviours that hear a collider's contacts when its object, or its
// body's object, gained components, or the collider moved to another body.
void ContactTracker::RefreshReceivers(Collider2D& c, Object* bodyObject) {
    Object& own = c.GetObject();
    size_t ownCount = own.Components().size();
    size_t bodyCount = bodyObject ? bodyObject->Components().size() : 0;
    // The remembered counts start at SIZE_MAX, so the first call always fills the list. This runs
    // for both sides of pairs on every Dispatch, hence the cheap comparison instead of a rebuild.
    if (ownCount == c.seenOwnComponents_ && bodyCount == c.seenBodyComponents_ &&
        bodyObject == c.seenBodyObject_) [[likely]]
        return;
    c.seenOwnComponents_ = ownCount;
    c.seenBodyComponents_ = bodyCount;
    c.seenBodyObject_ = bodyObject;
    c.receivers_.clear();
    // The collider's own object is listed first, so its behaviours hear a contact before those of
    // the body's object.
    for (const auto& comp : own.Components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) c.receivers_.push_back(b);
    if (bodyObject)
        for (const auto& comp : bodyObject->Components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) c.receivers_.push_back(b);
}

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = physics_.ColliderOf(a);
    Collider2D* cb = physics_.ColliderOf(b);
    if (!ca || !cb) return false;
    return physics_.layers_.ShouldCollide(ca->GetObject().Layer(), cb->GetObject().Layer());
}

// Fixture a becomes side 0 and b side 1, and the info of each side describes the other one. The
// slot's generation is stored so that later code can tell whether the slot still holds the same
// collider. On false, `out` may be half filled and must be dropped.
bool ContactTracker::MakePair(b2Fixture* a, b2Fixture* b, b2Contact* contact, Pair& out) const {
    b2Fixture* fixtures[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        uint32_t slot = PhysicsWorld::SlotOf(fixtures[i]);
        const PhysicsWorld::Slot& s = physics_.slots_[slot];
        if (!s.collider) return false;
        out.slot[i] = slot;
        out.generation[i] = s.generation;
        out.collider[i] = s.collider;
    }
    const PhysicsWorld::Slot& s0 = physics_.slots_[out.slot[0]];
    const PhysicsWorld::Slot& s1 = physics_.slots_[out.slot[1]];
    out.contact = contact;
    out.trigger = a->IsSensor() || b->IsSensor();
    if (out.trigger) {
        out.info = std::array<TriggerInfo, 2>{TriggerInfo{s1.object, s1.handle, s0.handle},
                                              TriggerInfo{s0.object, s0.handle, s1.handle}};
    } else {
        std::array<CollisionInfo, 2> sides;
        sides[0].other = s1.object;
        sides[0].otherCollider = s1.handle;
        sides[0].ownCollider = s0.handle;
        sides[1].other = s0.object;
        sides[1].otherCollider = s0.handle;
        sides[1].ownCollider = s1.handle;
        out.info = std::move(sides);
        // Pairs from the overlap test have no contact and therefore no manifold to read.
        if (contact) FillCollision(out, contact);
    }
    return true;
}

// Refreshes the point, normal and velocities from the live contact, so it must run before the
// contact is dropped. Fixture A need not be side 0: a resumed pair keeps its old sides while its
// new contact may order the fixtures the other way.
void ContactTracker::FillCollision(Pair& pair, b2Contact* contact) const {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int count = contact->GetManifold()->pointCount;
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    // With no manifold points the world points are not filled in, so body A's position stands in.
    // With two points the middle is used.
    b2Vec2 point = count > 0 ? wm.points[0] : bodyA->GetPosition();
    if (count > 1) point = 0.5f * (wm.points[0] + wm.points[1]);
    // Velocity of B as seen from A, including spin at the contact point. If A rests and B falls at
    // (0, -5), A's side gets (0, -5) and B's side (0, 5).
    b2Vec2 rel = bodyB->GetLinearVelocityFromWorldPoint(point) -
                 bodyA->GetLinearVelocityFromWorldPoint(point);
    // Side 0 is whichever slot fixture A holds.
    int sideA = PhysicsWorld::SlotOf(contact->GetFixtureA()) == pair.slot[0] ? 0 : 1;
    CollisionInfo& a = pair.Collision(sideA);
    CollisionInfo& b = pair.Collision(1 - sideA);
    a.point = b.point = {point.x, point.y};
    // Box2D's normal points from A to B, so after the negation each side's normal points towards
    // the other collider.
    a.normal = {wm.normal.x, wm.normal.y};
    b.normal = -a.normal;
    a.relativeVelocity = {rel.x, rel.y};
    b.relativeVelocity = -a.relativeVelocity;
}

// The pointer goes stale with the next Insert or Remove, as either may move the elements of
// pairs_.
ContactTracker::Pair* ContactTracker::Find(uint64_t key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &pairs_[it->second];
}

void ContactTracker::Insert(Pair pair) {
    // The index is taken before the push, when the size equals the place the new pair will get.
    index_.emplace(pair.key, static_cast<uint32_t>(pairs_.size()));
    pairs_.push_back(std::move(pair));
}

// Fills the gap with the last pair, so removal needs no shifting but pairs_ has no lasting order.
// Removing place 1 of 4 moves the pair at 3 to 1 and updates its index. The key must be present;
// End checks that first.
ContactTracker::Pair ContactTracker::Remove(uint64_t key) {
    auto it = index_.find(key);
    uint32_t at = it->second;
    index_.erase(it);
    Pair pair = std::move(pairs_[at]);
    if (at + 1 != pairs_.size()) {
        pairs_[at] = std::move(pairs_.back());
        index_[pairs_[at].key] = at;
    }
    pairs_.pop_back();
    return pair;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    uint64_t key = Key(PhysicsWorld::SlotOf(a), PhysicsWorld::SlotOf(b));
    // Tried first so that a pair held over a fixture rebuild continues without a new Enter.
    if (Resume(key, contact)) return;
    if (Pair* ours = Find(key)) {
        // A trigger pair found by our own overlap test that Box2D now reports itself.
        ours->contact = contact;
        // From now on Box2D's EndContact ends this pair, so the overlap test must stop looking
        // after it.
        std::erase(staticPairs_, key);
        return;
    }
    Pair pair;
    if (!MakePair(a, b, contact, pair)) return;
    pair.key = key;
    Begin(std::move(pair));
}

void ContactTracker::EndContact(b2Contact* contact) {
    uint64_t key = Key(PhysicsWorld::SlotOf(contact->GetFixtureA()),
                       PhysicsWorld::SlotOf(contact->GetFixtureB()));
    Pair* pair = Find(key);
    // The pair may have passed to the overlap test or to a newer contact; the end of an old
    // contact must not end it then.
    if (!pair || pair->contact != contact) return;
    End(key);
}

bool ContactTracker::Resume(uint64_t key, b2Contact* contact) {
    auto held = held_.find(key);
    if (held == held_.end()) return false;
    for (int i = 0; i < 2; ++i) {
        const PhysicsWorld::Slot& s = physics_.slots_[held->second.slot[i]];
        // The slot was emptied or reused. The old pair stays in held_, so FlushHeld still reports
        // its Exit, and the caller treats the newcomer as a new pair.
        if (!s.collider || s.generation != held->second.generation[i]) return false;  // a newcomer
    }
    // Re-made after a body type change: the contact simply goes on.
    Pair pair = std::move(held->second);
    held_.erase(held);
    pair.contact = contact;
    if (contact && !pair.trigger) FillCollision(pair, contact);
    // Without a contact Box2D will not report the end, so the overlap test has to take the pair
    // over.
    if (!contact) staticPairs_.push_back(key);
    Insert(std::move(pair));
    return true;
}

void ContactTracker::Begin(Pair pair) {
    if (index_.count(pair.key)) return;
    // Makes the next Dispatch skip the Stay for this pair, since it delivers the Enter. The event
    // holds its own copy, so later changes to the pair do not reach it.
    pair.fresh = true;
    events_.push_back({EventKind::Enter, pair});
    Insert(std::move(pair));
}

void ContactTracker::End(uint64_t key) {
    if (!index_.count(key)) return;
    Pair pair = Remove(key);
    if (!pair.contact) std::erase(staticPairs_, key);
    // The relative velocity as they part (the last Stay may have been skipped, unheard).
    if (pair.contact && !pair.trigger) FillCollision(pair, pair.contact);
    pair.contact = nullptr;
    // The Exit is put off: either Resume continues the pair or FlushHeld reports it as ended.
    if (holding_) {
        held_.emplace(key, std::move(pair));
        return;
    }
    pair.ClearPoints();
    events_.push_back({EventKind::Exit, std::move(pair)});
}

// Turns the pairs that nothing resumed into Exit events, so it belongs after the new contacts have
// had their chance to resume them.
void ContactTracker::FlushHeld() {
    for (auto& [key, pair] : held_) {
        if (!pair.contact) std::erase(staticPairs_, key);
        pair.ClearPoints();
        events_.push_back({EventKind::Exit, std::move(pair)});
    }
    held_.clear();
}

bool ContactTracker::IsTouching(uint32_t slotA, uint32_t slotB) const {
    return index_.count(Key(slotA, slotB)) > 0;
}

// ---------------------------------------------------------------- non-dynamic triggers

bool ContactTracker::Overlaps(b2Fixture* a, b2Fixture* b) const {
    // Child index 0 is enough because box and circle shapes have a single child.
    return b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(),
                         b->GetBody()->GetTransform());
}

namespace {
// Box2D makes no contacts unless one of the two bodies is dynamic, so triggers between such bodies
// need the separate test below.
bool NonDynamic(const b2Fixture* f) {
    const b2Body* body = f->GetBody();
    return body->IsEnabled() && body->GetType() != b2_dynamicBody;
}
}  // namespace

void ContactTracker::UpdateStaticTriggers(std::vector<uint32_t>& moved) {
    if (moved.empty()) return;
    // Sorting serves the binary search in isMoved, and dropping duplicates means each slot is
    // queried once. The caller's vector itself is changed.
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    auto isMoved = [&](uint32_t slot) {
        return std::binary_search(moved.begin(), moved.end(), slot);
    };
    auto fixtureOf = [&](uint32_t slot) -> b2Fixture* {
        Collider2D* c = slot < physics_.slots_.size() ? physics_.slots_[slot].collider : nullptr;
        return c ? c->fixture_ : nullptr;
    };

    // Pairs already overlapping: do they still?
    for (uint64_t key : std::vector<uint64_t>(staticPairs_)) {
        // A key packs one slot into the upper 32 bits and the other into the lower: 3 above 7
        // unpacks to a = 3 and b = 7.
        uint32_t a = static_cast<uint32_t>(key >> 32), b = static_cast<uint32_t>(key);
        if (!isMoved(a) && !isMoved(b)) continue;
        b2Fixture* fa = fixtureOf(a);
        b2Fixture* fb = fixtureOf(b);
        // All conditions are checked again, not just the overlap, as a moved collider may also
        // have lost its fixture, become dynamic, stopped being a trigger or changed layer.
        bool still = fa && fb && NonDynamic(fa) && NonDynamic(fb) &&
                     (fa->IsSensor() || fb->IsSensor()) && ShouldCollide(fa, fb) &&
                     Overlaps(fa, fb);
        if (!still) End(key);
    }

    // New pairs.
    struct Query : b2QueryCallback {
        ContactTracker* self;
        b2Fixture* fixture;
        bool ReportFixture(b2Fixture* other) override {
            // Returning true tells Box2D to go on with the query, so rejected fixtures do not cut
            // the search short.
            if (other->GetBody() == fixture->GetBody() || !NonDynamic(other)) return true;
            if (!fixture->IsSensor() && !other->IsSensor()) return true;
            uint64_t key = Key(PhysicsWorld::SlotOf(fixture), PhysicsWorld::SlotOf(other));
            // Covers pairs Box2D already reports, and pairs in which both colliders moved and
            // which are therefore found from each side.
            if (self->index_.count(key)) return true;
            if (!self->ShouldCollide(fixture, other) || !self->Overlaps(fixture, other))
                return true;
            // A pair Box2D ended when a body stopped being dynamic goes on as ours.
            if (self->Resume(key, nullptr)) return true;
            Pair pair;
            if (!self->MakePair(fixture, other, nullptr, pair)) return true;
            pair.key = key;
            self->Begin(std::move(pair));
            // Resume adds the key itself, so only a newly begun pair is added here.
            self->staticPairs_.push_back(key);
            return true;
        }
    };
    for (uint32_t slot : moved) {
        b2Fixture* f = fixtureOf(slot);
        if (!f || !NonDynamic(f)) continue;
        Query query;
        query.self = this;
        query.fixture = f;
        // The query compares bounding boxes only; ReportFixture then runs the exact shape test.
        physics_.b2world_->QueryAABB(&query, f->GetAABB(0));
    }
}

void ContactTracker::EndStaticTriggersOf(uint32_t slot) {
    // Iterates over a copy, because End erases keys from staticPairs_.
    for (uint64_t key : std::vector<uint64_t>(staticPairs_))
        if (static_cast<uint32_t>(key >> 32) == slot || static_cast<uint32_t>(key) == slot)
            End(key);
}

// ---------------------------------------------------------------- delivery

bool ContactTracker::Heard(const Pair& pair, int side) {
    Collider2D& c = *pair.collider[side];
    if (!c.physics_) return false;  // unregistered by a handler during this delivery
    // Brings the list up to date before it is tested, so a behaviour added since the last Dispatch
    // counts as a listener.
    RefreshReceivers(c, BodyObjectOf(c));
    return !c.receivers_.empty();
}

void ContactTracker::DeliverEvent(EventKind kind, const Pair& pair, int side) {
    // Goes through the slot and its generation instead of the stored pointer, since the collider
    // may have been unregistered after the event was queued.
    const PhysicsWorld::Slot& s = physics_.slots_[pair.slot[side]];
    if (s.generation != pair.generation[side] || !s.collider) return;
    Deliver(*s.collider, kind, false, pair, side);
}

void ContactTracker::Deliver(Collider2D& c, EventKind kind, bool stay, const Pair& pair, int side) {
    RefreshReceivers(c, BodyObjectOf(c));
    bool enter = kind == EventKind::Enter;
    for (size_t i = 0; i < c.receivers_.size(); ++i) {
        Behaviour* b = c.receivers_[i];
        // A behaviour that has not awoken or is inactive misses the event; it is not kept for
        // later.
        if (!b->HasAwoken() || !b->IsActiveAndEnabled()) continue;
        // Caught per behaviour, so one failing handler does not keep the others, or the remaining
        // pairs, from being served.
        try {
            if (pair.trigger) {
                const TriggerInfo& info = pair.Trigger(side);
                if (stay)
                    b->OnTriggerStay2D(info);
                else if (enter)
                    b->OnTriggerEnter2D(info);
                else
                    b->OnTriggerExit2D(info);
            } else {
                const CollisionInfo& info = pair.Collision(side);
                if (stay)
                    b->OnCollisionStay2D(info);
                else if (enter)
                    b->OnCollisionEnter2D(info);
                else
                    b->OnCollisionExit2D(info);
            }
        } catch (const std::exception& e) {
            log::Error("{} of {} on '{}' failed: {}", CallbackName(pair.trigger, enter, stay),
                       b->TypeName(), b->Name(), e.what());
        } catch (...) {
            log::Error("{} of {} on '{}' failed with a non-standard exception",
                       CallbackName(pair.trigger, enter, stay), b->TypeName(), b->Name());
        }
    }
}

void ContactTracker::Dispatch() {
    std::vector<Event> events;
    // Events queued by handlers go into the emptied list and wait for the next Dispatch, which
    // also keeps this loop's vector unchanged. All Enter and Exit events are delivered before the
    // first Stay.
    events.swap(events_);
    for (const Event& e : events)
        for (int side = 0; side < 2; ++side) DeliverEvent(e.kind, e.pair, side);
    // Nothing below can change pairs_: the world is locked while contacts are delivered.
    const size_t count = pairs_.size();
    for (size_t i = 0; i < count; ++i) {
        // The pass is bound by memory: fetch what the pairs a little ahead will read.
        if (i + kAhead < count) {
            const Pair& ahead = pairs_[i + kAhead];
            __builtin_prefetch(ahead.contact);
            __builtin_prefetch(ahead.collider[0]);
            __builtin_prefetch(ahead.collider[1]);
        }
        // Second stage at half the distance, 4 pairs ahead: reading the fixtures and objects needs
        // the contact and colliders requested 4 pairs earlier.
        if (i + kAhead / 2 < count) {
            const Pair& near = pairs_[i + kAhead / 2];
            if (near.contact) {
                __builtin_prefetch(near.contact->GetFixtureA());
                __builtin_prefetch(near.contact->GetFixtureB());
            }
            __builtin_prefetch(&near.collider[0]->GetObject());
            __builtin_prefetch(&near.collider[1]->GetObject());
        }
        Pair& pair = pairs_[i];
        if (pair.fresh) {
            // The Enter has just been delivered, so Stay calls begin with the next Dispatch if the
            // pair still touches.
            pair.fresh = false;
            continue;
        }
        // Walls, rocks and particles with no behaviour on either side cost no more.
        bool heard0 = Heard(pair, 0), heard1 = Heard(pair, 1);
        if (!heard0 && !heard1) continue;
        // Two sleeping (or static) bodies have not moved since the last fill.
        if (!pair.trigger && pair.contact &&
            (pair.contact->GetFixtureA()->GetBody()->IsAwake() ||
             pair.contact->GetFixtureB()->GetBody()->IsAwake()))
            FillCollision(pair, pair.contact);
        // physics_ is checked again for each side because the handler on side 0 may have
        // unregistered the collider on side 1.
        for (int side = 0; side < 2; ++side)
            if ((side ? heard1 : heard0) && pair.collider[side]->physics_)
                Deliver(*pair.collider[side], EventKind::Enter, true, pair, side);
    }
}

}  // namespace engine
