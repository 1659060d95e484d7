/*
 * Reads and writes one tweened property as a row of floats, whatever its real type. The kind picks
 * the transform accessor, or the stored getter and setter for Custom, and Dims tells the caller
 * how many of the floats count. Read and Write both go through Alive first and keep no copy of the
 * value, so changes made by other code between two calls are seen.
 */
#include "engine/tween/tween_channel.h"

#include "engine/core/object.h"

namespace engine::tween_detail {

// Kinds without a case here count as one number, so a new kind with two or three components needs
// its own case, or ValueNode would animate just the first.
int Channel::Dims() const {
    switch (kind_) {
        case ChannelKind::LocalPosition:
        case ChannelKind::Position:
            return 3;
        case ChannelKind::LocalPositionXY:
        case ChannelKind::PositionXY:
        case ChannelKind::LocalScale:
            return 2;
        case ChannelKind::Custom:
            return customDims_;
        default:
            return 1;
    }
}

Object* Channel::Alive() const {
    Object* o = object_.Get();
    return o && !o->IsDestroyed() ? o : nullptr;
}

bool Channel::Read(Values& out) const {
    Object* o = Alive();
    if (!o) return false;
    const Transform& t = o->GetTransform();
    // Single-number kinds fill out[0] alone; clearing first gives the other slots a defined zero,
    // since ValueNode computes over all four.
    out = {0, 0, 0, 0};
    switch (kind_) {
        case ChannelKind::LocalPosition:
            out = ValueTraits<Vec3>::Pack(t.LocalPosition());
            break;
        case ChannelKind::LocalPositionXY:
            out = ValueTraits<Vec2>::Pack(t.LocalPosition().xy());
            break;
        case ChannelKind::LocalPositionX:
            out[0] = t.LocalPosition().x;
            break;
        case ChannelKind::LocalPositionY:
            out[0] = t.LocalPosition().y;
            break;
        case ChannelKind::Position:
            out = ValueTraits<Vec3>::Pack(t.Position());
            break;
        case ChannelKind::PositionXY:
            out = ValueTraits<Vec2>::Pack(t.Position().xy());
            break;
        case ChannelKind::PositionX:
            out[0] = t.Position().x;
            break;
        case ChannelKind::PositionY:
            out[0] = t.Position().y;
            break;
        case ChannelKind::LocalScale:
            out = ValueTraits<Vec2>::Pack(t.LocalScale());
            break;
        case ChannelKind::LocalScaleX:
            out[0] = t.LocalScale().x;
            break;
        case ChannelKind::LocalScaleY:
            out[0] = t.LocalScale().y;
            break;
        case ChannelKind::LocalRotation:
            out[0] = t.LocalRotation();
            break;
        case ChannelKind::Rotation:
            out[0] = t.Rotation();
            break;
        case ChannelKind::Custom:
            // The getter runs after the owner check above, so it is not called once the owner is
            // gone.
            out = read_();
            break;
    }
    return true;
}

bool Channel::Write(const Values& v) const {
    Object* o = Alive();
    if (!o) return false;
    Transform& t = o->GetTransform();
    switch (kind_) {
        case ChannelKind::LocalPosition:
            t.SetLocalPosition(Vec3{v[0], v[1], v[2]});
            break;
        case ChannelKind::LocalPositionXY:
            t.SetLocalPosition(Vec2{v[0], v[1]});
            break;
        case ChannelKind::LocalPositionX: {
            // The position is read back at write time instead of being remembered, so a tween on x
            // and another on y can run together: each replaces its own component and keeps the
            // other's latest value.
            Vec3 p = t.LocalPosition();
            p.x = v[0];
            t.SetLocalPosition(p);
            break;
        }
        case ChannelKind::LocalPositionY: {
            Vec3 p = t.LocalPosition();
            p.y = v[0];
            t.SetLocalPosition(p);
            break;
        }
        case ChannelKind::Position:
            t.SetPosition(Vec3{v[0], v[1], v[2]});
            break;
        case ChannelKind::PositionXY:
            t.SetPosition(Vec2{v[0], v[1]});
            break;
        case ChannelKind::PositionX: {
            // Same merge in world space: the components kept are the world ones, to match the
            // world setter.
            Vec3 p = t.Position();
            p.x = v[0];
            t.SetPosition(p);
            break;
        }
        case ChannelKind::PositionY: {
            Vec3 p = t.Position();
            p.y = v[0];
            t.SetPosition(p);
            break;
        }
        case ChannelKind::LocalScale:
            t.SetLocalScale(Vec2{v[0], v[1]});
            break;
        case ChannelKind::LocalScaleX:
            // The setter takes both axes, so the current y is passed along unchanged.
            t.SetLocalScale(Vec2{v[0], t.LocalScale().y});
            break;
        case ChannelKind::LocalScaleY:
            t.SetLocalScale(Vec2{t.LocalScale().x, v[0]});
            break;
        case ChannelKind::LocalRotation:
            t.SetLocalRotation(v[0]);
            break;
        case ChannelKind::Rotation:
            t.SetRotation(v[0]);
            break;
        case ChannelKind::Custom:
            write_(v);
            break;
    }
    return true;
}

}  // namespace engine::tween_detail
