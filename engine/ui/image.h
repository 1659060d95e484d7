#pragma once
// A flat shape filling its element's rectangle: a rectangle, a rounded rectangle, an ellipse
// (a circle in a square element) or a polygon given in the rectangle's own 0..1 coordinates,
// with a colour and an optional outline.
//
// A fill shows only part of the shape, for bars and dials: Horizontal grows from the left or
// right edge, Vertical from the bottom or top edge, Radial sweeps around the rectangle's
// centre starting in the direction of `fillOrigin`, clockwise unless told otherwise. The
// sweep angle is measured in the rectangle's own proportions, so a quarter is always one
// corner-to-centre quadrant, also on a wide element. The amount is clamped to [0, 1]; 0 draws
// nothing.

#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageShape { Rectangle, RoundedRectangle, Ellipse, Polygon };
enum class FillMethod { None, Horizontal, Vertical, Radial };
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
  public:
    ImageShape Shape() const { return shape_; }
    void SetShape(ImageShape shape) { shape_ = shape; }
    // For RoundedRectangle, in canvas units before the element's scale (clamped to half the
    // shorter side when drawn).
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float r) { cornerRadius_ = r; }
    // For Polygon: points in the element's rectangle, (0, 0) its bottom-left and (1, 1) its
    // top-right corner, in order around the outline.
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); }

    Color OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutline(Color color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    // The outline of what is drawn (after the fill) in the element's local space (origin at
    // the pivot, y up), for a rectangle at `rectMin` of `size`. Empty when nothing shows.
    std::vector<Vec2> LocalOutline(Vec2 rectMin, Vec2 size) const;

    void Emit(DrawList& out, const UiFrame& frame, const GraphicDrawParams& params) const override;

  private:
    bool Partial() const { return fillMethod_ != FillMethod::None && fillAmount_ < 1; }

    ImageShape shape_ = ImageShape::Rectangle;
    float cornerRadius_ = 24;
    std::vector<Vec2> points_;
    Color outlineColor_{0, 0, 0, 0};
    float outlineWidth_ = 0;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
};

}  // namespace engine
