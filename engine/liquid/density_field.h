#pragma once
// A sparse scalar field sampled on the corners of a square grid, stored in tiles that exist
// only where something was splatted. The liquid mesher splats metaball kernels into it and
// contours it; memory and time follow the liquid's area, not the level's.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class DensityField {
  public:
    static constexpr int kTile = 16;  // corners per tile side

    struct Tile {
        int tx = 0, ty = 0;                // tile coordinates
        float values[kTile * kTile] = {};  // row-major, y outer
    };

    // Empties the field (tiles are recycled) and sets the grid: corner (i, j) sits at
    // (i * cellSize, j * cellSize). `background` is the value of corners never touched.
    void Reset(float cellSize, float background = 0);

    float CellSize() const { return cellSize_; }
    float Background() const { return background_; }
    // Changes the value of untouched corners, keeping the tiles (for transforming a field).
    void SetBackground(float background) { background_ = background; }

    // Adds the kernel w = (1 - d^2 / R^2)^2 for d < R around `center`, R = `reach`, scaled by
    // `weight`.
    void Splat(Vec2 center, float reach, float weight = 1);

    // A kernel stretched along the segment from `head` to `tail`: the same falloff, over the
    // distance to the segment, with a reach that tapers linearly from `headReach` to
    // `tailReach` (a drawn drop's trail). A zero-length segment is Splat at `head`.
    void SplatCapsule(Vec2 head, Vec2 tail, float headReach, float tailReach, float weight = 1);

    // The value at corner (i, j); the background where no tile exists.
    float At(int i, int j) const;

    // The live tiles (recycled ones are not included).
    std::span<const Tile> Tiles() const { return {tiles_.data(), liveTiles_}; }
    std::span<Tile> Tiles() { return {tiles_.data(), liveTiles_}; }
    // The tile at tile coordinates, or nullptr.
    const Tile* FindTile(int tx, int ty) const;

  private:
    // Open-addressing index from tile coordinates to tiles_. A slot is live when its stamp
    // equals stamp_, so Reset empties the index without touching it.
    struct Slot {
        int tx = 0, ty = 0;
        int tile = -1;
        uint32_t stamp = 0;
    };

    Tile& TouchTile(int tx, int ty);
    size_t SlotOf(int tx, int ty) const;
    void Grow();

    float cellSize_ = 0.1f;
    float background_ = 0;
    std::vector<Tile> tiles_;
    size_t liveTiles_ = 0;
    std::vector<Slot> slots_;  // power-of-two size, at most half full
    uint32_t stamp_ = 1;
};

// Tile coordinate of grid index `i` (floor division).
inline int TileOf(int i) {
    return i >= 0 ? i / DensityField::kTile
                  : -((-i + DensityField::kTile - 1) / DensityField::kTile);
}

}  // namespace engine
