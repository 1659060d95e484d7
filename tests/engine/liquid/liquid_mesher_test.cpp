/*
 * Tests LiquidMesher by building meshes from a few particles and measuring their geometry. The
 * helpers ahead of the tests answer how much area a triangle list has, which points it covers and
 * how many separate pieces it forms, and Find picks out the mesh of one part and colour. A test
 * sets up a definition, calls Build with particles and a time, and compares the result with what
 * circles of the given radii should give, within a tolerance for the grid. Several tests build
 * repeatedly with one mesher, so they also rely on nothing being carried over from the frame
 * before.
 */
#include "engine/liquid/liquid_mesher.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr Color kLava = Color::FromHex(0xFF5A1F);
constexpr Color kStone = Color::FromHex(0x7B3916);

// The sum is signed: counter-clockwise triangles add and clockwise ones subtract, so comparing it
// with a positive area also checks the winding. Overlapping triangles count twice, which makes an
// area test catch doubled geometry too.
float Area(const std::vector<Vec2>& tri) {
    float a = 0;
    for (size_t i = 0; i + 2 < tri.size(); i += 3)
        a += 0.5f * Vec2::Cross(tri[i + 1] - tri[i], tri[i + 2] - tri[i]);
    return a;
}

// The point is outside only when it lies left of one edge and right of another. That works for
// either winding, and a point exactly on an edge counts as inside, so points on a seam between two
// triangles are covered.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b),
          d3 = Vec2::Cross(a - c, p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

bool Covers(const std::vector<Vec2>& tri, Vec2 p) {
    for (size_t i = 0; i + 2 < tri.size(); i += 3)
        if (InTriangle(p, tri[i], tri[i + 1], tri[i + 2])) return true;
    return false;
}

// Clamping t keeps the nearest point between a and b. The floor under the squared length avoids
// dividing by zero when both ends coincide; the result is then the distance to a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float t = Clamp01(Vec2::Dot(p - a, ab) / std::max(ab.LengthSquared(), 1e-12f));
    return Vec2::Distance(p, a + ab * t);
}

// Number of connected pieces: triangles touching at a vertex or along an edge are joined.
int Components(const std::vector<Vec2>& tri) {
    // Union-find over triangles: each starts as its own root, touching pairs are joined, and the
    // roots left at the end are the pieces.
    int n = static_cast<int>(tri.size() / 3);
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    // Tests the corners of each triangle against the edges of the other, in both directions,
    // because a corner may meet the middle of a longer edge and the two then share no vertex. The
    // small tolerance absorbs rounding in vertices that should coincide.
    auto touch = [&](int a, int b) {
        for (int i = 0; i < 3; ++i)
            for (int e = 0; e < 3; ++e)
                if (SegmentDistance(tri[a * 3 + i], tri[b * 3 + e], tri[b * 3 + (e + 1) % 3]) <
                        1e-5f ||
                    SegmentDistance(tri[b * 3 + i], tri[a * 3 + e], tri[a * 3 + (e + 1) % 3]) <
                        1e-5f)
                    return true;
        return false;
    };
    // Comparing roots first skips the costly geometric test for pairs already joined through other
    // triangles. The loop still visits every pair, so it suits only small meshes.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            if (find(a) != find(b) && touch(a, b)) parent[find(a)] = find(b);
    int roots = 0;
    for (int i = 0; i < n; ++i) roots += find(i) == i;
    return roots;
}

// The colour must match exactly. The result points into the caller's pieces, so it is good only as
// long as they are, and it is null when there is no such piece.
const LiquidMeshPiece* Find(std::span<const LiquidMeshPiece> pieces, LiquidPart part, Color color) {
    for (const LiquidMeshPiece& p : pieces)
        if (p.part == part && p.color == color) return &p;
    return nullptr;
}

