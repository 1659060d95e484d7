/*
 * Paints a puzzle level's background in two parts: still shapes, kept in a list and replayed on
 * each draw, and lights, worked out anew from the clock. EmitDraw reads the first live camera and
 * calls Build when its position or size differs from the last build. Build fills an Area and runs
 * the painters for the far layer, the wall, its openings and the light fixtures, then stores the
 * light positions that EmitLights animates. Variation comes from hashes rather than a running
 * generator, so the same view builds the same picture. Some shapes share a sort order, which makes
 * the sequence of Emit calls matter.
 */
#include "game/puzzle/puzzle_scenery.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/sorting_layers.h"
#include "engine/sprite/scene_camera.h"
#include "engine/store/settings_store.h"
#include "engine/vector_art/art_noise.h"
#include "engine/vector_art/masonry.h"
#include "engine/vector_art/shape_batch.h"
#include "engine/vector_art/silhouettes.h"
#include "game/core/key_save.h"

namespace game {
namespace {

using engine::Color;
using engine::ShapeBatch;
using engine::Vec2;

constexpr int kLayer = engine::SortingLayers::Background;

// Sort orders inside the background, back to front.
enum Order : int {
    // Painters also use these values plus 1 or 2. kFar + 2 equals kMid, and kLightBody + 1 equals
    // kLightCore, so at those two places only the sequence of emission separates the shapes. Check
    // such sums before renumbering.
    kBase = 0,
    kFar = 2,
    kMid = 4,
    kMidTone = 5,
    kJoints = 6,
    kOpening = 8,
    kOpeningDetail = 9,
    kNear = 11,
    kGlow = 14,
    kLightBody = 15,
    kLightCore = 16,
};

// The area to paint, in world units, and a few of its lines.
struct Area {
    Vec2 c;
    // Half the height of the camera's canvas view: the floor is c.y - size and the ceiling c.y +
    // size, so floor + 2 * size is the ceiling. Painters give heights as shares of it.
    float size;
    float x0, x1, y0, y1;  // the painted box
    float floor, ceiling;  // the camera view's bottom and top edges
};

void Polygon(engine::DrawList& out, std::vector<Vec2> points, Color fill, int order) {
    engine::DrawShape s;
    s.kind = engine::ShapeKind::Polygon;
    s.points = std::move(points);
    s.fill = fill;
    s.sortingLayer = kLayer;
    s.order = order;
    out.Add(std::move(s));
}

void Line(engine::DrawList& out, std::vector<Vec2> points, float width, Color fill, int order) {
    engine::DrawShape s;
    s.kind = engine::ShapeKind::Line;
    s.points = std::move(points);
    s.width = width;
    s.fill = fill;
    s.sortingLayer = kLayer;
    s.order = order;
    out.Add(std::move(s));
}

// Positions across the painted width, `spacing` apart and symmetric about the view's centre.
std::vector<float> Columns(const Area& a, float spacing, float phase = 0.5f) {
    std::vector<float> xs;
    // The index range overshoots both edges, and the test in the loop trims it to one spacing past
    // the box. Phase 0.5 puts a column on the centre, phase 0 puts the centre midway between two.
    // At size 5 the half-width is 6.25, so spacing 3 gives n = 4 and keeps offsets -9 to 9, seven
    // columns; phase 0 keeps -7.5 to 7.5, six columns.
    const int n = static_cast<int>(std::ceil((a.x1 - a.c.x) / spacing)) + 1;
    for (int k = -n; k <= n; ++k) {
        const float x = a.c.x + (static_cast<float>(k) + phase - 0.5f) * spacing;
        if (x > a.x0 - spacing && x < a.x1 + spacing) xs.push_back(x);
    }
    return xs;
}

// The back: one colour for everything, then flat steps down to the low colour near the floor
// (the art keeps gradients for the sky and liquids).
void PaintBack(engine::DrawList& out, const Area& a, const SceneryTheme& t) {
    ShapeBatch base(t.back);
    // The painted box and no more: shapes thousands of pixels past the window overflow the
    // software rasteriser's fixed-point sums and come out torn.
    base.Box(a.x0, a.floor + a.size * 0.9f, a.x1, a.y1);
    base.Emit(out, kLayer, kBase);
    constexpr int kSteps = 4;
    // Each step a strip of its own, so the software rasteriser fills every pixel once.
    float above = a.floor + a.size * 0.9f;
    // With the floor at 0 and size 5, the strips begin at 4.5 and end at 3.375, 2.25 and 1.125.
    // The last one, fully backLow, runs on to y0 at -1.75, so the area under the canvas is filled
    // too.
    for (int s = 0; s < kSteps; ++s) {
        const float k = static_cast<float>(s + 1) / kSteps;
        ShapeBatch step(Color::Lerp(t.back, t.backLow, k));
        const float below = s + 1 < kSteps
                                ? a.floor + a.size * 0.9f * (1 - static_cast<float>(s + 1) / kSteps)
                                : a.y0;
        step.Box(a.x0, below, a.x1, above);
        step.Emit(out, kLayer, kBase + 1);
        above = below;
    }
}

void PaintMasonry(engine::DrawList& out, Vec2 min, Vec2 max, const SceneryTheme& t, uint32_t seed,
                  float toneShare) {
    ShapeBatch fill(t.wall), tone(t.wallTone), mortar(t.mortar);
    fill.Box(min.x, min.y, max.x, max.y);
    engine::MasonryDef def = t.masonry;
    // Changes a local copy, so the theme's own seed stays as it was. The block walk and the joints
    // below take the same def and box, which is what lines the toned blocks up with the mortar.
    def.seed += seed;
    engine::ForEachBlock(min, max, def, [&](const engine::MasonryBlock& b) {
        if (engine::ArtHash01(b.hash, 3) < toneShare) tone.Box(b.min.x, b.min.y, b.max.x, b.max.y);
    });
    engine::MasonryJoints(min, max, def, mortar);
    fill.Emit(out, kLayer, kMid);
    tone.Emit(out, kLayer, kMidTone);
    mortar.Emit(out, kLayer, kJoints);
}

// --- far layers -------------------------------------------------------------------------

void PaintAlcoves(engine::DrawList& out, const Area& a, const SceneryTheme& t) {
    ShapeBatch recess(t.farShape), back(Color::Lerp(t.farShape, t.back, 0.45f)), sill(t.mortar);
    // Two rows of recesses: at size 5 they stand 1.4 and 5.9 above the floor.
    for (float row : {a.floor + a.size * 0.28f, a.floor + a.size * 1.18f}) {
        for (float x : Columns(a, 3.0f)) {
            const std::vector<Vec2> outer = engine::ArchOutline({x, row}, 1.5f, 2.5f);
            recess.Convex(outer);
            back.Convex(engine::ArchOutline({x, row}, 1.1f, 2.0f));
            sill.Box(x - 0.95f, row - 0.18f, x + 0.95f, row);
        }
    }
    recess.Emit(out, kLayer, kOpening);
    back.Emit(out, kLayer, kOpeningDetail);
    sill.Emit(out, kLayer, kOpeningDetail);
    // Chains hang between the recesses.
    for (float x : Columns(a, 3.0f, 0.0f)) {
        // A zigzag of seven points, 1.5 long in all. The recesses' spacing of 3 with phase 0 puts
        // each chain midway between two of them; change both spacings together.
        std::vector<Vec2> chain;
        for (int k = 0; k <= 6; ++k)
            chain.push_back({x + ((k % 2) ? 0.04f : -0.04f), a.ceiling - 0.25f * k});
        Line(out, chain, 0.07f, t.mortar, kOpeningDetail);
    }
}

void PaintWindows(engine::DrawList& out, const Area& a, const SceneryTheme& t) {
    ShapeBatch frame(t.mortar), sky(t.farLight), bars(t.farShape), stars(t.lightCore),
        banner(t.accent), bannerShade(Color::Lerp(t.accent, t.farShape, 0.45f));
    const float base = a.floor + a.size * 0.55f;
    const std::vector<float> xs = Columns(a, 3.4f);
    for (size_t i = 0; i < xs.size(); ++i) {
        const float x = xs[i];
        frame.Convex(engine::ArchOutline({x, base - 0.2f}, 1.9f, 4.4f));
        sky.Convex(engine::ArchOutline({x, base}, 1.5f, 4.0f));
        for (int k = 0; k < 5; ++k) {
            // Seeded by the window's index, not its x, so the stars keep their places in each
            // window when the camera moves and the scenery is rebuilt at the same size.
            const uint32_t h = engine::ArtHash(static_cast<uint32_t>(i) * 31u + 7u, k);
            const Vec2 p{x - 0.6f + 1.2f * engine::ArtHash01(h),
                         base + 0.3f + 3.2f * engine::ArtHash01(h, 5)};
            stars.Disc(p, 0.035f, 6);
        }
        // Lead bars: one upright, two across.
        bars.Box(x - 0.04f, base, x + 0.04f, base + 3.95f);
        bars.Box(x - 0.75f, base + 1.3f, x + 0.75f, base + 1.38f);
        bars.Box(x - 0.75f, base + 2.6f, x + 0.75f, base + 2.68f);
        bars.Box(x - 0.9f, base - 0.28f, x + 0.9f, base - 0.1f);
    }
    // Sky, stars, halo and moon overlap on one sort order, so they are emitted from back to front.
    // The bars go one order higher and cross the moon as well.
    frame.Emit(out, kLayer, kOpening);
    sky.Emit(out, kLayer, kOpeningDetail);
    stars.Emit(out, kLayer, kOpeningDetail);
    // The moon in the middle window.
    {
        ShapeBatch halo(t.lightCore.WithAlpha(0.18f)), moon(Color::FromHex(0xE8EEF8));
        // The default phase puts one window exactly on c.x. Its opening reaches 0.75 to each side,
        // and the moon's disc spans 0.03 to 0.67 right of the centre, so the disc stays clear of
        // the frame.
        const Vec2 m{a.c.x + 0.35f, base + 3.0f};
        halo.Disc(m, 0.55f, 20);
        moon.Disc(m, 0.32f, 20);
        halo.Emit(out, kLayer, kOpeningDetail);
        moon.Emit(out, kLayer, kOpeningDetail);
    }
    bars.Emit(out, kLayer, kOpeningDetail + 1);
    // Banners between the windows.
    for (float x : Columns(a, 3.4f, 0.0f)) {
        const float top = a.ceiling - 0.3f, bottom = top - 3.0f;
        // The banner's tail has a notch, which makes the whole outline concave. It is cut into a
        // convex quad and a triangle that meet along the line from the top left corner to the
        // notch at bottom + 0.35.
        banner.Quad({x - 0.42f, top}, {x + 0.42f, top}, {x + 0.42f, bottom}, {x, bottom + 0.35f});
        banner.Triangle({x - 0.42f, top}, {x, bottom + 0.35f}, {x - 0.42f, bottom});
        bannerShade.Box(x - 0.42f, top - 0.3f, x + 0.42f, top - 0.18f);
        bannerShade.Box(x - 0.5f, top - 0.02f, x + 0.5f, top + 0.08f);
    }
    banner.Emit(out, kLayer, kNear);
    bannerShade.Emit(out, kLayer, kNear + 1);
}

void PaintStalactites(engine::DrawList& out, const Area& a, const SceneryTheme& t) {
    // Far teeth, small and many, in the far colour; near ones larger in the rock's tone.
    for (int layer = 0; layer < 2; ++layer) {
        const Color colour = layer == 0 ? t.farShape : t.wallTone;
        const float spacing = layer == 0 ? 0.7f : 1.6f;
        const float scale = layer == 0 ? 1.0f : 2.1f;
        const int order = layer == 0 ? kOpening : kNear;
        int i = 0;
        for (float x : Columns(a, spacing)) {
            // The layer number goes into the hash, so the two layers do not repeat each other's
            // sequence of sizes.
            const uint32_t h = engine::ArtHash(static_cast<uint32_t>(i++), 101u + layer);
            const float len = scale * (0.6f + 1.4f * engine::ArtHash01(h));
            const float w = scale * (0.3f + 0.25f * engine::ArtHash01(h, 2));
            // At most 15% of the spacing to either side for hash values from 0 to 1: 0.105 for the
            // far teeth, 0.24 for the near ones. This breaks the even rhythm without letting
            // columns change places.
            const float jitter = spacing * 0.3f * (engine::ArtHash01(h, 3) - 0.5f);
            Polygon(out,
                    engine::SpikeOutline({x + jitter, a.ceiling + 0.2f}, w, len,
                                         0.15f * (engine::ArtHash01(h, 4) - 0.5f)),
                    colour, order);
            // About half of the columns also get a tooth on the floor. The negative length turns
            // the spike to point up, and -jitter shifts it the other way from its partner above.
            // Both roots lie 0.2 outside the canvas view, which hides their blunt ends.
            if (engine::ArtHash01(h, 6) < 0.55f)
                Polygon(
                    out,
                    engine::SpikeOutline({x - jitter, a.floor - 0.2f}, w * 1.2f, -len * 0.6f, 0.1f),
                    colour, order);
        }
    }
}

void PaintTrees(engine::DrawList& out, const Area& a, const SceneryTheme& t) {
    {
        ShapeBatch halo(t.farLight.WithAlpha(0.35f)), moon(Color::FromHex(0xE8F0E0));
        const Vec2 m{a.c.x - 1.6f, a.ceiling - a.size * 0.3f};
        halo.Disc(m, 1.1f, 24);
        moon.Disc(m, 0.55f, 24);
        halo.Emit(out, kLayer, kFar);
        moon.Emit(out, kLayer, kFar);
    }
    // Two rows of trees: the farther one paler and smaller.
    for (int row = 0; row < 2; ++row) {
        const Color colour = row == 0 ? Color::Lerp(t.farShape, t.backLow, 0.5f) : t.farShape;
        ShapeBatch trees(colour);
        const float spacing = row == 0 ? 1.3f : 2.1f;
        const float scale = row == 0 ? 0.75f : 1.2f;
        int i = 0;
        for (float x : Columns(a, spacing, row == 0 ? 0.25f : 0.5f)) {
            const uint32_t h = engine::ArtHash(static_cast<uint32_t>(i++), 211u + row);
            // The far row's trees reach 0.41 to 0.68 of size above the floor, the near row's 0.66
            // to 1.08, so the paler crowns show mostly through the gaps and between the trunks.
            const float height = scale * a.size * (0.55f + 0.35f * engine::ArtHash01(h));
            const float trunk = scale * 0.16f;
            trees.Box(x - trunk, a.floor - 1, x + trunk, a.floor + height);
            for (int k = 0; k < 4; ++k) {
                const float r = scale * (0.55f + 0.3f * engine::ArtHash01(h, 10 + k));
                // Crown discs step down the trunk by 0.5 * scale, less than their smallest radius
                // of 0.55 * scale, so the four overlap into one mass.
                const Vec2 p{x + scale * 0.7f * (engine::ArtHash01(h, 20 + k) - 0.5f),
                             a.floor + height - scale * 0.5f * static_cast<float>(k)};
                trees.Disc(p, r, 14);
            }
        }
        // The near row gets order 4, the same as kMid. Only because Build paints the trees before
        // the wall can the wall cover them.
        trees.Emit(out, kLayer, kFar + 1 + row);
    }
}

void PaintTowers(engine::DrawList& out, const Area& a, const SceneryTheme& t) {
    // The burning horizon: bands from the sky colour to the glow, low down.
    const float horizon = a.floor + a.size * 0.95f;
    constexpr int kBands = 4;
    for (int s = 0; s < kBands; ++s) {
        // Strips that do not overlap: each pixel is filled once.
        ShapeBatch band(Color::Lerp(t.back, t.farLight, static_cast<float>(s + 1) / kBands));
        // With the floor at 0 and size 5 the horizon is 4.75, and the strips start at 7.25, 6.625,
        // 6 and 5.375. The last takes the full farLight colour and runs down to y0, so no gap is
        // left under the horizon.
        const float top = horizon + a.size * 0.5f * (1 - static_cast<float>(s) / kBands);
        const float bottom =
            s + 1 < kBands ? horizon + a.size * 0.5f * (1 - static_cast<float>(s + 1) / kBands)
                           : a.y0;
        band.Box(a.x0, bottom, a.x1, top);
        band.Emit(out, kLayer, kFar);
    }
    ShapeBatch windows(t.lightCore.WithAlpha(0.8f));
    int i = 0;
    for (float x : Columns(a, 2.4f)) {
        const uint32_t h = engine::ArtHash(static_cast<uint32_t>(i++), 307u);
        const float w = 0.9f + 0.5f * engine::ArtHash01(h);
        const float height = a.size * (0.5f + 0.45f * engine::ArtHash01(h, 2));
        // The tower starts one unit under the floor, and the extra 1 in its height makes up for
        // that: the top stays at floor + height, the line the lit window below is measured from.
        Polygon(out, engine::TowerOutline({x, a.floor - 1}, w, height + 1, 3, 0.25f), t.farShape,
                kFar + 1);
        if (engine::ArtHash01(h, 3) < 0.7f) {
            const float wy = a.floor + height - 0.8f;
            windows.Box(x - 0.07f, wy, x + 0.07f, wy + 0.3f);
        }
    }
    // This is order 4 again, equal to kMid: a wall painted afterwards can hide the windows of
    // towers lower than itself.
    windows.Emit(out, kLayer, kFar + 2);
}

// --- mid layers -------------------------------------------------------------------------

void PaintRockFace(engine::DrawList& out, const Area& a, const SceneryTheme& t) {
    ShapeBatch rock(t.wall), tone(t.wallTone), cracks(t.mortar);
    rock.Box(a.x0, a.y0, a.x1, a.y1);
    engine::ForEachBlock({a.x0, a.y0}, {a.x1, a.y1}, t.masonry, [&](const engine::MasonryBlock& b) {
        // Each "block" becomes a rough rock patch inset in its box.
        const Vec2 c = (b.min + b.max) * 0.5f;
        const Vec2 half = (b.max - b.min) * 0.5f;
        std::vector<Vec2> patch;
        constexpr int kCorners = 7;
        for (int k = 0; k < kCorners; ++k) {
            const float ang = 2 * engine::kPi * static_cast<float>(k) / kCorners;
            // Corners lie at 0.62 to 0.92 of the half box, so a patch never touches its
            // neighbours. The range also keeps the patch convex, as Convex needs: a line joining
            // two corners at 0.92 passes the corner between them at 0.92 * cos(360/7 degrees) =
            // 0.57, inside the 0.62 minimum. Widening the range or using fewer corners can break
            // this.
            const float r = 0.62f + 0.3f * engine::ArtHash01(b.hash, k);
            patch.push_back({c.x + half.x * r * std::cos(ang), c.y + half.y * r * std::sin(ang)});
        }
        (engine::ArtHash01(b.hash, 40) < 0.5f ? tone : cracks).Convex(patch);
    });
    rock.Emit(out, kLayer, kMid);
    cracks.Emit(out, kLayer, kMidTone);
    tone.Emit(out, kLayer, kMidTone);
}

void PaintBrokenWall(engine::DrawList& out, const Area& a, const SceneryTheme& t) {
    // Stretches of wall standing to different heights; ivy hangs from their tops.
    const float width = 1.9f;
    int i = 0;
    ShapeBatch leaves(t.accent), leavesDark(Color::Lerp(t.accent, t.farShape, 0.5f));
    for (float x : Columns(a, width)) {
        // One hash drives the whole stretch: its height, its masonry seed, the raised stones and
        // the vine. Neighbouring stretches therefore differ in their block pattern too.
        const uint32_t h = engine::ArtHash(static_cast<uint32_t>(i++), 401u);
        const float top = a.floor + a.size * (0.2f + 0.55f * engine::ArtHash01(h));
        // Stretches are as wide as the column spacing, so they meet edge to edge, and their tops
        // stand between 0.2 and 0.75 of size above the floor.
        PaintMasonry(out, {x - width * 0.5f, a.y0}, {x + width * 0.5f, top}, t, h, 0.3f);
        // A broken top: a few blocks stand above the rest.
        ShapeBatch stones(t.wall);
        // The raised part starts at the stretch's left edge, is 0.2 to 1.1 wide and one block
        // high. It uses the plain wall colour and gets no joints.
        stones.Box(x - width * 0.5f, top, x - width * 0.5f + 0.9f * engine::ArtHash01(h, 2) + 0.2f,
                   top + t.masonry.block.y);
        stones.Emit(out, kLayer, kMid);
        std::vector<Vec2> vine;
        const float vx = x - 0.5f + engine::ArtHash01(h, 3);
        const float len = 0.8f + 1.6f * engine::ArtHash01(h, 4);
        for (int k = 0; k <= 6; ++k) {
            const float y = top - len * static_cast<float>(k) / 6;
            vine.push_back({vx + 0.08f * std::sin(static_cast<float>(k) * 1.7f), y});
            (k % 2 ? leaves : leavesDark)
                .Ellipse({vx + (k % 2 ? 0.1f : -0.1f), y}, 0.12f, 0.07f, 8);
        }
        // The stem has a lower order than the leaves, which are gathered over all stretches and
        // emitted once after the loop, so leaves cover every stem.
        Line(out, vine, 0.04f, leavesDark.GetColor(), kNear);
        leaves.Ellipse({x, top + 0.05f}, 0.5f, 0.12f, 10);
    }
    leavesDark.Emit(out, kLayer, kNear + 1);
    leaves.Emit(out, kLayer, kNear + 1);
}

void PaintBasalt(engine::DrawList& out, const Area& a, const SceneryTheme& t) {
    // The keep's own wall, up to its battlements, in front of the towers.
    const float top = a.floor + a.size * 0.62f;
    PaintMasonry(out, {a.x0, a.y0}, {a.x1, top}, t, 0, 0.35f);
    ShapeBatch merlons(t.wall), cracks(t.accent.WithAlpha(0.75f));
    // Each merlon is 0.7 wide on a spacing of 1.2, which leaves gaps of 0.5.
    for (float x : Columns(a, 1.2f)) merlons.Box(x - 0.35f, top, x + 0.35f, top + 0.5f);
    // Some joints glow: the heat coming through.
    engine::ForEachBlock({a.x0, a.y0}, {a.x1, top}, t.masonry, [&](const engine::MasonryBlock& b) {
        // This walk must visit the blocks PaintMasonry drew: same box, and t.masonry unchanged
        // because the seed passed above is 0. With another seed there, the glowing strips would no
        // longer lie on the joints. A strip is 0.05 thick and centred on the block's bottom edge.
        if (engine::ArtHash01(b.hash, 9) < 0.12f)
            cracks.Box(b.min.x, b.min.y - 0.025f, b.max.x, b.min.y + 0.025f);
    });
    merlons.Emit(out, kLayer, kMid);
    cracks.Emit(out, kLayer, kJoints + 1);
}

// Where the theme's lights stand: torches on the wall in two rows, crystals near the floor and
// on ledges, fireflies and embers spread over the view.
void PlaceLights(const Area& a, const SceneryTheme& t, std::vector<Vec2>& where) {
    where.clear();
    // Torches use phase 0 and the spacing of the far layer's openings, 3.4 for windows and 3 for
    // alcoves, so they hang between openings. If either painter's spacing changes, this one has to
    // follow. Fireflies and embers come in fixed numbers, whatever the size of the view.
    switch (t.light) {
        case LightKind::Torches:
            for (float row : {a.floor + a.size * 0.5f, a.floor + a.size * 1.35f})
                for (float x : Columns(a, t.far == FarLayer::Windows ? 3.4f : 3.0f, 0.0f))
                    where.push_back({x, row});
            break;
        case LightKind::Crystals:
            // Two crystal clusters per column: one at the floor, and one 1.1 further right, about
            // half the spacing, at 0.9 to 1.4 of size above it.
            for (float x : Columns(a, 2.3f)) {
                const float lift = engine::ArtHash01(static_cast<uint32_t>(x * 10 + 1000), 3);
                where.push_back({x, a.floor + 0.1f});
                where.push_back({x + 1.1f, a.floor + a.size * (0.9f + 0.5f * lift)});
            }
            break;
        case LightKind::Fireflies:
            for (int k = 0; k < 22; ++k)
                where.push_back({a.x0 + (a.x1 - a.x0) * engine::ArtHash01(k, 501u),
                                 a.floor + a.size * 1.9f * engine::ArtHash01(k, 502u)});
            break;
        case LightKind::Embers:
            for (int k = 0; k < 26; ++k)
                where.push_back({a.x0 + (a.x1 - a.x0) * engine::ArtHash01(k, 601u),
                                 a.floor + a.size * 2 * engine::ArtHash01(k, 602u)});
            break;
    }
}

void PaintLightFixtures(engine::DrawList& out, const SceneryTheme& t, const std::vector<Vec2>& at) {
    // Only torches and crystals have a still body. Fireflies and embers add nothing here and are
    // drawn by EmitLights alone.
    if (t.light == LightKind::Torches) {
        ShapeBatch iron(Color::FromHex(0x1B1F2A)), wood(Color::FromHex(0x5A3A22));
        for (Vec2 p : at) {
            iron.Box(p.x - 0.16f, p.y - 0.5f, p.x + 0.16f, p.y - 0.42f);
            iron.Quad({p.x - 0.05f, p.y - 0.45f}, {p.x + 0.05f, p.y - 0.45f},
                      {p.x + 0.09f, p.y - 0.05f}, {p.x - 0.09f, p.y - 0.05f});
            // The wood ends exactly at p.y, where EmitLights sets the base of the flame. It
            // overlaps the top of the iron holder on the same order, so the iron is emitted first.
            wood.Box(p.x - 0.11f, p.y - 0.12f, p.x + 0.11f, p.y);
        }
        iron.Emit(out, kLayer, kLightBody);
        wood.Emit(out, kLayer, kLightBody);
    } else if (t.light == LightKind::Crystals) {
        ShapeBatch dark(Color::Lerp(t.lightColor, t.farShape, 0.55f)), lit(t.lightColor),
            purple(Color::Lerp(t.accent, t.farShape, 0.2f));
        int i = 0;
        for (Vec2 p : at) {
            const uint32_t h = engine::ArtHash(static_cast<uint32_t>(i++), 701u);
            ShapeBatch& body = engine::ArtHash01(h) < 0.3f ? purple : lit;
            for (int k = 0; k < 3; ++k) {
                // Three crystals fan out from one foot: the middle one upright, the others about
                // 50 degrees to each side, each turned by up to 4 degrees more. The middle is 0.6
                // to 0.9 long, the side ones 0.36 to 0.54.
                const float ang = engine::kPi * (0.5f + 0.28f * static_cast<float>(k - 1)) +
                                  0.15f * (engine::ArtHash01(h, k) - 0.5f);
                const Vec2 dir{std::cos(ang), std::sin(ang)};
                const float len =
                    (k == 1 ? 0.75f : 0.45f) * (0.8f + 0.4f * engine::ArtHash01(h, 9));
                const std::vector<Vec2> c = engine::CrystalOutline(p, dir, 0.22f, len);
                body.Convex(c);
                // The shaded half of each crystal.
                dark.Convex(std::vector<Vec2>{c[0], c[3], c[4]});
            }
        }
        lit.Emit(out, kLayer, kLightBody);
        purple.Emit(out, kLayer, kLightBody);
        // Emitted last, because the shaded halves lie on top of the lit and purple bodies with the
        // same order.
        dark.Emit(out, kLayer, kLightBody);
    }
}

}  // namespace

void PuzzleScenery::Start() {
    Theme();
    // The scenery reaches past the canvas, so its camera may draw over the letterbox bars.
    const std::vector<engine::Camera*> cameras = engine::LiveCameras(GetWorld());
    if (!cameras.empty()) cameras.front()->SetFillsWindow(true);
}

const SceneryTheme& PuzzleScenery::Theme() {
    // The theme is chosen once and kept: later changes to level or to the stored level have no
    // effect on this object. The pointer refers to what SceneryThemeForLevel returns, so that must
    // outlive the scenery.
    if (!theme_) {
        int n = level;
        // Zero or a negative level means the stored one. Without a settings store, n goes on to
        // the lookup as it is.
        if (n <= 0)
            if (auto* store = GetWorld().GetServices().Get<engine::SettingsStore>())
                n = store->GetInt(KeySave::CurrentLevel, 1);
        theme_ = &SceneryThemeForLevel(n);
    }
    return *theme_;
}

void PuzzleScenery::Build(Vec2 center, float size) {
    const SceneryTheme& t = Theme();
    still_.Clear();
    builtCenter_ = center;
    builtSize_ = size;
    // The values follow the field order of Area. A camera at the origin with size 5 gives x from
    // -6.25 to 6.25, y from -6.75 to 6.75, floor -5 and ceiling 5.
    const Area a{center,
                 size,
                 center.x - size * kHalfWidthPerSize,
                 center.x + size * kHalfWidthPerSize,
                 center.y - size * kHalfHeightPerSize,
                 center.y + size * kHalfHeightPerSize,
                 center.y - size,
                 center.y + size};
    // A wall that covers the whole view hides the back: leave it out (a whole window's fill
    // less for the software rasteriser).
    const bool wallEverywhere =
        t.mid == MidLayer::Blocks || t.mid == MidLayer::Bricks || t.mid == MidLayer::RockFace;
    // BrokenWall and Basalt stop below the top of the view, so they still need the back above
    // them.
    if (!wallEverywhere) PaintBack(still_, a, t);
    switch (t.far) {  // what stands behind the wall comes first
        case FarLayer::Trees:
            PaintTrees(still_, a, t);
            break;
        case FarLayer::Towers:
            PaintTowers(still_, a, t);
            break;
        default:
            break;
    }
    switch (t.mid) {
        case MidLayer::Blocks:
        case MidLayer::Bricks:
            PaintMasonry(still_, {a.x0, a.y0}, {a.x1, a.y1}, t, 0, 0.3f);
            break;
        case MidLayer::RockFace:
            PaintRockFace(still_, a, t);
            break;
        case MidLayer::BrokenWall:
            PaintBrokenWall(still_, a, t);
            break;
        case MidLayer::Basalt:
            PaintBasalt(still_, a, t);
            break;
    }
    switch (t.far) {  // openings in the wall, and what hangs in front of it
        case FarLayer::Alcoves:
            PaintAlcoves(still_, a, t);
            break;
        case FarLayer::Windows:
            PaintWindows(still_, a, t);
            break;
        case FarLayer::Stalactites:
            PaintStalactites(still_, a, t);
            break;
        default:
            break;
    }
    std::vector<Vec2> at;
    PlaceLights(a, t, at);
    PaintLightFixtures(still_, t, at);
    // Seeds come from the index, so a rebuild that yields the same number of lights keeps each
    // one's flicker in step with before.
    lights_.clear();
    for (size_t i = 0; i < at.size(); ++i)
        lights_.push_back({at[i], 1, engine::ArtHash(static_cast<uint32_t>(i), 801u)});
}

void PuzzleScenery::EmitLights(engine::DrawList& out, double time) const {
    // Reads theme_ directly, since Theme() may set it and is not const. Start or Build must have
    // run first.
    const SceneryTheme& t = *theme_;
    ShapeBatch glow(t.glow), body(t.lightColor), core(t.lightCore);
    for (const Light& l : lights_) {
        const float f = engine::Flicker(time, l.seed);
        switch (t.light) {
            case LightKind::Torches: {
                const Vec2 base = l.position;
                glow.Disc(base + Vec2{0, 0.3f}, 1.0f + 0.18f * f, 20);
                glow.Disc(base + Vec2{0, 0.3f}, 0.55f + 0.1f * f, 16);
                // Uses the next seed and a slower clock, so the sway does not follow the flicker
                // in f. The core leans only 0.6 as far as the body around it.
                const float lean = 0.12f * (engine::Flicker(time * 0.7, l.seed + 1) - 0.5f);
                body.Convex(engine::FlameOutline(base, 0.3f, 0.5f + 0.14f * f, lean));
                core.Convex(engine::FlameOutline(base + Vec2{0, 0.02f}, 0.15f, 0.26f + 0.08f * f,
                                                 lean * 0.6f));
                break;
            }
            case LightKind::Crystals: {
                // A slow pulse rather than a flame's flicker.
                const float pulse =
                    0.5f + 0.5f * std::sin(static_cast<float>(std::fmod(time, 1000.0)) * 1.6f +
                                           engine::ArtHash01(l.seed) * 6.28f);
                glow.Disc(l.position + Vec2{0, 0.35f}, 0.9f + 0.25f * pulse, 20);
                core.Disc(l.position + Vec2{0.02f, 0.45f}, 0.05f + 0.03f * pulse, 8);
                break;
            }
            case LightKind::Fireflies: {
                // The clock is wrapped as a double before it becomes a float; a large float would
                // be too coarse for smooth motion.
                const float tt = static_cast<float>(std::fmod(time, 1000.0));
                const float p = engine::ArtHash01(l.seed) * 6.28f;
                const Vec2 at = l.position + Vec2{0.6f * std::sin(tt * 0.37f + p),
                                                  0.4f * std::sin(tt * 0.29f + 2 * p)};
                // The break leaves only the switch, so this firefly is skipped for the frame and
                // the loop goes on to the next.
                if (f < 0.3f) break;  // they blink out now and then
                glow.Disc(at, 0.22f * f, 10);
                core.Disc(at, 0.045f, 6);
                break;
            }
            case LightKind::Embers: {
                // Rising from the floor, drifting, and starting again at the bottom.
                const float tt = static_cast<float>(std::fmod(time, 1000.0));
                const float speed = 0.35f + 0.4f * engine::ArtHash01(l.seed, 2);
                const float span = builtSize_ * 2.2f;
                // With size 5 the span is 11. An ember placed 4 above the floor with speed 0.5 has
                // reached 4 + 10 = 14 after 20 seconds, which wraps to 3. The wrap comes at 10.8
                // above the floor, past the canvas top at 10, and the radius has shrunk from 0.07
                // to 0.02 by then.
                const float rise =
                    std::fmod(l.position.y - (builtCenter_.y - builtSize_) + tt * speed, span);
                const Vec2 at{l.position.x + 0.25f * std::sin(tt * 1.3f + l.position.y),
                              builtCenter_.y - builtSize_ - 0.2f + rise};
                const float r = 0.05f * (1 - rise / span) + 0.02f;
                body.Disc(at, r, 6);
                glow.Disc(at, r * 3.5f, 8);
                break;
            }
        }
    }
    if (t.light == LightKind::Embers) {
        // The heat from below pulses along the floor.
        ShapeBatch heat(t.glow.WithAlpha(t.glow.a * (0.8f + 0.6f * engine::Flicker(time, 9))));
        const float floor = builtCenter_.y - builtSize_;
        const float x0 = builtCenter_.x - builtSize_ * kHalfWidthPerSize,
                    x1 = builtCenter_.x + builtSize_ * kHalfWidthPerSize;
        const float bottom = builtCenter_.y - builtSize_ * kHalfHeightPerSize;
        heat.Box(x0, bottom, x1, floor + 0.9f);
        // The two boxes overlap up to 0.35 above the floor, so the lowest strip is laid down
        // twice.
        heat.Box(x0, bottom, x1, floor + 0.35f);
        heat.Emit(out, kLayer, kGlow);
    }
    glow.Emit(out, kLayer, kGlow);
    // This is order 16, the same as kLightCore, so the body must be emitted before the core or it
    // could cover the flame's bright centre.
    body.Emit(out, kLayer, kLightBody + 1);
    core.Emit(out, kLayer, kLightCore);
}

void PuzzleScenery::EmitDraw(engine::DrawList& out) {
    const std::vector<engine::Camera*> cameras = engine::LiveCameras(GetWorld());
    if (cameras.empty()) return;
    const engine::Camera2D view = cameras.front()->View();
    // Built around the camera's place without its shake offset, so a shake does not rebuild
    // it (the margin past the view covers the tremble).
    const Vec2 center = view.Position();
    const float size = view.OrthographicSize();
    // The comparison is exact, so even a tiny camera move rebuilds everything. builtSize_ starts
    // at 0, which makes the first draw with a real camera size build the scenery.
    if (builtSize_ != size || builtCenter_.x != center.x || builtCenter_.y != center.y)
        Build(center, size);
    for (const engine::DrawShape& s : still_.Shapes()) out.Add(s);
    EmitLights(out, GetWorld().Clock().Time());
}

}  // namespace game
