/*
 * Checks the geometry code by measuring its triangles: the summed area shows whether a shape is
 * covered without gaps or overlaps, and centroid or point tests show whether anything spills out.
 * Polygons, stroked paths and rounded rectangles each get ordinary shapes with areas known by
 * hand, then inputs at the limits, such as repeated points, zero width or an oversized radius.
 */
#include "engine/render/tessellate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The absolute value makes the area independent of the triangle's winding.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs(Vec2::Cross(b - a, c - a)) * 0.5f;
}

// Overlapping triangles are counted twice, so an overlap raises the sum just as a gap lowers it.
float TotalArea(const std::vector<Vec2>& tris) {
    float sum = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        sum += TriangleArea(tris[i], tris[i + 1], tris[i + 2]);
    return sum;
}

// Even-odd point-in-polygon.
bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
    // Flips for each edge crossed by a ray from p towards larger x. The y comparison is false for
    // horizontal edges, so the division is never by zero.
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

struct PolygonCase {
    const char* name;
    std::vector<Vec2> points;
    float area;
};

// The area alone could hide a gap balanced by a triangle outside, so each centroid must also lie
// within the outline. The L is given in both directions because winding must not matter.
TEST(TriangulatePolygon, CoversExactlyTheOutlineOfSimplePolygons) {
    const PolygonCase cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"L, concave", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"L, clockwise", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 3},
        // A comb: three teeth whose gaps a triangle fan would fill.
        {"comb",
         {{0, 0},
          {5, 0},
          {5, 3},
          {4, 3},
          {4, 1},
          {3, 1},
          {3, 3},
          {2, 3},
          {2, 1},
          {1, 1},
          {1, 3},
          {0, 3}},
         5 + 3 * 2},
        {"arrow, reflex tip near an ear", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}, 6},
        {"repeated and collinear points",
         {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}, {0, 0}},
         4},
        {"pixel-sized coordinates",
         {{100, 100}, {900, 100}, {900, 500}, {500, 300}, {100, 500}},
         800 * 400 - 800 * 200 / 2},
    };
    for (const PolygonCase& c : cases) {
        std::vector<Vec2> tris;
        EXPECT_TRUE(TriangulatePolygon(c.points, tris)) << c.name;
        ASSERT_EQ(tris.size() % 3, 0u) << c.name;
        // The tolerance grows with the area, since float rounding does too: the pixel-sized case
        // has an area of 240000 and may be off by 24.
        EXPECT_NEAR(TotalArea(tris), c.area, c.area * 1e-4f) << c.name;
        for (size_t i = 0; i < tris.size(); i += 3) {
            const Vec2 centroid = (tris[i] + tris[i + 1] + tris[i + 2]) / 3;
            EXPECT_TRUE(Inside(c.points, centroid))
                << c.name << ": triangle " << i / 3 << " spills out";
        }
    }
}

TEST(TriangulatePolygon, ReportsASelfCrossingOutlineAndDegenerateInputDrawsNothing) {
    std::vector<Vec2> tris;
    EXPECT_FALSE(TriangulatePolygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, tris));  // bow tie
    // A crossing outline returns false but still yields triangles, so a caller gets something to
    // draw.
    EXPECT_FALSE(tris.empty());

    for (const std::vector<Vec2>& degenerate :
         {std::vector<Vec2>{}, {{1, 1}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}}) {
        // Keeps triangles from the bow tie or the previous input out of the area.
        tris.clear();
        EXPECT_TRUE(TriangulatePolygon(degenerate, tris));
        // Area is checked instead of an empty list, which leaves flat triangles from collinear
        // points acceptable.
        EXPECT_NEAR(TotalArea(tris), 0, 1e-6f);
    }
}

TEST(StrokePolyline, HasTheAreaOfItsWidthAlongThePath) {
    std::vector<Vec2> tris;
    // Closed square of side 10, width 2 centred on the edge: 12^2 - 8^2 with mitred corners.
    StrokePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2, true, tris);
    EXPECT_NEAR(TotalArea(tris), 80, 1e-3f);

    tris.clear();
    // Two pieces of length 5 at width 0.5 give 5. The repeated middle point must add nothing, and
    // the ends are cut flat, as caps would add area.
    StrokePolyline({{0, 0}, {3, 4}, {3, 4}, {6, 8}}, 0.5f, false, tris);  // straight, 10 long
    EXPECT_NEAR(TotalArea(tris), 5, 1e-3f);

    tris.clear();
    // A path without length and a stroke without width both produce no triangles.
    StrokePolyline({{0, 0}, {0, 0}}, 1, false, tris);
    StrokePolyline({{0, 0}, {1, 0}}, 0, false, tris);
    EXPECT_TRUE(tris.empty());
}

TEST(StrokePolyline, SharpTurnsAreBevelledInsteadOfSpiking) {
    // A hairpin: the plain miter at the tip would reach far beyond the stroke.
    const std::vector<Vec2> path{{0, 0}, {10, 0.2f}, {0, 0.4f}};
    std::vector<Vec2> tris;
    StrokePolyline(path, 1, false, tris);
    ASSERT_FALSE(tris.empty());
    // The half angle at the tip is about 0.02, so a full miter would reach 0.5 / 0.02 = 25 past
    // it. The limit of 1 leaves room for the half width of 0.5.
    for (Vec2 p : tris) EXPECT_LE(p.x, 10 + 1.0f) << p.y;
}

TEST(RoundedRectPoints, StaysInsideTheRectangleAndTurnsCounterClockwise) {
    const std::vector<Vec2> pts = RoundedRectPoints({0, 0}, {4, 2}, 0.5f, 0, 4);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        // The arc's nearest point to the sharp corner (2, 1) is r * (sqrt(2) - 1) away, about
        // 0.207 for r = 0.5. A point closer than that would mean a corner cut too little.
        EXPECT_GE(Vec2::Distance(p, {2, 1}), 0.5f * (std::sqrt(2.0f) - 1) - 1e-4f)
            << "corner not rounded";
    }
    EXPECT_NEAR(minX, -2, 1e-5f);
    EXPECT_NEAR(maxX, 2, 1e-5f);
    EXPECT_NEAR(minY, -1, 1e-5f);
    EXPECT_NEAR(maxY, 1, 1e-5f);
    // A positive signed area means counter-clockwise order.
    EXPECT_GT(SignedArea(pts), 0);
    // Area of a rounded rectangle: w*h minus (4 - pi) r^2, up to the arcs' chords.
    EXPECT_NEAR(SignedArea(RoundedRectPoints({0, 0}, {4, 2}, 0.5f, 0, 32)), 8 - (4 - kPi) * 0.25f,
                0.01f);

    // A quarter turn swaps the extents; an oversized radius is clamped to a stadium.
    for (Vec2 p : RoundedRectPoints({0, 0}, {4, 2}, 0, kPi / 2, 1)) {
        // With radius 0 the points are the bare corners, so each must sit exactly at 1 across and
        // 2 up or down after the turn.
        EXPECT_NEAR(std::fabs(p.x), 1, 1e-5f);
        EXPECT_NEAR(std::fabs(p.y), 2, 1e-5f);
    }
    for (Vec2 p : RoundedRectPoints({0, 0}, {4, 2}, 50, 0, 8)) EXPECT_LE(std::fabs(p.y), 1 + 1e-5f);
}

}  // namespace
}  // namespace engine
