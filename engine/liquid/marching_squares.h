#pragma once
// Fills the region of a DensityField at or above a threshold with triangles, by marching
// squares over the field's tiles. Saddle cells are split or joined by the cell's mean value.
// Shared cell edges give bit-identical vertices, so neighbouring triangles meet exactly.

#include <vector>

#include "engine/liquid/density_field.h"
#include "engine/math/vec.h"

namespace engine {

// A piece of the region's outline, with the outward normal (pointing out of the region).
struct ContourSegment {
    Vec2 a, b;
    Vec2 normal;
};

// Appends the filled region as a triangle list (3 points per triangle, counter-clockwise) to
// `triangles`. When `contour` is not null, also appends the outline segments. Runs of fully
// inside cells become one quad each, which keeps the triangle count near the outline's size.
void MarchSquares(const DensityField& field, float threshold, std::vector<Vec2>& triangles,
                  std::vector<ContourSegment>* contour = nullptr);

}  // namespace engine
