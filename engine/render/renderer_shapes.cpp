// Shape tessellation for the Renderer: each DrawShape becomes pixel-space triangles in the
// vertex batch (fill first, outline stroke after it).

#include <cmath>

#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/render/tessellate.h"

namespace engine {
namespace {

const char* KindName(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Polygon:
            return "Polygon";
        case ShapeKind::Circle:
            return "Circle";
        case ShapeKind::RoundedRect:
            return "RoundedRect";
        case ShapeKind::Line:
            return "Line";
        case ShapeKind::Triangles:
            return "Triangles";
    }
    return "?";
}

bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Looks at every field whatever the kind, so a NaN radius also rejects a Polygon that never reads
// it.
bool AllFinite(const DrawShape& s) {
    for (Vec2 p : s.points)
        if (!Finite(p)) return false;
    return Finite(s.center) && Finite(s.size) && std::isfinite(s.radius) &&
           std::isfinite(s.rotation) && std::isfinite(s.width) && std::isfinite(s.outlineWidth);
}

// Strokes thinner than a pixel would drop out of the rasteriser entirely.
float StrokePixels(float pixels) {
    return std::max(pixels, 1.0f);
}

}  // namespace

// Only counts and logs; the caller decides whether to return or to draw anyway. One counter serves
// all kinds, so reports 1 to 5 appear, then 1000, 2000 and so on.
void Renderer::ReportBadShape(const char* what, const DrawShape& shape) {
    // The same bad shape usually comes every frame: report the first few, then every 1000th.
    ++badShapes_;
    if (badShapes_ <= 5 || badShapes_ % 1000 == 0)
        log::Error("Renderer: {} {} (layer {}, order {}, {} points); {} bad shapes so far",
                   KindName(shape.kind), what, shape.sortingLayer, shape.order, shape.points.size(),
                   badShapes_);
}

// Points are mapped to pixels and the triangles appended in drawing order. Polygon, Circle and
// RoundedRect leave their outline in ring and share the fill and stroke code at the end; Line and
// Triangles append their own triangles and return early.
void Renderer::AppendShape(const DrawShape& shape, const PixelMap& map) {
    if (!AllFinite(shape)) {
        ReportBadShape("has a coordinate that is not a finite number; not drawn", shape);
        return;
    }
    const bool outlined = shape.outline.a > 0;
    // Used when the shape gives no positive outline width. The sign of the map's rotation tells
    // world space from canvas space.
    const float defaultOutline =
        map.rotationSign > 0 ? kDefaultWorldOutlineWidth : kDefaultCanvasOutlineWidth;
    const float outlinePx =
        StrokePixels(map.Length(shape.outlineWidth > 0 ? shape.outlineWidth : defaultOutline));

    // The scratch vector is a member so its memory is reused from shape to shape; it must be
    // cleared before each use.
    std::vector<Vec2>& tris = scratch_;
    std::vector<Vec2> ring;  // the outline, in pixels, for the outline stroke
    tris.clear();
    switch (shape.kind) {
        case ShapeKind::Polygon: {
            if (shape.points.size() < 3) {
                ReportBadShape("needs at least 3 points; not drawn", shape);
                return;
            }
            ring.reserve(shape.points.size());
            for (Vec2 p : shape.points) ring.push_back(map.Apply(p));
            // A false result is only reported: the triangles found so far are still filled and
            // outlined below.
            if (!TriangulatePolygon(ring, tris))
                ReportBadShape("outline crosses itself; drawn approximately", shape);
            break;
        }
        case ShapeKind::Circle: {
            const float r = map.Length(std::fabs(shape.radius));
            // A negative radius counts as its absolute value, and a zero radius draws nothing
            // without a report.
            if (!(r > 0)) return;
            ring = CirclePoints(map.Apply(shape.center), r, CircleSegments(r));
            FanTriangles(ring, tris);
            break;
        }
        case ShapeKind::RoundedRect: {
            // Each corner is a quarter circle, so it gets a quarter of the segments: a radius of
            // 50 pixels gives 105 / 4 = 26 per corner.
            const int perCorner = std::max(1, CircleSegments(map.Length(shape.radius)) / 4);
            // The corners are built in the shape's own units and mapped afterwards, unlike Circle,
            // which is built in pixels straight away.
            std::vector<Vec2> local =
                RoundedRectPoints(shape.center, shape.size, shape.radius,
                                  shape.rotation * map.rotationSign, perCorner);
            ring.reserve(local.size());
            for (Vec2 p : local) ring.push_back(map.Apply(p));
            FanTriangles(ring, tris);
            break;
        }
        case ShapeKind::Line: {
            if (shape.points.size() < 2) {
                ReportBadShape("needs at least 2 points; not drawn", shape);
                return;
            }
            std::vector<Vec2> path;
            path.reserve(shape.points.size());
            for (Vec2 p : shape.points) path.push_back(map.Apply(p));
            const float widthPx = StrokePixels(map.Length(shape.width));
            // A line's outline is a wider stroke laid under it. A 4 pixel line with a 1 pixel
            // outline gets a 6 pixel stroke below, leaving 1 pixel visible on each side.
            if (outlined) {
                std::vector<Vec2> under;
                StrokePolyline(path, widthPx + 2 * outlinePx, false, under);
                AppendTriangles(under, shape.outline);
            }
            StrokePolyline(path, widthPx, false, tris);
            AppendTriangles(tris, shape.fill);
            return;
        }
        case ShapeKind::Triangles: {
            if (shape.points.size() % 3 != 0)
                ReportBadShape("point count is not a multiple of 3; the extra points are ignored",
                               shape);
            // Rounds down to whole triangles: 7 points use the first 6, and 2 points use none.
            const size_t n = shape.points.size() / 3 * 3;
            tris.reserve(n);
            for (size_t i = 0; i < n; ++i) tris.push_back(map.Apply(shape.points[i]));
            AppendTriangles(tris, shape.fill);
            return;
        }
    }
    AppendTriangles(tris, shape.fill);
    // This stroke is centred on the edge, so half of its width covers the fill and half lies
    // outside the shape.
    if (outlined && ring.size() >= 3) {
        tris.clear();
        StrokePolyline(ring, outlinePx, true, tris);
        AppendTriangles(tris, shape.outline);
    }
}

}  // namespace engine
