#pragma once
// One piece of the adventure battlefield's scrolling strip: a 7.2-unit-wide slice of sky,
// horizon and ground, drawn from shapes by the art named in `image`. Every art is periodic in
// 7.2 units, so pieces laid side by side tile without a seam, and three of them recycled from
// the left end to the right end make an endless strip.
//
// In the piece's own space (its object's position is the origin, scale and rotation are not
// applied): x from -3.6 to 3.6, the sky up to kTop, the ground's top edge at kGround, where
// the hero and the enemies stand, and the ground down to kBottom, where the page's HUD begins.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/sprite/draw_source.h"

namespace game {

class BattlefieldPiece : public engine::Component, public engine::DrawSource {
  public:
    static constexpr float kWidth = 7.2f;
    static constexpr float kTop = 3.9f;
    static constexpr float kGround = -1.55f;
    static constexpr float kBottom = -3.5f;

    // The arts by name, in the order of the stage bands they were made for.
    static const std::vector<std::string_view>& ImageNames();
    static bool IsImage(std::string_view name);

    const std::string& Image() const { return image_; }
    // An unknown name is logged (naming the piece and the known arts) and changes nothing.
    void SetImage(std::string_view name);
    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }

    // The world rectangle the piece covers.
    engine::Rect WorldBounds() const;
    // True when a live camera that sees the piece's layer sees any of WorldBounds().
    bool IsVisible() const;

    void EmitDraw(engine::DrawList& out) override;

  private:
    std::string image_ = "Meadow";
    int sortingLayer_ = -100;  // the Background layer
};

}  // namespace game
