#pragma once
// Many small flat shapes of one colour gathered into one triangle list, so a wall of mortar
// joints or a crowd of stalactites costs the renderer one shape, not hundreds.
//
// Points are given in the batch's frame: by default world units as they are; SetFrame places
// a local space (origin and the images of the local x and y axes) so a piece's look can be
// drawn in its own box and follow its rotation. Shapes are appended as triangles; Emit hands
// them to a DrawList as one ShapeKind::Triangles shape and empties the batch.

#include <span>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/math/vec.h"

namespace engine {

class ShapeBatch {
  public:
    explicit ShapeBatch(Color color = {1, 1, 1, 1}) : color_(color) {}

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Local (x, y) lands on origin + ex * x + ey * y.
    void SetFrame(Vec2 origin, Vec2 ex, Vec2 ey) {
        origin_ = origin;
        ex_ = ex;
        ey_ = ey;
    }

    // A quadrilateral, corners in order around it.
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
    // The axis-aligned (in the frame) box from (x0, y0) to (x1, y1).
    void Box(float x0, float y0, float x1, float y1) {
        Quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1});
    }
    void Triangle(Vec2 a, Vec2 b, Vec2 c);
    // An ellipse of radii (rx, ry) in `segments` (at least 3) straight pieces.
    void Ellipse(Vec2 center, float rx, float ry, int segments = 16);
    void Disc(Vec2 center, float radius, int segments = 16) {
        Ellipse(center, radius, radius, segments);
    }
    // A convex outline, as a fan from its first point.
    void Convex(std::span<const Vec2> outline);

    bool Empty() const { return points_.empty(); }
    size_t TriangleCount() const { return points_.size() / 3; }
    const std::vector<Vec2>& Points() const { return points_; }
    void Clear() { points_.clear(); }

    // Appends the batch as one Triangles shape (nothing when empty) and empties it.
    void Emit(DrawList& list, int sortingLayer, int order);

  private:
    Vec2 Map(Vec2 p) const { return origin_ + ex_ * p.x + ey_ * p.y; }

    Color color_;
    Vec2 origin_{0, 0}, ex_{1, 0}, ey_{0, 1};
    std::vector<Vec2> points_;
};

}  // namespace engine
