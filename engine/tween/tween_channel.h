#pragma once
// Internal: the property a value tween drives. Transform properties go straight to the target's
// transform (no allocation, no indirection on the hot path); anything else goes through a
// getter/setter pair bound to an owner object. Either way the object is checked on every
// access, so a tween never writes to a destroyed object.

#include <cstdint>
#include <functional>

#include "engine/core/handle.h"
#include "engine/tween/tween_types.h"

namespace engine {
class Object;
}

namespace engine::tween_detail {

enum class ChannelKind : uint8_t {
    LocalPosition,    // Vec3
    LocalPositionXY,  // Vec2, z untouched
    LocalPositionX,
    LocalPositionY,
    Position,  // world, Vec3
    PositionXY,
    PositionX,
    PositionY,
    LocalScale,  // Vec2
    LocalScaleX,
    LocalScaleY,
    LocalRotation,  // degrees, never wrapped
    Rotation,       // world degrees
    Custom,
};

class Channel {
  public:
    using Reader = std::function<Values()>;
    using Writer = std::function<void(const Values&)>;

    Channel(ChannelKind kind, Handle<Object> object) : kind_(kind), object_(std::move(object)) {}
    Channel(int dims, Handle<Object> owner, Reader read, Writer write)
        : kind_(ChannelKind::Custom),
          customDims_(dims),
          object_(std::move(owner)),
          read_(std::move(read)),
          write_(std::move(write)) {}

    int Dims() const;
    // The target (or owner) while it lives and is not queued for destruction, else null.
    Object* Alive() const;
    const Handle<Object>& Target() const { return object_; }

    // Both return false (doing nothing) once the object is gone.
    bool Read(Values& out) const;
    bool Write(const Values& v) const;

  private:
    ChannelKind kind_;
    int customDims_ = 0;
    Handle<Object> object_;
    Reader read_;
    Writer write_;
};

}  // namespace engine::tween_detail
