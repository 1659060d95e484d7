/*
 * Computes the blocks of a wall and draws the joints between them. ForEachBlock hands each block
 * to a callback, and MasonryJoints is such a callback that draws each block's share of mortar.
 * Sizes come from hashes, so repeated walks agree without stored state.
 */
#include "engine/vector_art/masonry.h"

#include <algorithm>
#include <cmath>

#include "engine/vector_art/art_noise.h"

namespace engine {
namespace {

// NaN sizes fail these comparisons, and the 4096 limits bound the work per wall.
bool Usable(Vec2 min, Vec2 max, const MasonryDef& def) {
    return max.x > min.x && max.y > min.y && def.block.x > 0 && def.block.y > 0 &&
           std::isfinite(max.x - min.x) && std::isfinite(max.y - min.y) &&
           (max.x - min.x) / def.block.x < 4096 && (max.y - min.y) / def.block.y < 4096;
}

}  // namespace

void ForEachBlock(Vec2 min, Vec2 max, const MasonryDef& def,
                  const std::function<void(const MasonryBlock&)>& visit) {
    if (!Usable(min, max, def)) return;
    const float jitter = std::clamp(def.widthJitter, 0.0f, 0.45f);
    int row = 0;
    for (float y0 = min.y; y0 < max.y - 1e-5f; y0 += def.block.y, ++row) {
        const float y1 = std::min(y0 + def.block.y, max.y);
        // With stagger 0.5, row 3 gives 1.5, cut to 0.5 of a block. Starting left of the box lets
        // a cut block fill the row's beginning.
        const float shift = std::fmod(def.stagger * static_cast<float>(row), 1.0f) * def.block.x;
        float x0 = min.x - shift;
        for (int k = 0; x0 < max.x - 1e-5f; ++k) {
            const uint32_t hash =
                ArtHash(def.seed + static_cast<uint32_t>(row) * 7919u, static_cast<uint32_t>(k));
            // At the largest jitter a width stays within 0.55 to 1.45 blocks, so x0 always
            // advances.
            const float w = def.block.x * (1 + jitter * (2 * ArtHash01(hash) - 1));
            const float x1 = x0 + w;
            if (x1 > min.x + 1e-5f)
                visit({{std::max(x0, min.x), y0}, {std::min(x1, max.x), y1}, hash, row});
            x0 = x1;
        }
    }
}

void MasonryJoints(Vec2 min, Vec2 max, const MasonryDef& def, ShapeBatch& joints) {
    const float half = std::max(def.joint, 0.0f) * 0.5f;
    if (half <= 0) return;
    ForEachBlock(min, max, def, [&](const MasonryBlock& b) {
        // Each block draws the joint under it (above the wall's first row) and on its left
        // (unless it starts the row), so every joint is drawn once.
        if (b.row > 0) joints.Box(b.min.x, b.min.y - half, b.max.x, b.min.y + half);
        // Upright joints stop half a joint short of the level ones so they do not overlap: a row
        // from 0.45 to 0.9 with joint 0.04 gets 0.47 to 0.88.
        const float top = b.max.y >= max.y - 1e-5f ? b.max.y : b.max.y - half;
        const float bottom = b.row > 0 ? b.min.y + half : b.min.y;
        if (b.min.x > min.x + 1e-5f) joints.Box(b.min.x - half, bottom, b.min.x + half, top);
    });
}

}  // namespace engine
