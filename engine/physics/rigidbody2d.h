#pragma once
// A 2D rigid body on an object. The colliders on the object and on its children (a compound)
// become the body's shapes; the PhysicsWorld steps the body and, after each fixed step, writes
// its world position and rotation back to the object's transform.
//
// Moving the transform by code (or moving a parent: a rider parented to a carrying platform)
// teleports the body there at the next step and keeps its velocity. MovePosition instead moves
// the body during the next step, so it pushes and is stopped by what it meets.
//
// Values can be set before the body exists; they apply when the PhysicsWorld builds it. A
// Rigidbody2D added to a World that has no PhysicsWorld stays inert until one is created.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };
enum class ForceMode2D : uint8_t { Force, Impulse };

class Rigidbody2D : public Component {
  public:
    RigidbodyType2D BodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    // An unsimulated body has no contacts and does not move; its colliders are out of queries.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise. Always 0 while the rotation is frozen.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float Speed() const { return Velocity().Length(); }

    // Force is applied over the next step; an impulse changes the velocity at once.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // World position of the body (its object's position until the body exists).
    Vec2 Position() const;
    // Moves the body to `position` during the next fixed step. A kinematic body keeps its own
    // velocity afterwards; a dynamic body keeps the velocity that the move gave it.
    void MovePosition(Vec2 position);

    // World rotation in degrees. Setting it turns the body and the transform at once.
    float Rotation() const;
    void SetRotation(float degrees);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);

    // Sum of the attached colliders' density times area (0 for kinematic and static bodies).
    float Mass() const;

    // The colliders whose shapes this body carries (live ones).
    const std::vector<Collider2D*>& AttachedColliders() const { return colliders_; }

    void OnAttached() override;
    void OnDetached() override;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    bool dirty_ = false;  // a structural change waits for the world to be unlocked
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    // Kept until the body exists.
    Vec2 velocity_;
    float angularVelocity_ = 0;  // radians per second
    Vec2 pendingForce_;
    Vec2 pendingImpulse_;
    std::optional<Vec2> movePosition_;
    std::optional<Vec2> restoreVelocity_;  // a kinematic body's own velocity during MovePosition
    uint64_t syncedVersion_ = 0;           // transform version last mirrored into the body
    int depth_ = 0;                        // parents above the object, for write-back order
};

}  // namespace engine
