#pragma once
// Outlines of the shapes scenery is built from, as point lists in a y-up space, ready for a
// Polygon shape (either winding) or ShapeBatch::Convex (those marked convex).

#include <vector>

#include "engine/math/vec.h"

namespace engine {

// A doorway or window: a box `width` wide whose top is a half circle, standing on `base`
// (the middle of its bottom edge), `height` tall in all (at least width / 2). Convex.
std::vector<Vec2> ArchOutline(Vec2 base, float width, float height, int arcSegments = 10);

// A flame standing on `base`: a teardrop `width` wide and `height` tall whose tip leans
// `lean` (a fraction of the height) sideways. Convex.
std::vector<Vec2> FlameOutline(Vec2 base, float width, float height, float lean);

// A crystal growing from `base` along `direction` (need not be unit length): a long
// hexagonal prism with a pointed tip, `width` wide and `length` long. Convex.
std::vector<Vec2> CrystalOutline(Vec2 base, Vec2 direction, float width, float length);

// A tower standing on `base`, `width` wide and `height` tall up to its battlements: `merlons`
// teeth (at least 1) of `merlonHeight` along its top. Not convex.
std::vector<Vec2> TowerOutline(Vec2 base, float width, float height, int merlons,
                               float merlonHeight);

// A rock spike hanging from (or, with a negative length, standing on) `root`: a narrow
// triangle with a bent middle, `width` wide at the root. Not convex.
std::vector<Vec2> SpikeOutline(Vec2 root, float width, float length, float bend);

}  // namespace engine
