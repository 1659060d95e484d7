/*
 * Turns an image's shape, fill and colours into at most one draw-list entry. Emit first tries a
 * circle or rounded-rectangle primitive, which needs a full image and a transform that keeps that
 * form. Everything else becomes a polygon: LocalOutline builds the outline in the element's own
 * space and cuts it to the fill amount, then Emit maps the points to the canvas, so the cut turns
 * and scales with the element.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/ui/shape_outline.h"

namespace engine {
namespace {

float OriginDegrees(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return 90;
        case FillOrigin::Left:
            return 180;
        case FillOrigin::Bottom:
            return 270;
    }
    return 0;
}

// True when the frame only turns and scales uniformly (so circles stay circles).
bool IsSimilarity(const UiAffine& a) {
    const float lx = a.ex.Length(), ly = a.ey.Length();
    // A collapsed axis has no usable direction, so such frames take the polygon path.
    if (lx < 1e-6f || ly < 1e-6f) return false;
    // The tolerances are relative to the axis lengths: with lx = 100 the lengths may differ by at
    // most 0.01.
    return std::fabs(Vec2::Dot(a.ex, a.ey)) <= 1e-4f * lx * ly && std::fabs(lx - ly) <= 1e-4f * lx;
}

// True when the frame has no shear (a rotated rectangle stays a rectangle).
bool IsOrthogonal(const UiAffine& a) {
    const float lx = a.ex.Length(), ly = a.ey.Length();
    if (lx < 1e-6f || ly < 1e-6f) return false;
    return std::fabs(Vec2::Dot(a.ex, a.ey)) <= 1e-4f * lx * ly;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // NaN fails every comparison, so it would slip past the zero test in LocalOutline; it is
    // stored as 0 instead.
    fillAmount_ = std::isnan(amount) ? 0 : Clamp01(amount);
}

std::vector<Vec2> Image::LocalOutline(Vec2 rectMin, Vec2 size) const {
    std::vector<Vec2> shape;
    switch (shape_) {
        case ImageShape::Rectangle:
            shape = RoundedRectOutline(rectMin, size, 0);
            break;
        case ImageShape::RoundedRectangle:
            shape = RoundedRectOutline(rectMin, size, cornerRadius_);
            break;
        case ImageShape::Ellipse:
            shape = EllipseOutline(rectMin, size);
            break;
        case ImageShape::Polygon:
            shape.reserve(points_.size());
            // Polygon points are fractions of the rectangle: x = 0.5 with rectMin.x = -50 and
            // size.x = 200 lands at 50.
            for (Vec2 p : points_)
                shape.push_back({rectMin.x + p.x * size.x, rectMin.y + p.y * size.y});
            if (shape.size() < 3) shape.clear();
            break;
    }
    if (!Partial() || shape.empty()) return shape;
    if (fillAmount_ <= 0) return {};
    switch (fillMethod_) {
        case FillMethod::None:
            return shape;
        case FillMethod::Horizontal:
            // Filling from the right flips the normal and the limit's sign. For rectMin.x = 0,
            // width 100 and amount 0.25 the limit is -75, which keeps x from 75 to 100.
            if (fillOrigin_ == FillOrigin::Right)
                return ClipToHalfPlane(shape, {-1, 0}, -(rectMin.x + size.x * (1 - fillAmount_)));
            return ClipToHalfPlane(shape, {1, 0}, rectMin.x + size.x * fillAmount_);
        case FillMethod::Vertical:
            if (fillOrigin_ == FillOrigin::Top)
                return ClipToHalfPlane(shape, {0, -1}, -(rectMin.y + size.y * (1 - fillAmount_)));
            return ClipToHalfPlane(shape, {0, 1}, rectMin.y + size.y * fillAmount_);
        case FillMethod::Radial:
            return RadialSweep(shape, rectMin, size, OriginDegrees(fillOrigin_), fillAmount_,
                               fillClockwise_);
    }
    return shape;
}

void Image::Emit(DrawList& out, const UiFrame& frame, const GraphicDrawParams& params) const {
    if (frame.size.x <= 0 || frame.size.y <= 0) return;
    DrawShape d;
    d.fill = color_.WithAlpha(color_.a * params.alpha);
    d.outline = outlineColor_.WithAlpha(outlineColor_.a * params.alpha);
    d.outlineWidth = outlineWidth_ * frame.toCanvas.ex.Length();
    d.sortingLayer = params.sortingLayer;
    d.order = params.order;
    if (d.fill.a <= 0 && (d.outline.a <= 0 || d.outlineWidth <= 0)) return;

    const UiAffine& m = frame.toCanvas;
    const Vec2 center = frame.Center();
    // Rotation as seen on the screen (canvas y points down).
    const float rotation = std::atan2(-m.ex.y, m.ex.x);
    // Unequal sides fail here even under a uniform scale, so a 100 by 50 ellipse is drawn as a
    // polygon.
    if (!Partial() && shape_ == ImageShape::Ellipse && IsSimilarity(m) &&
        std::fabs(frame.size.x - frame.size.y) <= 1e-4f * frame.size.x) {
        d.kind = ShapeKind::Circle;
        d.center = center;
        d.radius = frame.size.x * 0.5f * m.ex.Length();
        out.Add(std::move(d));
        return;
    }
    if (!Partial() && shape_ == ImageShape::RoundedRectangle && IsOrthogonal(m)) {
        const float sx = m.ex.Length(), sy = m.ey.Length();
        d.kind = ShapeKind::RoundedRect;
        d.center = center;
        d.size = {frame.size.x * sx, frame.size.y * sy};
        // The radius follows the smaller scale: radius 8 under scales 2 and 1 stays 8.
        d.radius = cornerRadius_ * std::min(sx, sy);
        d.rotation = rotation;
        out.Add(std::move(d));
        return;
    }
    std::vector<Vec2> local = LocalOutline(frame.rectMin, frame.size);
    // Also stops an image with zero fill, whose outline comes back empty.
    if (local.size() < 3) return;
    d.kind = ShapeKind::Polygon;
    d.points.reserve(local.size());
    for (Vec2 p : local) d.points.push_back(m.Apply(p));
    out.Add(std::move(d));
}

}  // namespace engine
