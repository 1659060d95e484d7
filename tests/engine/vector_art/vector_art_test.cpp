// The drawing pieces scenery is made of: walls of blocks that stay in their box and leave no
// block without a joint around it, batches that place shapes in a piece's own frame, and
// outlines the renderer can fill.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/vector_art/art_noise.h"
#include "engine/vector_art/masonry.h"
#include "engine/vector_art/shape_batch.h"
#include "engine/vector_art/silhouettes.h"

namespace engine {
namespace {

// Checks the drawing helpers through the geometry they produce, without rendering anything.
// Masonry is judged by the blocks passed to a callback and the points of its joints, a batch by
// its points and the shape it emits, and outlines by their bounding boxes. Flicker is sampled over
// a stretch of time. The tests share no state, so each can be read alone.
TEST(Masonry, BlocksTileTheBoxAndJointsStayInsideIt) {
    struct Case {
        const char* what;
        Vec2 min, max;
        MasonryDef def;
    };
    const Case cases[] = {
        {"even bricks", {0, 0}, {4, 2}, {{1, 0.5f}, 0.05f, 0.5f, 0, 1}},
        {"rough stone", {-3, -1}, {2.2f, 1.3f}, {{0.9f, 0.45f}, 0.04f, 0.37f, 0.45f, 9}},
        {"a slab thinner than a course", {0, 0}, {3, 0.2f}, {{0.85f, 0.4f}, 0.03f, 0.5f, 0.25f, 4}},
        {"a box narrower than a block", {0, 0}, {0.3f, 3}, {{0.9f, 0.45f}, 0.04f, 0.5f, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Summed area and the bounds checks work together: with every block inside the box, a gap
        // could only go unnoticed if an overlap of the same size made up for it. The even bricks
        // must add up to 4 * 2 = 8.
        float area = 0;
        ForEachBlock(c.min, c.max, c.def, [&](const MasonryBlock& b) {
            EXPECT_GE(b.min.x, c.min.x - 1e-5f);
            EXPECT_LE(b.max.x, c.max.x + 1e-5f);
            EXPECT_GE(b.min.y, c.min.y - 1e-5f);
            EXPECT_LE(b.max.y, c.max.y + 1e-5f);
            area += (b.max.x - b.min.x) * (b.max.y - b.min.y);
        });
        // The blocks cover the box exactly once: no gap, no overlap.
        EXPECT_NEAR(area, (c.max.x - c.min.x) * (c.max.y - c.min.y), 1e-3f);
        ShapeBatch joints;
        MasonryJoints(c.min, c.max, c.def, joints);
        // A joint may reach half its width past the box's edge, plus a little for rounding: 0.05
        // gives 0.025 + 0.0001.
        const float half = c.def.joint * 0.5f + 1e-4f;
        for (Vec2 p : joints.Points()) {
            EXPECT_GE(p.x, c.min.x - half);
            EXPECT_LE(p.x, c.max.x + half);
            EXPECT_GE(p.y, c.min.y - half);
            EXPECT_LE(p.y, c.max.y + half);
        }
    }
}

TEST(Masonry, ASeedGivesTheSameWallAndRowsAreStaggered) {
    // Blocks 0.5 high in a box 1 high make two rows, which is the count expected of rowStarts
    // below.
    MasonryDef def{{1, 0.5f}, 0.05f, 0.5f, 0.3f, 77};
    std::vector<float> first, again, rowStarts;
    ForEachBlock({0, 0}, {5, 1}, def, [&](const MasonryBlock& b) { first.push_back(b.max.x); });
    ForEachBlock({0, 0}, {5, 1}, def, [&](const MasonryBlock& b) { again.push_back(b.max.x); });
    // Exact float comparison is intended: the same definition must repeat the same arithmetic, or
    // a wall would change between calls.
    EXPECT_EQ(first, again);
    // With the jitter off, block ends become exact numbers: the first row's first block ends at 1,
    // the second row's at 0.5.
    def.widthJitter = 0;
    ForEachBlock({0, 0}, {5, 1}, def, [&](const MasonryBlock& b) {
        if (b.min.x == 0) rowStarts.push_back(b.max.x);  // the first block of each row
    });
    ASSERT_EQ(rowStarts.size(), 2u);
    EXPECT_FLOAT_EQ(rowStarts[0], 1.0f);
    EXPECT_FLOAT_EQ(rowStarts[1], 0.5f) << "the second course is shifted half a block";
    // A bad block size lays nothing rather than looping for ever.
    int visits = 0;
    ForEachBlock({0, 0}, {5, 1}, {{0, 0.5f}}, [&](const MasonryBlock&) { ++visits; });
    // A width above zero can be refused too: 1e9 units at 1e-6 a block would mean about 1e15
    // blocks in a row.
    ForEachBlock({0, 0}, {1e9f, 1}, {{1e-6f, 0.5f}}, [&](const MasonryBlock&) { ++visits; });
    EXPECT_EQ(visits, 0);
}

TEST(ShapeBatch, PlacesShapesInItsFrameAndEmitsOneShape) {
    ShapeBatch batch(Color::FromHex(0x3C4760));
    // A frame turned a quarter turn and doubled: local x points up the world's y.
    batch.SetFrame({10, 0}, {0, 2}, {-2, 0});
    // A local point (x, y) lands at (10 - 2y, 2x), so the corners (0, 0) and (1, 0.5) become (10,
    // 0) and (9, 2). That gives the bounds checked below.
    batch.Box(0, 0, 1, 0.5f);
    ASSERT_EQ(batch.TriangleCount(), 2u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : batch.Points()) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(minX, 9);
    EXPECT_FLOAT_EQ(maxX, 10);
    EXPECT_FLOAT_EQ(minY, 0);
    EXPECT_FLOAT_EQ(maxY, 2);
    batch.Disc({0, 0}, 1, 12);
    DrawList list;
    batch.Emit(list, -100, 3);
    ASSERT_EQ(list.Shapes().size(), 1u);
    EXPECT_EQ(list.Shapes()[0].kind, ShapeKind::Triangles);
    // The box's 2 triangles and the disc's 12 share one shape, with three points each: 42 in all.
    EXPECT_EQ(list.Shapes()[0].points.size(), 3u * (2 + 12));
    EXPECT_EQ(list.Shapes()[0].sortingLayer, -100);
    // Emitting empties the batch, so emitting again without new shapes must not add the old ones
    // twice.
    EXPECT_TRUE(batch.Empty());
    batch.Emit(list, 0, 0);
    EXPECT_EQ(list.Shapes().size(), 1u) << "an empty batch adds nothing";
}

TEST(Silhouettes, OutlinesStandWhereTheyAreAskedAndKeepTheirSize) {
    auto bounds = [](const std::vector<Vec2>& pts) {
        // Starts from the first point, so the outline must not be empty.
        Rect r{pts[0].x, pts[0].y, 0, 0};
        for (Vec2 p : pts) {
            // The far edges are taken before r.x and r.y move, because w and h are relative to
            // them. With x = 0 and w = 2, a point at -1 must give w = 3; moving x first would
            // leave it at 2.
            const float x1 = std::max(r.x + r.w, p.x), y1 = std::max(r.y + r.h, p.y);
            r.x = std::min(r.x, p.x);
            r.y = std::min(r.y, p.y);
            r.w = x1 - r.x;
            r.h = y1 - r.y;
        }
        return r;
    };
    const Rect arch = bounds(ArchOutline({2, 1}, 1.5f, 2.5f));
    // The arch is centred on x = 2, so its left edge is 2 - 1.5 / 2 = 1.25, while y = 1 is its
    // base.
    EXPECT_NEAR(arch.x, 1.25f, 1e-4f);
    EXPECT_NEAR(arch.w, 1.5f, 1e-4f);
    EXPECT_NEAR(arch.y, 1, 1e-4f);
    EXPECT_NEAR(arch.h, 2.5f, 1e-4f);
    const Rect flame = bounds(FlameOutline({0, 0}, 0.3f, 0.6f, 0));
    EXPECT_NEAR(flame.y, 0, 1e-4f);
    EXPECT_NEAR(flame.h, 0.6f, 1e-4f);
    const Rect tower = bounds(TowerOutline({0, 0}, 1, 3, 3, 0.25f));
    // The last argument adds to the height: 3 + 0.25.
    EXPECT_NEAR(tower.h, 3.25f, 1e-4f);
    EXPECT_NEAR(tower.w, 1, 1e-4f);
    const Rect spike = bounds(SpikeOutline({0, 5}, 0.4f, 2, 0));
    EXPECT_NEAR(spike.y, 3, 1e-4f) << "a hanging spike points down";
    const Rect crystal = bounds(CrystalOutline({0, 0}, {0, 3}, 0.2f, 1));
    EXPECT_NEAR(crystal.h, 1, 1e-4f) << "the direction's length does not matter";
}

TEST(Flicker, StaysInRangeAndDiffersBetweenFlames) {
    // lo and hi start at the opposite ends of the 0 to 1 range, so samples can only pull them
    // apart. The loop covers ten seconds at 60 samples a second.
    float lo = 1, hi = 0, apart = 0;
    for (int i = 0; i < 600; ++i) {
        const double t = i / 60.0;
        const float a = Flicker(t, 1), b = Flicker(t, 2);
        lo = std::min(lo, a);
        hi = std::max(hi, a);
        apart = std::max(apart, std::fabs(a - b));
        EXPECT_LE(std::fabs(Flicker(t + 1 / 60.0, 1) - a), 0.2f) << "smooth from frame to frame";
    }
    EXPECT_GE(lo, 0);
    EXPECT_LE(hi, 1);
    // A constant value would pass the range and smoothness checks, so a minimum swing is required
    // as well.
    EXPECT_GT(hi - lo, 0.4f);
    EXPECT_GT(apart, 0.3f);
}

}  // namespace
}  // namespace engine
