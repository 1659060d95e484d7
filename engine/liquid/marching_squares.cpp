#include "engine/liquid/marching_squares.h"

namespace engine {
namespace {

constexpr int kTile = DensityField::kTile;

// Corner values of a tile and its three upper/right neighbours, as one lookup.
struct TileWindow {
    const DensityField::Tile* self;
    const DensityField::Tile* right;
    const DensityField::Tile* up;
    const DensityField::Tile* upRight;
    float background;

    float At(int li, int lj) const {
        const DensityField::Tile* t = self;
        if (li >= kTile) {
            li -= kTile;
            t = lj >= kTile ? upRight : right;
        } else if (lj >= kTile) {
            t = up;
        }
        if (lj >= kTile) lj -= kTile;
        return t ? t->values[lj * kTile + li] : background;
    }
};

struct Marcher {
    float threshold;
    float cell;
    std::vector<Vec2>& out;
    std::vector<ContourSegment>* contour;

    // Point where the field crosses the threshold between corner a (value va) and b (vb);
    // always called with a the left or lower corner so both cells sharing the edge agree.
    Vec2 Cross(int ai, int aj, float va, int bi, int bj, float vb) const {
        float t = (threshold - va) / (vb - va);
        return {(static_cast<float>(ai) + t * static_cast<float>(bi - ai)) * cell,
                (static_cast<float>(aj) + t * static_cast<float>(bj - aj)) * cell};
    }

    void Triangle(Vec2 a, Vec2 b, Vec2 c) {
        // A corner exactly on the threshold puts an edge point on it; the slivers that makes
        // have no area and are dropped.
        if (Vec2::Cross(b - a, c - a) == 0) return;
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    }

    void Quad(int i0, int j0, int i1, int j1) {
        Vec2 a{i0 * cell, j0 * cell}, b{i1 * cell, j0 * cell};
        Vec2 c{i1 * cell, j1 * cell}, d{i0 * cell, j1 * cell};
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    void Segment(Vec2 from, Vec2 to) {
        if (!contour) return;
        Vec2 d = to - from;
        // Walking counter-clockwise around the region, the outside is on the right.
        contour->push_back({from, to, Vec2{d.y, -d.x}.Normalized()});
    }

    // One partly filled cell with lower-left corner (i, j) and corner values in
    // counter-clockwise order: lower-left, lower-right, upper-right, upper-left.
    void Cell(int i, int j, const float v[4]) {
        const int ci[4] = {i, i + 1, i + 1, i};
        const int cj[4] = {j, j, j + 1, j + 1};
        bool in[4];
        for (int k = 0; k < 4; ++k) in[k] = v[k] >= threshold;
        Vec2 corner[4];
        for (int k = 0; k < 4; ++k) corner[k] = {ci[k] * cell, cj[k] * cell};
        // Edge k joins corner k and k + 1; compute from its left/lower end.
        Vec2 edge[4];
        bool crossed[4];
        for (int k = 0; k < 4; ++k) {
            int n = (k + 1) & 3;
            crossed[k] = in[k] != in[n];
            if (!crossed[k]) continue;
            bool forward = k < 2;  // bottom and right edges run left/lower to right/upper
            int a = forward ? k : n, b = forward ? n : k;
            edge[k] = Cross(ci[a], cj[a], v[a], ci[b], cj[b], v[b]);
        }
        bool saddle = in[0] == in[2] && in[1] == in[3] && in[0] != in[1];
        if (saddle && (v[0] + v[1] + v[2] + v[3]) * 0.25f < threshold) {
            // Two separate corners: one triangle each.
            for (int k = 0; k < 4; ++k) {
                if (!in[k]) continue;
                int prev = (k + 3) & 3;
                Triangle(edge[prev], corner[k], edge[k]);
                Segment(edge[k], edge[prev]);
            }
            return;
        }
        // Walk the cell counter-clockwise; the result is convex, so a fan fills it.
        Vec2 poly[8];
        bool isEdge[8];
        int n = 0;
        for (int k = 0; k < 4; ++k) {
            if (in[k]) {
                poly[n] = corner[k];
                isEdge[n++] = false;
            }
            if (crossed[k]) {
                poly[n] = edge[k];
                isEdge[n++] = true;
            }
        }
        for (int k = 1; k + 1 < n; ++k) Triangle(poly[0], poly[k], poly[k + 1]);
        for (int k = 0; k < n; ++k) {
            int next = (k + 1) % n;
            if (isEdge[k] && isEdge[next]) Segment(poly[k], poly[next]);
        }
    }
};

}  // namespace

void MarchSquares(const DensityField& field, float threshold, std::vector<Vec2>& triangles,
                  std::vector<ContourSegment>* contour) {
    Marcher m{threshold, field.CellSize(), triangles, contour};
    for (const DensityField::Tile& t : field.Tiles()) {
        TileWindow w{&t, field.FindTile(t.tx + 1, t.ty), field.FindTile(t.tx, t.ty + 1),
                     field.FindTile(t.tx + 1, t.ty + 1), field.Background()};
        int baseI = t.tx * kTile, baseJ = t.ty * kTile;
        for (int lj = 0; lj < kTile; ++lj) {
            int runStart = -1;  // first column of a run of fully inside cells
            float below[kTile + 1], above[kTile + 1];
            for (int li = 0; li <= kTile; ++li) {
                below[li] = w.At(li, lj);
                above[li] = w.At(li, lj + 1);
            }
            for (int li = 0; li < kTile; ++li) {
                const float v[4] = {below[li], below[li + 1], above[li + 1], above[li]};
                int inside = (v[0] >= threshold) + (v[1] >= threshold) + (v[2] >= threshold) +
                             (v[3] >= threshold);
                if (inside == 4) {
                    if (runStart < 0) runStart = li;
                    continue;
                }
                if (runStart >= 0) {
                    m.Quad(baseI + runStart, baseJ + lj, baseI + li, baseJ + lj + 1);
                    runStart = -1;
                }
                if (inside > 0) m.Cell(baseI + li, baseJ + lj, v);
            }
            if (runStart >= 0) m.Quad(baseI + runStart, baseJ + lj, baseI + kTile, baseJ + lj + 1);
        }
    }
}

}  // namespace engine