TEST(LiquidMesher, EmptyInputGivesNothing) {
    // The optional parts are switched on so that they have to cope with no particles as well.
    LiquidMesher mesher({.color = kLava, .glow = true, .band = true, .topHighlight = true});
    EXPECT_TRUE(mesher.Build({}, 0).empty());
    DrawList list;
    mesher.AppendTo(list, 0, 0);
    EXPECT_TRUE(list.Shapes().empty());
    // After a non-empty frame, an empty one clears the mesh again.
    LiquidParticle one{{0, 0}, 0.2f, kLava};
    EXPECT_FALSE(mesher.Build({&one, 1}, 0).empty());
    EXPECT_TRUE(mesher.Build({}, 0).empty());
}

TEST(LiquidMesher, LoneParticleGivesARoundClosedBlobOfItsRadius) {
    struct Case {
        Vec2 center;
        float radius;
        float cell;
    };
    // Positions straddle grid tiles on both sides of zero and far from the origin.
    const Case cases[] = {
        {{0, 0}, 0.5f, 0.05f},
        {{-3.27f, -1.05f}, 0.3f, 0.05f},
        {{100.03f, 250.7f}, 0.12f, 0.03f},
        {{0.8f, -0.8f}, 0.1f, 0.04f},
    };
    for (const Case& c : cases) {
        // The grid runs from 10 cells per radius in the first case down to 2.5 in the last, so the
        // tolerances have to hold for a coarse outline too.
        LiquidMesher mesher({.color = kLava, .cellSize = c.cell});
        LiquidParticle p{c.center, c.radius, kLava};
        auto pieces = mesher.Build({&p, 1}, 0);
        ASSERT_EQ(pieces.size(), 1u);
        const std::vector<Vec2>& tri = pieces[0].triangles;
        ASSERT_EQ(tri.size() % 3, 0u);
        float expected = kPi * c.radius * c.radius;
        EXPECT_NEAR(Area(tri), expected, 0.04f * expected) << c.center.x;
        EXPECT_EQ(Components(tri), 1) << c.center.x;
        // Sixteen directions, 22.5 degrees apart, bracket the outline between 0.85 and 1.15 radii.
        // The area alone would not notice a blob that is squashed or shifted.
        for (int k = 0; k < 16; ++k) {
            Vec2 dir = Vec2{1, 0}.Rotated(k * kPi / 8);
            EXPECT_TRUE(Covers(tri, c.center + dir * (0.85f * c.radius))) << c.center.x << " " << k;
            EXPECT_FALSE(Covers(tri, c.center + dir * (1.15f * c.radius)))
                << c.center.x << " " << k;
        }
        EXPECT_TRUE(Covers(tri, c.center));
    }
}

TEST(LiquidMesher, NearParticlesMergeFarOnesStayApart) {
    struct Case {
        float distance;  // in radii
        int pieces;
    };
    // Kernels reach two radii: bridged up to about 2.7 radii apart, never past 4.
    const Case cases[] = {{1.0f, 1}, {2.2f, 1}, {2.6f, 1}, {3.2f, 2}, {6, 2}};
    for (const Case& c : cases) {
        LiquidMesher mesher({.color = kLava, .cellSize = 0.02f});
        const float r = 0.1f;
        // The offset of 0.013 is not a multiple of the 0.02 cell, so the centres do not sit
        // exactly on grid lines.
        LiquidParticle ps[2] = {{{0.013f, 0.2f}, r, kLava},
                                {{0.013f + c.distance * r, 0.2f}, r, kLava}};
        auto pieces = mesher.Build(ps, 0);
        // Particles of one colour share a single mesh piece even when their blobs are apart, so
        // the separation has to be counted in the triangles.
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(Components(pieces[0].triangles), c.pieces) << c.distance;
        // The midpoint is liquid exactly when they merged.
        EXPECT_EQ(Covers(pieces[0].triangles, {0.013f + c.distance * r / 2, 0.2f}), c.pieces == 1)
            << c.distance;
    }
}

