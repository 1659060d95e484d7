#pragma once
// Position, rotation about z and scale of an object, local to its parent.
//
// World values are computed through the parent chain on demand (hierarchies in this game are
// shallow). Every change bumps a version number so that systems which mirror transforms
// (physics) can tell the object was moved by code.

#include <cstdint>

#include "engine/math/vec.h"

namespace engine {

class Object;

// Rotation about z as the quaternion (0, 0, z, w).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    static Quat FromZDegrees(float degrees);
    float ZDegrees() const;
};

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalPosition(Vec2 p) { SetLocalPosition(Vec3{p, localPosition_.z}); }

    // Degrees counter-clockwise; any value is kept as given (tweens rotate past 360).
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Quat LocalRotationQuat() const { return Quat::FromZDegrees(localRotation_); }
    void SetLocalRotationQuat(Quat q) { SetLocalRotation(q.ZDegrees()); }

    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 s);

    Vec3 Position() const;  // world
    void SetPosition(Vec3 p);
    void SetPosition(Vec2 p) { SetPosition(Vec3{p, Position().z}); }
    float Rotation() const;  // world, degrees
    void SetRotation(float degrees);
    Quat RotationQuat() const { return Quat::FromZDegrees(Rotation()); }
    Vec2 LossyScale() const;

    // Maps a point from this object's local space to world space and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Changes whenever this transform, any ancestor's, or the parent itself changes: a stamp
    // from the world's scene stamp (World::SceneStamp), maxed over the parent chain.
    uint64_t Version() const;
    void MarkChanged();

    Object& GetObject() const { return owner_; }

  private:
    Object& owner_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    uint64_t version_ = 0;
};

}  // namespace engine
