#pragma once
// Outline geometry for UI shapes, in an element's local space (y up): the full outlines, a
// cut along a straight line, and a radial sweep around the centre.

#include <vector>

#include "engine/math/vec.h"

namespace engine {

// Counter-clockwise outline of a rectangle at `min` of `size` with corners rounded by
// `radius` (clamped to half the shorter side).
std::vector<Vec2> RoundedRectOutline(Vec2 min, Vec2 size, float radius);
// Counter-clockwise outline of the ellipse inscribed in the rectangle, first point at angle 0.
std::vector<Vec2> EllipseOutline(Vec2 min, Vec2 size);

// The part of `polygon` where Dot(normal, p) <= limit (Sutherland-Hodgman against one line).
std::vector<Vec2> ClipToHalfPlane(const std::vector<Vec2>& polygon, Vec2 normal, float limit);

// The part of `polygon` swept by a ray from the rectangle's centre, starting at `startDegrees`
// (0 = right, 90 = up, in the rectangle's own proportions) and turning by `amount` of a full
// turn, clockwise or not. `polygon` must be star-shaped around the centre (every convex shape
// holding it is). The result may be concave; it starts with the centre.
std::vector<Vec2> RadialSweep(const std::vector<Vec2>& polygon, Vec2 rectMin, Vec2 rectSize,
                              float startDegrees, float amount, bool clockwise);

// Signed area (positive when counter-clockwise, y up).
float PolygonArea(const std::vector<Vec2>& polygon);

}  // namespace engine
