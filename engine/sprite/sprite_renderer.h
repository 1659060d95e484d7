#pragma once
// A flat vector sprite: a box (optionally with rounded corners), a circle or ellipse, or a
// polygon, filled with one colour and outlined, drawn where its object is.
//
// Geometry, in the object's local space (before its transform):
//   - the sprite fills a box of Size(); Pivot() is where the object's origin sits in that box
//     ((0.5, 0.5) the centre, (0, 0.5) the middle of the left edge, so a bar whose width
//     shrinks keeps its left end);
//   - Box: that box, corners rounded by CornerRadius() (clamped to half the shorter side);
//   - Circle: the ellipse inscribed in the box (a circle when the box is square);
//   - Polygon: Points() scaled by Size() and placed with (0, 0) at the pivot.
// The object's world position, rotation and scale place it in the world; a negative scale
// mirrors it. Outlines are OutlineWidth() world units wide whatever the scale.
//
// Drawn with its sorting layer and order by the scene draw pass (draw_source.h); hidden while
// disabled or while its object is inactive.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/render_style.h"
#include "engine/render/sorting_layers.h"
#include "engine/sprite/draw_source.h"
#include "engine/tween/color_target.h"

namespace engine {

enum class SpriteShape : uint8_t { Box, Circle, Polygon };

class SpriteRenderer : public Component, public DrawSource, public ColorTarget {
  public:
    void OnAttached() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    SpriteShape Shape() const { return shape_; }
    void SetShape(SpriteShape shape) { shape_ = shape; }
    Vec2 Size() const { return size_; }
    // Negative sizes are taken as their absolute value.
    void SetSize(Vec2 size);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius < 0 ? 0 : radius; }
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); }

    // ColorTarget: colour and fade tweens change the fill (the outline keeps its own colour).
    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }
    bool Outline() const { return outline_; }
    void SetOutline(bool outline) { outline_ = outline; }
    // The World's RenderStyle outline unless set.
    Color OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(Color color) { outlineColor_ = color; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float width) { outlineWidth_ = width < 0 ? 0 : width; }

    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    void SetSortingLayer(SortingLayerId layer) { sortingLayer_ = static_cast<int>(layer); }
    int Order() const { return order_; }
    void SetOrder(int order) { order_ = order; }

    // The axis-aligned world rectangle the sprite covers (outline excluded).
    Rect WorldBounds() const;
    // True when a live camera of the world sees WorldBounds(), whether or not the sprite is
    // enabled (as game code asks "would it be on screen").
    bool IsVisible() const;

    // DrawSource
    void EmitDraw(DrawList& out) override;
    bool IsDrawing() const override { return enabled_; }

  private:
    // The outline of the shape in local space (before the transform).
    std::vector<Vec2> LocalOutline() const;

    bool enabled_ = true;
    SpriteShape shape_ = SpriteShape::Box;
    Vec2 size_{1, 1};
    Vec2 pivot_{0.5f, 0.5f};
    float cornerRadius_ = 0;
    std::vector<Vec2> points_;
    Color color_{1, 1, 1, 1};
    bool outline_ = true;
    Color outlineColor_ = RenderStyle{}.outline;  // the World's style outline once attached
    float outlineWidth_ = kDefaultWorldOutlineWidth;
    int sortingLayer_ = SortingLayers::Default;
    int order_ = 0;
};

}  // namespace engine
