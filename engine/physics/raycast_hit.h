#pragma once
// Results of the physics world's line casts and distance queries.

#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace engine {

class Collider2D;
class Object;

struct RaycastHit2D {
    // Valid for the rest of the frame at least; hold `object` (or a handle to the collider)
    // to keep it longer.
    Collider2D* collider = nullptr;
    Handle<Object> object;
    Vec2 point;          // where the line enters the collider, world space
    Vec2 normal;         // the collider's surface normal there
    float distance = 0;  // from the line's start
    float fraction = 0;  // of the line's length, in [0, 1]
};

struct ClosestPoint2D {
    Vec2 point;          // on the collider's outline, or the query point when inside
    float distance = 0;  // from the query point
};

}  // namespace engine
