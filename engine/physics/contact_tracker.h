#pragma once
// Inside the physics world: keeps the set of touching collider pairs as Box2D reports them,
// buffers their begin and end events during the step, finds trigger overlaps between two
// non-dynamic colliders (which Box2D never pairs), and delivers everything to behaviours after
// the step. Also the layer filter Box2D asks before pairing two fixtures.
//
// Pairs are keyed by the colliders' slots in the world's collider table; events carry slot
// generations so an event for a collider that has gone is dropped, never sent to a newcomer
// in the same slot.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/events.h"

namespace engine {

class Collider2D;
class Object;
class PhysicsWorld;

class ContactTracker : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactTracker(PhysicsWorld& physics) : physics_(physics) {}

    // b2ContactFilter: the layer switch of the two colliders' objects.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2ContactListener: only record; nothing reaches behaviours from inside the step.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Ends that happen between these calls are held back: a pair that begins again before
    // FlushHeld() goes on without Exit or Enter (used when a body changes type, which makes
    // Box2D drop and re-make its contacts).
    void HoldEnds(bool hold) { holding_ = hold; }
    void FlushHeld();

    // Trigger overlaps among non-dynamic colliders. `moved` lists the slots of colliders whose
    // bodies moved or appeared since the last step; only pairs involving them are tested again.
    void UpdateStaticTriggers(std::vector<uint32_t>& moved);
    // Ends the self-detected pairs of a collider that goes away or stops being non-dynamic.
    void EndStaticTriggersOf(uint32_t slot);

    void Dispatch();

    bool IsTouching(uint32_t slotA, uint32_t slotB) const;
    size_t PairCount() const { return pairs_.size(); }

  private:
    struct Pair {
        uint64_t key = 0;
        uint32_t slot[2];
        uint32_t generation[2];
        // While the pair is touching both are registered (their pairs end when they go), so
        // the Stay pass reads them directly; events check the slots, as they outlive them.
        Collider2D* collider[2];
        b2Contact* contact = nullptr;  // null for self-detected trigger pairs
        bool trigger = false;
        bool fresh = true;  // began since the last dispatch: no Stay yet
        // As seen from side 0 and side 1: collision infos of a solid pair, trigger infos else.
        std::variant<std::array<CollisionInfo, 2>, std::array<TriggerInfo, 2>> info;
        CollisionInfo& Collision(int side) { return std::get<0>(info)[side]; }
        const CollisionInfo& Collision(int side) const { return std::get<0>(info)[side]; }
        const TriggerInfo& Trigger(int side) const { return std::get<1>(info)[side]; }
        void ClearPoints() {
            if (auto* c = std::get_if<0>(&info))
                for (CollisionInfo& side : *c) side.point = side.normal = {};
        }
    };
    enum class EventKind : uint8_t { Enter, Exit };
    struct Event {
        EventKind kind;
        Pair pair;
    };

    static uint64_t Key(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }
    bool MakePair(b2Fixture* a, b2Fixture* b, b2Contact* contact, Pair& out) const;
    void FillCollision(Pair& pair, b2Contact* contact) const;
    // Takes a held pair back (Box2D's `contact`, or null for one we track); false if none.
    bool Resume(uint64_t key, b2Contact* contact);
    void Begin(Pair pair);
    void End(uint64_t key);
    // True when the collider on `side` of a touching pair is still registered and has
    // behaviours to hear it.
    static bool Heard(const Pair& pair, int side);
    // An Enter or Exit event, to the collider on `side` if it is still there.
    void DeliverEvent(EventKind kind, const Pair& pair, int side);
    static void Deliver(Collider2D& c, EventKind kind, bool stay, const Pair& pair, int side);
    static Object* BodyObjectOf(const Collider2D& c);
    bool Overlaps(b2Fixture* a, b2Fixture* b) const;
    static void RefreshReceivers(Collider2D& c, Object* bodyObject);

    Pair* Find(uint64_t key);
    void Insert(Pair pair);
    Pair Remove(uint64_t key);  // the pair must exist

    PhysicsWorld& physics_;
    // Touching pairs, dense so that the Stay pass over them every step runs through memory in
    // order; `index_` finds them by key.
    std::vector<Pair> pairs_;
    std::unordered_map<uint64_t, uint32_t> index_;
    std::unordered_map<uint64_t, Pair> held_;
    std::vector<uint64_t> staticPairs_;  // keys of self-detected pairs
    std::vector<Event> events_;
    bool holding_ = false;
};

}  // namespace engine
