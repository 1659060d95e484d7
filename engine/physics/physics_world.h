#pragma once
// The 2D physics of one World (Box2D underneath). Creating a PhysicsWorld adds it to the World
// as a system and registers it as the World's PhysicsWorld service; colliders and bodies find
// it there (those created before it are adopted). The World must outlive it.
//
// Each fixed step (GameClock::kFixedDeltaTime, after the behaviours' FixedUpdate):
//   1. bodies follow what code did since the last step: transforms moved by code teleport
//      their bodies (static colliders sweep there, pushing dynamic bodies), activation,
//      enabling and layers are mirrored, MovePosition targets become velocities
//   2. Box2D steps once (8 velocity, 3 position iterations), with its continuous collision on
//      only in a step where some body travels further than its smallest half-extent near
//      something it could pass through (the only way through a wall, however thin)
//   3. dynamic and kinematic bodies write their world pose back to their transforms
//   4. trigger overlaps between two non-dynamic colliders are found (Box2D has no such pairs)
//   5. contacts are delivered to the behaviours on both colliders' objects (and on the body's
//      object when a collider sits on a child of its body): every Enter and Exit in the order
//      they happened, then a Stay for every contact that began in an earlier step and goes on
//
// Contact callbacks run after the step, so handlers may destroy, move, retag, re-layer or
// deactivate anything. Contacts ended by disabling a collider, deactivating or destroying its
// object, or by a layer switch are delivered as Exit in the dispatch after the next step (an
// object already destroyed gets none; its partner does, with a dead `other` handle).
// Callbacks go to behaviours that are awake, enabled and on an active object.
//
// Locked world: while Box2D steps and while contacts are being delivered, changes that would
// create or destroy Box2D bodies or fixtures are queued and applied right after; queries made
// from a contact handler see the world as it was after the step.
//
// Queries see triggers, read every object's current layer and skip disabled colliders. A line
// starting inside a collider does not hit that collider.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/math/vec.h"
#include "engine/physics/layer_table.h"
#include "engine/physics/raycast_hit.h"

class b2Body;
class b2Fixture;
class b2Shape;
class b2World;
struct b2Transform;

namespace engine {

class Collider2D;
class ContactTracker;
class Object;
class Rigidbody2D;
class World;
struct ShapeFrame;

class PhysicsWorld : public System {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    LayerTable& Layers() { return layers_; }
    const LayerTable& Layers() const { return layers_; }
    // Shortcuts to the layer table.
    void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        layers_.IgnoreLayerCollision(a, b, ignore);
    }
    bool GetIgnoreLayerCollision(int a, int b) const {
        return layers_.GetIgnoreLayerCollision(a, b);
    }

