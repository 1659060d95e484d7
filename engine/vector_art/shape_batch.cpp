/*
 * Appends shapes as triangles, three points each, mapped through the frame at the moment they are
 * added. A later SetFrame therefore leaves earlier shapes alone, whereas the colour is read only
 * in Emit and applies to the whole batch.
 */
#include "engine/vector_art/shape_batch.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Split along the diagonal from a to c.
void ShapeBatch::Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const Vec2 pa = Map(a), pb = Map(b), pc = Map(c), pd = Map(d);
    points_.insert(points_.end(), {pa, pb, pc, pa, pc, pd});
}

void ShapeBatch::Triangle(Vec2 a, Vec2 b, Vec2 c) {
    points_.insert(points_.end(), {Map(a), Map(b), Map(c)});
}

void ShapeBatch::Ellipse(Vec2 center, float rx, float ry, int segments) {
    segments = std::max(segments, 3);
    const Vec2 c = Map(center);
    Vec2 prev = Map(center + Vec2{rx, 0});
    for (int k = 1; k <= segments; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
        const Vec2 next = Map(center + Vec2{rx * std::cos(a), ry * std::sin(a)});
        points_.insert(points_.end(), {c, prev, next});
        prev = next;
    }
}

// Gives n - 2 triangles for n points; fewer than three points add nothing.
void ShapeBatch::Convex(std::span<const Vec2> outline) {
    if (outline.size() < 3) return;
    const Vec2 first = Map(outline[0]);
    for (size_t k = 1; k + 1 < outline.size(); ++k)
        points_.insert(points_.end(), {first, Map(outline[k]), Map(outline[k + 1])});
}

void ShapeBatch::Emit(DrawList& list, int sortingLayer, int order) {
    if (points_.empty()) return;
    DrawShape shape;
    shape.kind = ShapeKind::Triangles;
    shape.points = std::move(points_);
    shape.fill = color_;
    shape.sortingLayer = sortingLayer;
    shape.order = order;
    list.Add(std::move(shape));
    // A moved-from vector has unspecified contents, so clearing it makes the batch ready for
    // reuse.
    points_.clear();
}

}  // namespace engine