TEST(LiquidMesher, OtherColoursAreMeshedAsTheirOwnGroups) {
    const Color glowColor = Color::FromHex(0xFF8A3A, 0.4f);
    LiquidMesher mesher({.color = kLava, .cellSize = 0.025f, .glow = true, .glowColor = glowColor});
    // Touching lava and stone: same colour would merge, different colours must not.
    const LiquidParticle ps[] = {
        {{0, 0}, 0.15f, kLava},
        {{0.25f, 0}, 0.15f, kStone},
        {{0.5f, 0}, 0.15f, kStone},
        {{3, 0}, 0.15f, Color::FromHex(0x2F8CFF)},
    };
    // The stone at 0.25 is about 1.7 radii from the lava, well within the distance at which equal
    // colours would bridge.
    auto pieces = mesher.Build(ps, 0);
    const LiquidMeshPiece* lava = Find(pieces, LiquidPart::Body, kLava);
    const LiquidMeshPiece* stone = Find(pieces, LiquidPart::Body, kStone);
    const LiquidMeshPiece* water = Find(pieces, LiquidPart::Body, Color::FromHex(0x2F8CFF));
    const LiquidMeshPiece* glow = Find(pieces, LiquidPart::Glow, glowColor);
    ASSERT_TRUE(lava && stone && water && glow);
    // Three bodies, one for each colour, and a single glow.
    EXPECT_EQ(pieces.size(), 4u);
    EXPECT_TRUE(Covers(lava->triangles, {0, 0}));
    EXPECT_FALSE(Covers(lava->triangles, {0.25f, 0}));
    EXPECT_TRUE(Covers(stone->triangles, {0.25f, 0}));
    EXPECT_TRUE(Covers(stone->triangles, {0.375f, 0}));  // the two stones merge
    EXPECT_FALSE(Covers(stone->triangles, {0, 0}));
    EXPECT_EQ(Components(stone->triangles), 1);
    // Only the live liquid glows, and the glow is drawn first, behind everything.
    EXPECT_EQ(pieces[0].part, LiquidPart::Glow);
    EXPECT_FALSE(Covers(glow->triangles, {3, 0}));
    // The glow is expected at 1.6 times the radius, so its area grows by 1.6 squared, or 2.56
    // times.
    EXPECT_NEAR(Area(glow->triangles), Area(lava->triangles) * 1.6f * 1.6f,
                0.06f * Area(glow->triangles));
}

TEST(LiquidMesher, BandStaysInsideTheBlobAndMovesWithTime) {
    LiquidMeshDef def{.color = kLava, .cellSize = 0.04f, .band = true};
    LiquidMesher mesher(def);
    // A block of 240 particles, 0.1 apart and 0.1 in radius, overlaps into one solid body wide
    // enough for the band to move along.
    std::vector<LiquidParticle> pool;
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 8; ++j) pool.push_back({{i * 0.1f, j * 0.1f}, 0.1f, kLava});
    auto bandAt = [&](float time) {
        auto pieces = mesher.Build(pool, time);
        const LiquidMeshPiece* body = Find(pieces, LiquidPart::Body, kLava);
        const LiquidMeshPiece* band = Find(pieces, LiquidPart::Band, def.bandColor);
        EXPECT_TRUE(body && band);
        // The EXPECT above does not stop the lambda, and an ASSERT cannot be used where a value is
        // returned, so this guards the dereferences below.
        if (!body || !band) return std::vector<Vec2>{};
        for (size_t i = 0; i < band->triangles.size(); i += 3) {
            // The centre of each triangle is tested instead of its corners, since a corner lying
            // on the body's outline could fall outside by rounding.
            Vec2 c = (band->triangles[i] + band->triangles[i + 1] + band->triangles[i + 2]) / 3;
            EXPECT_TRUE(Covers(body->triangles, c)) << c.x << "," << c.y;
        }
        EXPECT_GT(Area(band->triangles), 0.1f * Area(body->triangles));
        EXPECT_LT(Area(band->triangles), 0.5f * Area(body->triangles));
        // Returned by value, so the triangles can be compared after later calls have rebuilt the
        // mesh.
        return band->triangles;
    };
    std::vector<Vec2> early = bandAt(0);
    std::vector<Vec2> later = bandAt(2.5f);  // 0.3 units further along
    EXPECT_NE(early, later);
    EXPECT_EQ(bandAt(0), early);  // the band depends on time alone
}

