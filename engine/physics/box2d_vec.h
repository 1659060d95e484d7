#pragma once
// Our vectors in Box2D's terms, for the physics sources that talk to Box2D.

#include <box2d/b2_math.h>

#include "engine/math/vec.h"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace engine
