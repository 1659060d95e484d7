/*
 * Builds scenery outlines as point lists from a few measures. Each function stands alone and
 * returns a new list, with the edge from the last point back to the first left implied.
 */
#include "engine/vector_art/silhouettes.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<Vec2> ArchOutline(Vec2 base, float width, float height, int arcSegments) {
    const float r = width * 0.5f;
    // Width 2 and height 3 give radius 1, an arc starting 2 above the base and a top at 3. A
    // height below the radius still gets the full half circle, which then starts at the base and
    // repeats the corner points.
    const float spring = base.y + std::max(height - r, 0.0f);  // where the arc starts
    std::vector<Vec2> out{{base.x - r, base.y}, {base.x + r, base.y}};
    arcSegments = std::max(arcSegments, 2);
    for (int k = 0; k <= arcSegments; ++k) {
        const float a = kPi * static_cast<float>(k) / static_cast<float>(arcSegments);
        out.push_back({base.x + r * std::cos(a), spring + r * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> FlameOutline(Vec2 base, float width, float height, float lean) {
    // A round belly low down narrowing to the tip: half circle under, two curves over.
    const float r = width * 0.5f;
    const Vec2 belly{base.x, base.y + r};
    const Vec2 tip{base.x + lean * height, base.y + height};
    std::vector<Vec2> out;
    constexpr int kBelly = 8, kSide = 5;
    for (int k = 0; k <= kBelly; ++k) {
        const float a = kPi + kPi * static_cast<float>(k) / kBelly;  // left, bottom, right
        out.push_back({belly.x + r * std::cos(a), belly.y + r * std::sin(a)});
    }
    const Vec2 right{belly.x + r, belly.y}, left{belly.x - r, belly.y};
    // Starts at 1 because the belly loop has already added the right-hand point.
    for (int k = 1; k < kSide; ++k) {
        const float t = static_cast<float>(k) / kSide;
        // The factor (1 - t) keeps the swelling low: about 0.16 r at t = 0.2 but 0.04 r at 0.8.
        const float bulge = std::sin(t * kPi) * r * 0.35f * (1 - t);
        out.push_back(Vec2::Lerp(right, tip, t) + Vec2{bulge, 0});
    }
    out.push_back(tip);
    for (int k = kSide - 1; k >= 1; --k) {
        const float t = static_cast<float>(k) / kSide;
        const float bulge = std::sin(t * kPi) * r * 0.35f * (1 - t);
        out.push_back(Vec2::Lerp(left, tip, t) - Vec2{bulge, 0});
    }
    return out;
}

// Only the angle of direction counts, as length sets the size. For an upward crystal with y up,
// the points run clockwise, unlike those of the arch.
std::vector<Vec2> CrystalOutline(Vec2 base, Vec2 direction, float width, float length) {
    const Vec2 d = direction.Normalized();
    const Vec2 n{-d.y, d.x};
    const float h = width * 0.5f;
    const Vec2 shoulder = base + d * (length * 0.72f);
    return {base - n * (h * 0.7f), base + n * (h * 0.7f), shoulder + n * h, base + d * length,
            shoulder - n * h};
}

std::vector<Vec2> TowerOutline(Vec2 base, float width, float height, int merlons,
                               float merlonHeight) {
    merlons = std::max(merlons, 1);
    const float x0 = base.x - width * 0.5f, x1 = base.x + width * 0.5f;
    const float top = base.y + height;
    std::vector<Vec2> out{{x0, base.y}, {x1, base.y}};
    // Teeth and gaps of equal width, a tooth at each end: 2 * merlons - 1 slots.
    const int slots = 2 * merlons - 1;
    const float slot = width / static_cast<float>(slots);
    // Runs from right to left to carry on from the lower right corner. With 3 merlons and width 5
    // there are 5 slots of width 1, and slots 0, 2 and 4 are teeth. Two or more merlons make the
    // outline concave, so a fan such as ShapeBatch::Convex would spill into the gaps.
    for (int s = slots - 1; s >= 0; --s) {
        const float right = x0 + slot * static_cast<float>(s + 1), left = right - slot;
        const bool tooth = s % 2 == 0;
        const float y = tooth ? top + merlonHeight : top;
        out.push_back({right, y});
        out.push_back({left, y});
    }
    return out;
}

// A positive length hangs down with y up, a negative one stands. The middle shifts by the full
// bend and the tip by half of it, which curves the spike.
std::vector<Vec2> SpikeOutline(Vec2 root, float width, float length, float bend) {
    const float h = width * 0.5f;
    const Vec2 tip{root.x + bend * 0.5f, root.y - length};
    const Vec2 mid{root.x + bend, root.y - length * 0.55f};
    // Counter-clockwise for a hanging spike, clockwise for a standing one.
    return {{root.x - h, root.y},
            {mid.x - h * 0.45f, mid.y},
            tip,
            {mid.x + h * 0.45f, mid.y},
            {root.x + h, root.y}};
}

}  // namespace engine
