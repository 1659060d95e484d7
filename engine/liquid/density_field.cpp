/*
 * Accumulates weighted falloff kernels in tiles of corner values, made on demand and found through
 * a hash index. Both splat methods turn a shape into a range of corners, touch the tiles around
 * it, then add to the values tile by tile, so overlapping kernels sum. TouchTile alone creates
 * tiles and triggers index growth; FindTile and At just look up. A tile reference or pointer holds
 * until a new tile makes tiles_ reallocate.
 */
#include "engine/liquid/density_field.h"

#include <algorithm>
#include <cmath>

namespace engine {

// No values are cleared here: TouchTile fills each tile with the background when it next goes
// live. The splats divide by cellSize, so it must not be zero.
void DensityField::Reset(float cellSize, float background) {
    cellSize_ = cellSize;
    background_ = background;
    liveTiles_ = 0;
    if (++stamp_ == 0) {  // after 4 billion frames, clear the stamps for real
        for (Slot& s : slots_) s.stamp = 0;
        // Never 0, because a default Slot carries stamp 0 and would read as live.
        stamp_ = 1;
    }
}

// Needs a non-empty table of power-of-two size for the mask, and at least one free slot, or a
// search for an absent tile would never end.
size_t DensityField::SlotOf(int tx, int ty) const {
    // Probes from a mixed hash of the coordinates; stops at the tile or at a free slot.
    size_t mask = slots_.size() - 1;
    size_t h = (static_cast<uint32_t>(tx) * 73856093u) ^ (static_cast<uint32_t>(ty) * 19349663u);
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.stamp != stamp_ || (s.tx == tx && s.ty == ty)) return i;
    }
}

// Stale slots are dropped and live ones rehashed under the new mask. Their tile indices stay
// valid, as tiles_ does not change.
void DensityField::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    for (const Slot& s : old) {
        if (s.stamp != stamp_) continue;
        slots_[SlotOf(s.tx, s.ty)] = s;
    }
}

DensityField::Tile& DensityField::TouchTile(int tx, int ty) {
    // Grows before the lookup, since growing would invalidate the slot reference. With 64 slots,
    // the 33rd tile triggers it (33 * 2 > 64); an empty table grows to 64.
    if ((liveTiles_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = slots_[SlotOf(tx, ty)];
    if (slot.stamp == stamp_) return tiles_[slot.tile];
    slot = {tx, ty, static_cast<int>(liveTiles_), stamp_};
    if (liveTiles_ == tiles_.size()) tiles_.emplace_back();
    Tile& t = tiles_[liveTiles_++];
    t.tx = tx;
    t.ty = ty;
    std::fill(std::begin(t.values), std::end(t.values), background_);
    return t;
}

const DensityField::Tile* DensityField::FindTile(int tx, int ty) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotOf(tx, ty)];
    return slot.stamp == stamp_ ? &tiles_[slot.tile] : nullptr;
}

float DensityField::At(int i, int j) const {
    const Tile* t = FindTile(TileOf(i), TileOf(j));
    if (!t) return background_;
    // Corner -1 lies in tile -1, at local column -1 + 16 = 15.
    return t->values[(j - t->ty * kTile) * kTile + (i - t->tx * kTile)];
}