TEST(LiquidMesher, TopHighlightLiesOnTheUpperOutline) {
    LiquidMeshDef def{.color = Color::FromHex(0x2F8CFF), .cellSize = 0.02f, .topHighlight = true};
    LiquidMesher mesher(def);
    LiquidParticle p{{1, 1}, 0.3f, def.color};
    auto pieces = mesher.Build({&p, 1}, 0);
    const LiquidMeshPiece* edge = Find(pieces, LiquidPart::Highlight, def.highlightColor);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(pieces.back().part, LiquidPart::Highlight);  // drawn over the body
    float minY = 1e9f;
    for (Vec2 v : edge->triangles) {
        minY = std::min(minY, v.y);
        float d = Vec2::Distance(v, p.position);
        // Vertices must lie between the blob's outline and one strip width further in, with 0.01
        // allowed for the grid.
        EXPECT_GT(d, 0.3f - def.highlightWidth - 0.01f);
        EXPECT_LT(d, 0.3f + 0.01f);
    }
    // Normals at least half up: the strip ends 30 degrees above the horizontal.
    EXPECT_GT(minY, 1 + 0.3f * std::sin(30 * kDegToRad) - def.highlightWidth - 0.02f);
    // Covers the top arc: a strip about 0.05 wide along 2/3 of a half circle.
    float expected = def.highlightWidth * 0.3f * (2 * kPi / 3);
    // The arc length is taken at the outer radius, while the strip lies inside it and is a little
    // shorter. The 20% tolerance takes in that difference as well as the grid error.
    EXPECT_NEAR(Area(edge->triangles), expected, 0.2f * expected);
}

TEST(LiquidMesher, BadParticlesAndSettingsAreLoggedAndSkipped) {
    // The capture has to exist before the mesher, because the bad settings are reported while it
    // is being constructed.
    log::ScopedLogCapture capture;
    LiquidMesher mesher({.color = kLava, .cellSize = 0, .reach = 0.5f});
    EXPECT_TRUE(capture.Contains("cellSize"));
    EXPECT_TRUE(capture.Contains("reach"));
    const LiquidParticle ps[] = {
        {{0, 0}, 0.3f, kLava}, {{1, 1}, 0, kLava},
        {{2, 2}, -1, kLava},   {{std::nanf(""), 0}, 0.1f, kLava},
        {{5, 5}, 1e6f, kLava},  // a kernel covering a whole grid of cells
    };
    // Drops the messages about the settings, so that what is found next comes from Build.
    capture.Clear();
    auto pieces = mesher.Build(ps, 0);
    EXPECT_TRUE(capture.Contains("skipped 4 of 5"));
    ASSERT_EQ(pieces.size(), 1u);
    // The one good particle still gives a disc of radius 0.3, which shows that the mesher goes on
    // with usable settings in place of the rejected ones.
    EXPECT_NEAR(Area(pieces[0].triangles), kPi * 0.09f, 0.05f * kPi * 0.09f);
}

