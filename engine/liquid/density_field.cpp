#include "engine/liquid/density_field.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DensityField::Reset(float cellSize, float background) {
    cellSize_ = cellSize;
    background_ = background;
    liveTiles_ = 0;
    index_.clear();
}

DensityField::Tile& DensityField::TouchTile(int tx, int ty) {
    auto [it, inserted] = index_.try_emplace(Key(tx, ty), static_cast<int>(liveTiles_));
    if (!inserted) return tiles_[it->second];
    if (liveTiles_ == tiles_.size()) tiles_.emplace_back();
    Tile& t = tiles_[liveTiles_++];
    t.tx = tx;
    t.ty = ty;
    std::fill(std::begin(t.values), std::end(t.values), background_);
    return t;
}

const DensityField::Tile* DensityField::FindTile(int tx, int ty) const {
    auto it = index_.find(Key(tx, ty));
    return it == index_.end() ? nullptr : &tiles_[it->second];
}

float DensityField::At(int i, int j) const {
    const Tile* t = FindTile(TileOf(i), TileOf(j));
    if (!t) return background_;
    return t->values[(j - t->ty * kTile) * kTile + (i - t->tx * kTile)];
}

int DensityField::Splat(Vec2 center, float reach, float weight) {
    float inv = 1 / cellSize_;
    int i0 = static_cast<int>(std::ceil((center.x - reach) * inv));
    int i1 = static_cast<int>(std::floor((center.x + reach) * inv));
    int j0 = static_cast<int>(std::ceil((center.y - reach) * inv));
    int j1 = static_cast<int>(std::floor((center.y + reach) * inv));
    if (i1 < i0 || j1 < j0) return 0;
    // Tiles one corner below and left of the kernel exist too: the cells there have a corner
    // inside the kernel and must be contoured.
    for (int ty = TileOf(j0 - 1); ty <= TileOf(j1); ++ty)
        for (int tx = TileOf(i0 - 1); tx <= TileOf(i1); ++tx) TouchTile(tx, ty);

    float invR2 = 1 / (reach * reach);
    int covered = 0;
    for (int ty = TileOf(j0); ty <= TileOf(j1); ++ty) {
        for (int tx = TileOf(i0); tx <= TileOf(i1); ++tx) {
            Tile& t = TouchTile(tx, ty);
            int baseI = tx * kTile, baseJ = ty * kTile;
            int li0 = std::max(i0, baseI) - baseI, li1 = std::min(i1, baseI + kTile - 1) - baseI;
            int lj0 = std::max(j0, baseJ) - baseJ, lj1 = std::min(j1, baseJ + kTile - 1) - baseJ;
            for (int lj = lj0; lj <= lj1; ++lj) {
                float dy = (baseJ + lj) * cellSize_ - center.y;
                float dy2 = dy * dy;
                float* row = t.values + lj * kTile;
                for (int li = li0; li <= li1; ++li) {
                    float dx = (baseI + li) * cellSize_ - center.x;
                    float q = (dx * dx + dy2) * invR2;
                    if (q < 1) {
                        float w = 1 - q;
                        row[li] += weight * w * w;
                        ++covered;
                    }
                }
            }
        }
    }
    return covered;
}

}  // namespace engine
