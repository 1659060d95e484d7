/*
 * Turns a box, ellipse or polygon in the object's local space into one world-space draw shape, and
 * answers where the sprite lies and whether a camera sees it. Drawing and bounds both read the
 * transform as an origin and two axes, so rotation and scale are taken in together. Drawing uses
 * the rounded-rectangle and circle kinds where they fit, and falls back to a polygon from
 * LocalOutline when the axes are sheared or an ellipse is not round.
 */
#include "engine/sprite/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/tessellate.h"
#include "engine/sprite/scene_camera.h"

namespace engine {
namespace {

constexpr int kEllipsePoints = 48;
constexpr int kCornerSegments = 8;

// The object's local-to-world map as origin and axes.
struct WorldAxes {
    Vec2 origin, ex, ey;

    explicit WorldAxes(const Transform& t)
        : origin(t.TransformPoint({0, 0})),
          ex(t.TransformPoint({1, 0}) - origin),
          ey(t.TransformPoint({0, 1}) - origin) {}
    Vec2 Apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
    // Right angles stay right angles (no shear from a rotated non-uniform parent scale).
    bool Orthogonal() const {
        // The dot product is compared with the product of the lengths, so the test depends on the
        // angle and not on the scale: for axes of length 2 and 3 the limit is 0.0006.
        const float lx = ex.Length(), ly = ey.Length();
        return std::fabs(Vec2::Dot(ex, ey)) <= 1e-4f * lx * ly;
    }
};

}  // namespace

void SpriteRenderer::OnAttached() {
    // A style in the world's services replaces an outline colour set before attaching, so a custom
    // colour must be set afterwards.
    if (const auto* style = GetWorld().GetServices().Get<RenderStyle>())
        outlineColor_ = style->outline;
}

void SpriteRenderer::SetSize(Vec2 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y)};
}

std::vector<Vec2> SpriteRenderer::LocalOutline() const {
    // Box centre relative to the pivot: size (4, 2) with pivot (0, 0.5) gives (2, 0), which puts
    // the origin on the left edge.
    const Vec2 center{(0.5f - pivot_.x) * size_.x, (0.5f - pivot_.y) * size_.y};
    switch (shape_) {
        case SpriteShape::Box:
            // Reached only for a box with sheared axes: WorldBounds uses plain corners, and
            // EmitDraw sends other boxes as rounded rectangles.
            return RoundedRectPoints(center, size_, cornerRadius_, 0, kCornerSegments);
        case SpriteShape::Circle: {
            std::vector<Vec2> points = CirclePoints({0, 0}, 1, kEllipsePoints);
            for (Vec2& p : points) p = center + Vec2{p.x * size_.x * 0.5f, p.y * size_.y * 0.5f};
            return points;
        }
        case SpriteShape::Polygon: {
            std::vector<Vec2> points = points_;
            for (Vec2& p : points) p = {p.x * size_.x, p.y * size_.y};
            return points;
        }
    }
    return {};
}

Rect SpriteRenderer::WorldBounds() const {
    const WorldAxes axes(GetTransform());
    std::vector<Vec2> local;
    if (shape_ == SpriteShape::Polygon) {
        local = LocalOutline();
    } else {
        // The four box corners enclose the ellipse too, so a rotated circle gets the bounds of its
        // rotated box, which can be larger than the circle.
        const Vec2 min{-pivot_.x * size_.x, -pivot_.y * size_.y};
        const Vec2 max = min + size_;
        local = {min, {max.x, min.y}, max, {min.x, max.y}};
    }
    if (local.empty()) {
        const Vec2 o = axes.origin;
        return {o.x, o.y, 0, 0};
    }
    Vec2 lo = axes.Apply(local[0]), hi = lo;
    for (Vec2 p : local) {
        const Vec2 w = axes.Apply(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool SpriteRenderer::IsVisible() const {
    const Rect bounds = WorldBounds();
    const int layer = GetObject().Layer();
    for (const Camera* camera : GetWorld().FindObjectsOfType<Camera>())
        if (camera->IsLive() && camera->SeesLayer(layer) && camera->IsVisible(bounds)) return true;
    return false;
}

void SpriteRenderer::EmitDraw(DrawList& out) {
    const bool outlined = outline_ && outlineColor_.a > 0;
    if (color_.a <= 0 && !outlined) return;
    DrawShape shape;
    shape.fill = color_;
    if (outlined) {
        shape.outline = outlineColor_;
        shape.outlineWidth = outlineWidth_;
    }
    shape.sortingLayer = sortingLayer_;
    shape.order = order_;

    const WorldAxes axes(GetTransform());
    const Vec2 localCenter{(0.5f - pivot_.x) * size_.x, (0.5f - pivot_.y) * size_.y};
    const Vec2 worldSize{axes.ex.Length() * size_.x, axes.ey.Length() * size_.y};
    const bool orthogonal = axes.Orthogonal();
    if (shape_ == SpriteShape::Box && orthogonal) {
        shape.kind = ShapeKind::RoundedRect;
        shape.center = axes.Apply(localCenter);
        shape.size = worldSize;
        shape.rotation = std::atan2(axes.ex.y, axes.ex.x);
        // The radius follows the smaller axis scale: at scale (3, 1) a radius of 0.2 stays 0.2
        // instead of growing with the width.
        const float scale = std::min(axes.ex.Length(), axes.ey.Length());
        shape.radius = cornerRadius_ * scale;
    } else if (shape_ == SpriteShape::Circle && orthogonal &&
               std::fabs(worldSize.x - worldSize.y) <= 1e-4f * std::max(worldSize.x, worldSize.y)) {
        shape.kind = ShapeKind::Circle;
        shape.center = axes.Apply(localCenter);
        shape.radius = worldSize.x * 0.5f;
    } else {
        shape.kind = ShapeKind::Polygon;
        shape.points = LocalOutline();
        // Fewer than three points enclose no area, so nothing is added.
        if (shape.points.size() < 3) return;
        for (Vec2& p : shape.points) p = axes.Apply(p);
    }
    out.Add(std::move(shape));
}

}  // namespace engine
