#pragma once
// One particle of a liquid: a small circle body made by a LiquidEmitter, drawn only as part of
// its liquid's merged blob. Its colour starts as the liquid's and can be changed on its own
// (lava turned to stone); the blob then draws it in a group of that colour.
//
// It is a ColorTarget, so a colour tween can drive it like a sprite.

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/tween/color_target.h"

namespace engine {

class LiquidDrop : public Component, public ColorTarget {
  public:
    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }
    float Radius() const { return radius_; }

  private:
    friend class LiquidEmitter;
    Color color_{1, 1, 1, 1};
    float radius_ = 0.1f;
};

}  // namespace engine