    // --- queries (layerMask: bit n for layer n) ---
    // The first collider the segment meets, triggers included.
    std::optional<RaycastHit2D> Linecast(Vec2 from, Vec2 to,
                                         uint32_t layerMask = LayerTable::kAllLayers);
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                        uint32_t layerMask = LayerTable::kAllLayers);
    // Every collider the ray meets, nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                         uint32_t layerMask = LayerTable::kAllLayers);
    std::vector<RaycastHit2D> LinecastAll(Vec2 from, Vec2 to,
                                          uint32_t layerMask = LayerTable::kAllLayers);
    std::vector<Collider2D*> OverlapPoint(Vec2 point, uint32_t layerMask = LayerTable::kAllLayers);
    // `angle` in degrees counter-clockwise.
    std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size, float angle,
                                        uint32_t layerMask = LayerTable::kAllLayers);
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius,
                                           uint32_t layerMask = LayerTable::kAllLayers);
    // Colliders overlapping `collider` (itself excluded); empty when it is not live.
    std::vector<Collider2D*> OverlapCollider(const Collider2D& collider,
                                             uint32_t layerMask = LayerTable::kAllLayers);
    // The point of `collider`'s shape nearest to `point` and its distance (0, with the point
    // itself, when the point lies inside); none when the collider is not live in this world.
    std::optional<ClosestPoint2D> ClosestPoint(const Collider2D& collider, Vec2 point);
    // True while the two have a contact (solid or trigger) as of the last step.
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

    // True while Box2D steps or contacts are being delivered (see the top of this file).
    bool IsLocked() const;

    // Counts for tests and diagnostics.
    size_t BodyCount() const;
    size_t ContactCount() const;
    // Fixed steps taken, and how many of them ran Box2D's continuous collision.
    uint64_t StepCount() const { return stepCount_; }
    uint64_t ContinuousStepCount() const { return continuousSteps_; }

    void FixedStep(World& world) override;

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class ContactTracker;

    struct Slot {
        Collider2D* collider = nullptr;
        uint32_t generation = 0;
        Handle<Component> handle;
        Handle<Object> object;
    };

    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void MarkDirty(Rigidbody2D& body);
    void MarkDirty(Collider2D& collider);
    // Applied by the next ApplyDirty, also when unlocked.
    void Queue(Collider2D& collider);
    void Adopt();

    // Mirrors code's changes into Box2D. `forStep` also turns moves into sweeps and velocities.
    void Sync(bool forStep);
    void SyncBody(Rigidbody2D& body, bool forStep);
    void SyncCollider(Collider2D& collider, bool forStep);
    void ApplyDirty();
    void ApplyBody(Rigidbody2D& body);
    void ApplyCollider(Collider2D& collider);
    void CreateBody(Rigidbody2D& body);
    void DestroyBody(Rigidbody2D& body);
    void CreateFixture(Collider2D& collider);
    void DestroyFixture(Collider2D& collider);
    void Reshape(Collider2D& collider);
    void MoveStaticCollider(Collider2D& collider, bool forStep);
    // True when this step needs Box2D's continuous collision (physics_step.cpp).
    bool NeedsContinuous() const;
    void AfterStep();
    void WriteBack();
    ShapeFrame ComputeFrame(const Collider2D& collider) const;
    void MarkMoved(const b2Fixture* fixture) { moved_.push_back(SlotOf(fixture)); }
    void WakeBodiesUnderMovedColliders();
    static uint32_t SlotOf(const b2Fixture* fixture);
    // The registered collider of a fixture, or null.
    Collider2D* ColliderOf(const b2Fixture* fixture) const;
    Rigidbody2D* FindBodyFor(Collider2D& collider) const;

    // Shared by the queries.
    Collider2D* LiveColliderOf(const b2Fixture* fixture, uint32_t layerMask) const;
    std::vector<RaycastHit2D> Cast(Vec2 from, Vec2 to, uint32_t layerMask, bool all);
    std::vector<Collider2D*> Overlap(const b2Shape& shape, const b2Transform& xf,
                                     uint32_t layerMask, const Collider2D* exclude);

    World& world_;
    std::unique_ptr<b2World> b2world_;
    std::unique_ptr<ContactTracker> contacts_;
    LayerTable layers_;
    uint64_t seenLayerVersion_ = 0;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Rigidbody2D*> dirtyBodies_;
    std::vector<Collider2D*> dirtyColliders_;
    std::vector<b2Body*> deadBodies_;  // released while locked, destroyed after
    std::vector<std::pair<b2Fixture*, uint32_t>> deadFixtures_;  // fixture, slot
    std::vector<uint32_t> deadTriggerSlots_;                     // their bodies went while locked
    std::vector<Collider2D*> sweeping_;
    std::vector<uint32_t>
        moved_;  // slots of non-dynamic colliders moved or made since the last step
    std::vector<Rigidbody2D*> writeOrder_;
    uint64_t stepCount_ = 0;  // Box2D steps taken
    uint64_t continuousSteps_ = 0;
    double lastStepTime_ = -1;
    bool stepping_ = false;
    bool dispatching_ = false;
};

}  // namespace engine
