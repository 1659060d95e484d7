#pragma once
// Walls of blocks: rows of blocks laid in a running bond over a box, as the joints between
// them (one ShapeBatch of mortar) and as the blocks themselves for tone and chips.
//
// The box is [min, max] in the batch's frame; rows start at min.y and go up, each row shifted
// by `stagger` of a block against the one below; blocks at the box's edges are cut to it.
// With `widthJitter` every block's width varies by up to that fraction (rough stone); 0 lays
// even bricks. The same seed gives the same wall.

#include <cstdint>
#include <functional>

#include "engine/math/vec.h"
#include "engine/vector_art/shape_batch.h"

namespace engine {

struct MasonryDef {
    Vec2 block{0.9f, 0.45f};  // width, height of a whole block; both > 0
    float joint = 0.04f;      // mortar width
    float stagger = 0.5f;     // row shift, as a fraction of a block's width
    float widthJitter = 0;    // 0 to 0.45
    uint32_t seed = 0;
};

// One block: its box (already cut to the wall) and a number of its own for variety.
struct MasonryBlock {
    Vec2 min, max;
    uint32_t hash = 0;
    int row = 0;
};

// Visits every block, row by row from the bottom. Nothing for an empty box or a bad block size.
void ForEachBlock(Vec2 min, Vec2 max, const MasonryDef& def,
                  const std::function<void(const MasonryBlock&)>& visit);

// The mortar: a line under every row but the first and one between neighbouring blocks of a
// row, all inside the box.
void MasonryJoints(Vec2 min, Vec2 max, const MasonryDef& def, ShapeBatch& joints);

}  // namespace engine
