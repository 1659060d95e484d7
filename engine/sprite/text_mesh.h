#pragma once
// A line of text drawn in the world where its object is (labels and numbers over scene
// objects). Its em height is `size` world units times the object's world y scale, so a scale
// tween grows it; the object's rotation is not applied. Drawn with its sorting layer and order
// by the scene draw pass; hidden while disabled, while its object is inactive, or when empty.

#include <string>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/sorting_layers.h"
#include "engine/sprite/draw_source.h"
#include "engine/tween/color_target.h"

namespace engine {

class TextMesh : public Component, public DrawSource, public ColorTarget {
  public:
    std::string text;
    float size = 0.5f;  // em height in world units at scale 1
    int align = 0;      // -1 left, 0 centre, 1 right of the object's position
    int sortingLayer = SortingLayers::Default;
    int order = 0;
    bool enabled = true;

    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }

    void EmitDraw(DrawList& out) override;
    bool IsDrawing() const override { return enabled && !text.empty() && color_.a > 0; }

  private:
    Color color_{1, 1, 1, 1};
};

}  // namespace engine
