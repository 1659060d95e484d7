#pragma once
// Turns the draw list's shape kinds into triangle lists (3 points per triangle) that the
// renderer hands to the GPU or the software rasteriser in one call. Everything here works in
// whatever 2D space the caller passes: the renderer tessellates in pixels so that curve
// detail follows the size on screen.

#include <vector>

#include "engine/math/vec.h"

namespace engine {

// Ear-clipping triangulation of a simple polygon (convex or concave, either winding).
// Appends at most (n - 2) triangles for n points; repeated and collinear points add none.
// Returns false when the outline is found to cross itself (outlines of up to 256 points are
// checked edge against edge; any outline where clipping runs out of ears is reported too): the
// triangles appended then still cover the outline's points, but may spill outside it.
bool TriangulatePolygon(const std::vector<Vec2>& points, std::vector<Vec2>& out);

// Number of straight segments that keeps a curve of `radiusPixels` smooth (about 3 px each).
int CircleSegments(float radiusPixels);

// Points around a circle, counter-clockwise in a y-up space, first point at angle 0.
std::vector<Vec2> CirclePoints(Vec2 center, float radius, int segments);

// The outline of a rectangle of `size` centred on `center` with its corners rounded by
// `cornerRadius` (clamped to half the shorter side) and turned by `rotation` radians
// (counter-clockwise in a y-up space). `segmentsPerCorner` >= 1.
std::vector<Vec2> RoundedRectPoints(Vec2 center, Vec2 size, float cornerRadius, float rotation,
                                    int segmentsPerCorner);

// Appends a triangle fan of a convex outline.
void FanTriangles(const std::vector<Vec2>& convex, std::vector<Vec2>& out);

// Appends a stroke of `width` centred on the polyline (closed: last point joins the first),
// with mitred joins cut back to a bevel where the miter would exceed twice the width, and
// butt ends. Repeated points are skipped; fewer than two distinct points draw nothing.
void StrokePolyline(const std::vector<Vec2>& points, float width, bool closed,
                    std::vector<Vec2>& out);

// Signed area (positive when counter-clockwise in a y-up space).
float SignedArea(const std::vector<Vec2>& points);

}  // namespace engine
