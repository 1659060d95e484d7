#pragma once
// Payloads of the callbacks that systems deliver to behaviours: contacts and pointer input.

#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace engine {

class Object;
class Component;

// A solid contact between two colliders, as seen from the receiving behaviour's side.
struct CollisionInfo {
    Handle<Object> other;
    Handle<Component> otherCollider;
    Handle<Component> ownCollider;
    Vec2 relativeVelocity;  // other's velocity minus own, at the time of the event
    Vec2 point;             // a contact point in world space (zero for an end event)
    Vec2 normal;            // from own collider towards the other
};

// A trigger overlap between two colliders (at least one a trigger).
struct TriggerInfo {
    Handle<Object> other;
    Handle<Component> otherCollider;
    Handle<Component> ownCollider;
};

struct PointerEvent {
    int pointerId = 0;
    Vec2 screenPosition;  // pixels, y down
    Vec2 worldPosition;   // in the world of the camera that hit, or the canvas
    Vec2 delta;           // since the previous drag event
    Vec2 pressPosition;   // screen position of the press that began this gesture
};

}  // namespace engine
