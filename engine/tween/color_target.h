#pragma once
// The colour of something drawn (a sprite, an image, a text), as colour and fade tweens see it.
// Drawing components implement it next to Component; the tween then lives and dies with the
// component's object:
//
//   class SpriteRenderer : public Component, public ColorTarget { ... };
//   tweens.Fade(sprite, 0, 0.3f);
//
// It lives here so that tweens need no drawing or UI code, only this small interface.

#include "engine/math/vec.h"

namespace engine {

class ColorTarget {
  public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;

  protected:
    ColorTarget() = default;
    ColorTarget(const ColorTarget&) = default;
    ColorTarget& operator=(const ColorTarget&) = default;
};

}  // namespace engine
