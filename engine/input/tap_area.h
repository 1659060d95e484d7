#pragma once
// A disc that widens what a tap hits on a world object beyond its colliders: pointer picking
// (pointer_input.h) treats it like one more shape of its object, so a pin's handle ring that
// sticks out of its thin bar takes the pin's taps. The disc is `radius` around `offset` in the
// object's frame and follows the object's world position and scale (the larger of the two
// scale factors).
//
// It answers only while its object is active and the collider it extends, the nearest one on
// its object or above it, is live: switching that collider off takes the whole piece out of
// reach at once. It is no physics shape: nothing collides with it and physics queries do not
// see it.

#include <optional>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class Collider2D;

class TapArea : public Component {
  public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);  // below 0 is taken as 0 (logged)
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    Vec2 WorldCenter() const;
    float WorldRadius() const;
    // The collider it extends, or null when there is none.
    Collider2D* ExtendedCollider() const;
    // Active and extending a live collider.
    bool Answers() const;

  private:
    float radius_ = 0.5f;
    Vec2 offset_;
};

}  // namespace engine