void DensityField::Splat(Vec2 center, float reach, float weight) {
    float inv = 1 / cellSize_;
    // Rounds inward to corners within reach: centre 2.3, reach 1 and cell 0.5 give 2.6 to 6.6, so
    // corners 3 to 6.
    int i0 = static_cast<int>(std::ceil((center.x - reach) * inv));
    int i1 = static_cast<int>(std::floor((center.x + reach) * inv));
    int j0 = static_cast<int>(std::ceil((center.y - reach) * inv));
    int j1 = static_cast<int>(std::floor((center.y + reach) * inv));
    if (i1 < i0 || j1 < j0) return;
    // Tiles one corner below and left of the kernel exist too: the cells there have a corner
    // inside the kernel and must be contoured.
    for (int ty = TileOf(j0 - 1); ty <= TileOf(j1); ++ty)
        for (int tx = TileOf(i0 - 1); tx <= TileOf(i1); ++tx) TouchTile(tx, ty);

    // Locals, not members, in the loops: the compiler cannot prove the rows do not alias
    // the members, and would reload them every step.
    const float cell = cellSize_;
    const float invR2 = 1 / (reach * reach);
    const float r2 = reach * reach;
    for (int ty = TileOf(j0); ty <= TileOf(j1); ++ty) {
        for (int tx = TileOf(i0); tx <= TileOf(i1); ++tx) {
            Tile& t = TouchTile(tx, ty);
            const int baseI = tx * kTile, baseJ = ty * kTile;
            const int tileI0 = std::max(i0, baseI), tileI1 = std::min(i1, baseI + kTile - 1);
            const int lj0 = std::max(j0, baseJ) - baseJ;
            const int lj1 = std::min(j1, baseJ + kTile - 1) - baseJ;
            for (int lj = lj0; lj <= lj1; ++lj) {
                float dy = static_cast<float>(baseJ + lj) * cell - center.y;
                float dy2 = dy * dy;
                // Also keeps the square root below from going negative.
                if (dy2 >= r2) continue;
                // Only the columns inside the kernel's circle on this row.
                float half = std::sqrt(r2 - dy2);
                int a = std::max(tileI0, static_cast<int>(std::ceil((center.x - half) / cell)));
                int b = std::min(tileI1, static_cast<int>(std::floor((center.x + half) / cell)));
                // Shifted by baseI so the loop can index with the grid column i.
                float* row = t.values + lj * kTile - baseI;
                for (int i = a; i <= b; ++i) {
                    float dx = static_cast<float>(i) * cell - center.x;
                    // Rounding can leave a rim corner just outside the circle; unclamped, squaring
                    // would turn its negative value into added density.
                    float w = std::max(0.0f, 1 - (dx * dx + dy2) * invR2);
                    row[i] += weight * w * w;
                }
            }
        }
    }
}

void DensityField::SplatCapsule(Vec2 head, Vec2 tail, float headReach, float tailReach,
                                float weight) {
    const Vec2 axis = tail - head;
    const float length2 = axis.LengthSquared();
    // Avoids dividing by a near-zero length2; tailReach is then ignored.
    if (length2 < 1e-10f) {
        Splat(head, headReach, weight);
        return;
    }
    const float inv = 1 / cellSize_;
    // The box around both end discs holds the whole capsule, because reach changes linearly
    // between them.
    const float loX = std::min(head.x - headReach, tail.x - tailReach);
    const float hiX = std::max(head.x + headReach, tail.x + tailReach);
    const float loY = std::min(head.y - headReach, tail.y - tailReach);
    const float hiY = std::max(head.y + headReach, tail.y + tailReach);
    const int i0 = static_cast<int>(std::ceil(loX * inv));
    const int i1 = static_cast<int>(std::floor(hiX * inv));
    const int j0 = static_cast<int>(std::ceil(loY * inv));
    const int j1 = static_cast<int>(std::floor(hiY * inv));
    if (i1 < i0 || j1 < j0) return;
    // If i0 is 16, corner 15 brings in the tile to the left, though no density is added there.
    for (int ty = TileOf(j0 - 1); ty <= TileOf(j1); ++ty)
        for (int tx = TileOf(i0 - 1); tx <= TileOf(i1); ++tx) TouchTile(tx, ty);

    const float cell = cellSize_;
    const float invLength2 = 1 / length2;
    for (int ty = TileOf(j0); ty <= TileOf(j1); ++ty) {
        for (int tx = TileOf(i0); tx <= TileOf(i1); ++tx) {
            Tile& t = TouchTile(tx, ty);
            const int baseI = tx * kTile, baseJ = ty * kTile;
            const int a = std::max(i0, baseI), b = std::min(i1, baseI + kTile - 1);
            const int lj0 = std::max(j0, baseJ) - baseJ;
            const int lj1 = std::min(j1, baseJ + kTile - 1) - baseJ;
            for (int lj = lj0; lj <= lj1; ++lj) {
                const float y = static_cast<float>(baseJ + lj) * cell;
                float* row = t.values + lj * kTile - baseI;
                for (int i = a; i <= b; ++i) {
                    const Vec2 p{static_cast<float>(i) * cell, y};
                    // Position along the segment, 0 at head and 1 at tail; clamping rounds off the
                    // ends. With head (0,0), tail (4,0), reaches 2 and 1, point (3,1) gives s =
                    // 0.75, reach 1.25, d2 = 1, w = 0.36, adding 0.1296 * weight.
                    const float s = std::clamp(Vec2::Dot(p - head, axis) * invLength2, 0.0f, 1.0f);
                    const float reach = headReach + (tailReach - headReach) * s;
                    const float d2 = (p - (head + axis * s)).LengthSquared();
                    // Rows are not narrowed to the shape as in Splat, so this clamp is what cuts
                    // off corners outside the capsule.
                    const float w = std::max(0.0f, 1 - d2 / (reach * reach));
                    row[i] += weight * w * w;
                }
            }
        }
    }
}

}  // namespace engine