TEST(LiquidMesher, FoamMarksSplashingDropsAndBubblesStayInsideTheBlob) {
    // A bubble share of 1 lets every particle have a bubble, so a test with a single particle does
    // not depend on which ones are picked.
    LiquidMesher mesher({.color = kLava,
                         .cellSize = 0.02f,
                         .bubbles = true,
                         .bubbleColor = {1, 1, 0, 1},
                         .bubbleShare = 1.0f,
                         .foam = true,
                         .foamColor = {1, 1, 1, 1}});
    struct Case {
        Vec2 velocity;
        bool foams;
    };
    // A pour falls straight down clear; drops thrown sideways or up on landing foam.
    const Case cases[] = {{{0, -4}, false},
                          {{0.3f, -2}, false},
                          {{1.5f, 0}, true},
                          {{-1.5f, -1}, true},
                          {{0, 1}, true}};
    for (const Case& c : cases) {
        LiquidParticle p{{0.5f, 0.5f}, 0.1f, kLava, c.velocity};
        const auto pieces = mesher.Build({&p, 1}, 0.3f);
        const LiquidMeshPiece* foam = Find(pieces, LiquidPart::Foam, {1, 1, 1, 1});
        EXPECT_EQ(foam != nullptr, c.foams) << c.velocity.x << ", " << c.velocity.y;
        const LiquidMeshPiece* body = Find(pieces, LiquidPart::Body, kLava);
        ASSERT_NE(body, nullptr);
        // Either entry may be null: foam in the cases that stay clear, and bubbles because they
        // come and go with time.
        for (const LiquidMeshPiece* extra : {foam, Find(pieces, LiquidPart::Bubbles, {1, 1, 0, 1})})
            if (extra) {
                for (Vec2 q : extra->triangles)
                    EXPECT_LT((q - p.position).Length(), p.radius) << "drawn inside the drop";
            }
    }
    // Bubbles come and go: over a period each particle's bubble is sometimes there, sometimes not.
    LiquidParticle p{{0, 0}, 0.1f, kLava};
    // The 36 samples run from 0 to 1.75 in steps of 0.05. The bubble must show in more than half
    // of them but not in all.
    int shown = 0;
    for (int k = 0; k < 36; ++k)
        shown +=
            Find(mesher.Build({&p, 1}, k * 0.05f), LiquidPart::Bubbles, {1, 1, 0, 1}) != nullptr;
    EXPECT_GT(shown, 18);
    EXPECT_LT(shown, 36);
}

// Width of what `tri` covers along the row at height y, sampled every 0.005 from x0 to x1.
float CoveredWidth(const std::vector<Vec2>& tri, float y, float x0, float x1) {
    int n = 0;
    // Counts covered samples, so gaps are left out and separate stretches add up. A shape 0.2 wide
    // gives about 40 hits, and the result is exact only to about one step.
    for (float x = x0; x <= x1; x += 0.005f) n += Covers(tri, {x, y});
    return static_cast<float>(n) * 0.005f;
}

TEST(LiquidMesher, APourIsDrawnAsOneStreamThatNarrowsAsItFallsAndDropsBreakOff) {
    constexpr Color kWater = Color::FromHex(0x2F8CFF);
    const LiquidMeshDef still{.color = kWater, .cellSize = 0.02f};
    LiquidMeshDef pouring = still;
    pouring.pour = true;
    // A falling stream whose drops draw apart as they speed up (gaps from 0.3 to 0.5, wider
    // than a merged blob reaches), and one drop far below it.
    std::vector<LiquidParticle> stream;
    float y = 2;
    // The drops land at y = 2, 1.7, 1.35, 0.95, 0.5 and 0, with speeds from 2 to 7. The gaps are 3
    // to 5 radii, while round blobs bridge only up to about 2.7.
    for (int k = 0; k < 6; ++k) {
        stream.push_back({{0, y}, 0.1f, kWater, {0, -2.0f - static_cast<float>(k)}});
        y -= 0.3f + 0.05f * static_cast<float>(k);
    }
    // After the loop y is already 0.55 below the sixth drop, so this one ends up 1.05 below it, at
    // y = -1.05. That is more than twice the widest gap inside the stream.
    stream.push_back({{0, y - 0.5f}, 0.1f, kWater, {0, -8}});
    LiquidMesher round(still), poured(pouring);
    // The same particles go through both meshers, so the difference in the number of pieces comes
    // from the pour setting alone.
    EXPECT_EQ(Components(round.Build(stream, 0)[0].triangles), 7) << "drawn round, all apart";
    const std::vector<Vec2> rope = poured.Build(stream, 0)[0].triangles;
    EXPECT_EQ(Components(rope), 2) << "poured: one stream, and the drop that broke off";
    // The stream is thinner where it has stretched more, and never wider than a still drop.
    const float top = CoveredWidth(rope, stream[1].position.y, -0.2f, 0.2f);
    const float bottom = CoveredWidth(rope, stream[5].position.y, -0.2f, 0.2f);
    EXPECT_LT(bottom, top * 0.85f);
    EXPECT_LE(top, 0.2f + 0.02f);
    EXPECT_NEAR(CoveredWidth(rope, stream[6].position.y, -0.2f, 0.2f), 0.2f, 0.02f)
        << "the drop that broke off is round";

    // A body that falls as one, its particles still close, is drawn as it is at rest: no
    // streaks off its top.
    std::vector<LiquidParticle> slab;
    // Neighbours are 2 and 1.9 radii apart, close enough to merge without stretching. All share a
    // downward speed of 4, which lies within the range of the stream above, so speed alone must
    // not draw them out.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)
            slab.push_back({{0.2f * static_cast<float>(i), 0.19f * static_cast<float>(j)},
                            0.1f,
                            kWater,
                            {0.2f, -4}});
    const float restArea = Area(round.Build(slab, 0)[0].triangles);
    // Streaks would add area, so the poured mesh may differ from the round one by no more than 1%.
    EXPECT_NEAR(Area(poured.Build(slab, 0)[0].triangles), restArea, 0.01f * restArea);
}

