#pragma once
// Colliders: the shapes of physics objects. A collider belongs to the nearest Rigidbody2D on
// its object or above it (several colliders under one body form a compound); without one it is
// a static shape that follows its transform whenever code moves it (pins, sliders, tweened
// pieces), pushing dynamic bodies out of its way as it goes.
//
// A trigger does not block: it only reports overlaps (OnTriggerEnter2D/Stay/Exit), also with
// other static or kinematic colliders. Solid colliders report OnCollisionEnter2D/Stay/Exit.
// Shapes follow the object's scale (a negative scale mirrors the offset).

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Behaviour;
class Object;
class PhysicsWorld;
class Rigidbody2D;

// Where a collider's object sits in its body's frame (identity for a collider on the body's
// own object or on a static collider's own body).
struct ShapeFrame {
    Vec2 center;      // the object's origin in the body's frame
    float angle = 0;  // the object's rotation relative to the body, radians
    Vec2 scale{1, 1};
};

class Collider2D : public Component {
  public:
    bool IsTrigger() const { return isTrigger_; }
    // Switching ends the collider's contacts; they begin again as the new kind.
    void SetIsTrigger(bool trigger);

    // A disabled collider has no contacts and is out of queries.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    float Density() const { return density_; }
    void SetDensity(float density);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // Local to the object, before its scale.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    // The body carrying this collider, or null for a static collider.
    Rigidbody2D* AttachedRigidbody() const { return attached_; }
    // Enabled, on an active object that is not being destroyed.
    bool IsLive() const;

    void OnAttached() override;
    void OnDetached() override;

  protected:
    using Frame = ShapeFrame;
    // Writes this collider's shape, placed by `frame`, into `shape` (of ShapeType()).
    virtual void FillShape(b2Shape& shape, const Frame& frame) const = 0;
    virtual int ShapeType() const = 0;  // b2Shape::Type
    // A size or offset changed: reshape in place (contacts go on).
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    // IsLive for a registered collider, whose own destruction unregisters it first.
    bool LiveWhileRegistered() const;

    PhysicsWorld* physics_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static colliders have a body of their own
    b2Fixture* fixture_ = nullptr;
    uint32_t slot_ = 0;  // index in the world's collider table
    bool isTrigger_ = false;
    bool enabled_ = true;
    bool dirty_ = false;
    bool rebuild_ = false;   // the fixture must be made again (kind or body changed)
    bool reshape_ = false;   // the shape must be updated in place
    bool sweeping_ = false;  // moving to a new pose during the current step
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    Vec2 offset_;
    Frame frame_;
    int layer_ = 0;               // layer the fixture was last filtered with
    uint64_t syncedVersion_ = 0;  // transform version last mirrored
    uint64_t fixtureStep_ = 0;    // the world's step count when the fixture was made
    Vec2 stepPosition_;           // own body pose at the end of the last step
    float stepAngle_ = 0;
    // Behaviours that receive this collider's contacts: on its object and on its body's.
    std::vector<Behaviour*> receivers_;
    size_t seenOwnComponents_ = SIZE_MAX;
    size_t seenBodyComponents_ = SIZE_MAX;
    const Object* seenBodyObject_ = nullptr;
};

class BoxCollider2D : public Collider2D {
  public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

  protected:
    void FillShape(b2Shape& shape, const Frame& frame) const override;
    int ShapeType() const override;

  private:
    Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
  public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void FillShape(b2Shape& shape, const Frame& frame) const override;
    int ShapeType() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
