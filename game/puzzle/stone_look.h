#pragma once
// What makes a wall, floor or platform read as stone rather than a flat slab, and a pin as
// metal: drawn over the piece's own SpriteRenderer (on the same object), in the sprite's box
// and at its sorting layer and order, so it follows the sprite's size (levels override it),
// movement, rotation, fading and visibility.
//
//   StoneLook: block joints in courses (a single course on thin slabs), a lit top edge, a
//       darker underside, a shaded far side on upright walls, and chipped corners.
//   PinLook: a shaded lower half and a glint along the bar, a pointed tip at the far end and a
//       brass collar where the handle ring joins the bar (the ring is the pin's Handle child).
//
// Each object's look is its own: the chips and joints are placed from its position when it is
// first drawn, and stay put as it moves.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/sprite/draw_source.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class StoneLook : public engine::Component, public engine::DrawSource {
  public:
    void EmitDraw(engine::DrawList& out) override;

  private:
    uint32_t seed_ = 0;
    bool seeded_ = false;
};

class PinLook : public engine::Component, public engine::DrawSource {
  public:
    void EmitDraw(engine::DrawList& out) override;
};

}  // namespace game