TEST(LiquidMesher, RimRunsAllRoundAndSprayFliesAheadOfRisingDrops) {
    constexpr Color kWater = Color::FromHex(0x2F8CFF);
    constexpr Color kRim = Color::FromHex(0x6FB4FF);
    constexpr Color kSpray = Color::FromHex(0x9FD2FF);
    LiquidMesher mesher({.color = kWater,
                         .cellSize = 0.02f,
                         .rim = true,
                         .rimColor = kRim,
                         .spray = true,
                         .sprayColor = kSpray});
    LiquidParticle p{{1, 1}, 0.3f, kWater};
    const LiquidMeshPiece* rim = Find(mesher.Build({&p, 1}, 0), LiquidPart::Rim, kRim);
    ASSERT_NE(rim, nullptr);
    // The rim is expected to be 0.025 wide, between radii 0.275 and 0.3: pi * (0.09 - 0.075625) is
    // about 0.045. A filled disc would have about 0.28 and fail clearly.
    const float ring = kPi * (0.09f - 0.275f * 0.275f);
    EXPECT_NEAR(Area(rim->triangles), ring, 0.15f * ring) << "a thin ring all round";
    struct Case {
        Vec2 velocity;
        bool sprays;
    };
    // Only drops rising fast enough spray: upward speeds of 2 and 3 do, 0.5 does not, and neither
    // does falling or moving purely sideways.
    const Case cases[] = {
        {{0, 3}, true}, {{1, 2}, true}, {{0, 0.5f}, false}, {{0, -4}, false}, {{3, 0}, false}};
    for (const Case& c : cases) {
        LiquidParticle q{{0, 0}, 0.1f, kWater, c.velocity};
        const LiquidMeshPiece* spray = Find(mesher.Build({&q, 1}, 0), LiquidPart::Spray, kSpray);
        // An ASSERT, so that past the null check below only the cases meant to spray have their
        // triangles examined.
        ASSERT_EQ(spray != nullptr, c.sprays) << c.velocity.x << ", " << c.velocity.y;
        if (!spray) continue;
        for (Vec2 v : spray->triangles) {
            // A positive dot product puts the vertex in the half-plane ahead of the drop's centre
            // along its velocity. For the drop moving at (1, 2) that means ahead on the slant, not
            // merely above.
            EXPECT_GT(Vec2::Dot(v - q.position, c.velocity), 0) << "ahead of the drop";
            EXPECT_LT((v - q.position).Length(), 0.5f) << "near it";
        }
    }
}

}  // namespace
}  // namespace engine
