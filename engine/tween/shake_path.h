#pragma once
// Internal: the zig-zag a shake follows. A shake of duration d and vibrato v visits
// max(2, round(v * d)) - 1 random offsets and ends on offset zero, so a shaken value always comes
// back to where it started. Each new direction turns roughly around (180 degrees) from the last,
// give or take `randomness` degrees; with fade-out the offsets shrink linearly to nothing.

#include <vector>

#include "engine/core/random.h"
#include "engine/math/vec.h"

namespace engine::tween_detail {

struct ShakeShape {
    Vec2 strength{1, 1};  // per axis; a one-axis shake (rotation) uses x
    int vibrato = 10;     // direction changes per second
    float randomness = 90;
    bool fadeOut = true;
    bool oneAxis = false;
};

class ShakePath {
  public:
    void Generate(Random& rng, const ShakeShape& shape, float duration);
    // Offset at progress p in [0, 1] (clamped): zero at both ends.
    Vec2 At(float p) const;
    int Segments() const { return static_cast<int>(points_.size()) - 1; }

  private:
    std::vector<Vec2> points_;  // first and last are zero
};

}  // namespace engine::tween_detail
