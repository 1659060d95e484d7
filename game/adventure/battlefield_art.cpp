/*
 * Paints the scrolling battlefield backgrounds from plain shapes, without image files.
 * PaintBattlefield looks a name up in kArts and runs that art's function on a Painter, which
 * shifts piece-local coordinates by the origin and appends the shapes to the caller's draw list.
 * Shapes on the one sorting layer share the same order value, so whatever is added later covers
 * what came before: the arts go from sky to far ridges, props, ground and ground details. The
 * ridges repeat over one piece width, so pieces placed side by side join without a step.
 */
#include "game/adventure/battlefield_art.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "game/adventure/battlefield_piece.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

constexpr float kW = BattlefieldPiece::kWidth;
// Local x is 0 in the middle of a piece, so its edges lie at -kHalf and kHalf.
constexpr float kHalf = kW / 2;
// Each piece reaches a hair past its edges, so neighbours overlap instead of leaving a gap.
constexpr float kBleed = 0.03f;
constexpr float kTop = BattlefieldPiece::kTop;
constexpr float kGround = BattlefieldPiece::kGround;
constexpr float kBottom = BattlefieldPiece::kBottom;
// Straight segments per ridge line. The busiest wave has 9 cycles, which leaves about 5 segments
// per cycle; many more cycles would look jagged.
constexpr int kRidgeSamples = 48;
constexpr int kSkyBands = 12;
const Color kInk = Color::FromHex(0x1B1F2A, 0.85f);
constexpr float kInkWidth = 0.04f;

Color Hex(uint32_t rgb, float alpha = 1) {
    return Color::FromHex(rgb, alpha);
}

// One wave of a periodic ridge: `cycles` whole periods over a piece.
struct Wave {
    // A whole number on purpose: a fractional count would end the piece at a different height from
    // where the next one starts.
    int cycles;
    float amplitude;
    float phase;
};

// Turns piece-local shapes into draw-list entries. It keeps a reference to the caller's list and
// owns nothing, so it must not outlive that list.
class Painter {
  public:
    Painter(engine::DrawList& out, Vec2 origin, int layer) : out_(out), o_(origin), layer_(layer) {}

    void Poly(std::vector<Vec2> points, Color fill, bool ink = false) {
        engine::DrawShape s;
        s.kind = engine::ShapeKind::Polygon;
        // The points are this call's own copy, so shifting them in place leaves the caller's
        // values alone.
        for (Vec2& p : points) p = p + o_;
        s.points = std::move(points);
        s.fill = fill;
        if (ink) {
            s.outline = kInk;
            s.outlineWidth = kInkWidth;
        }
        Add(std::move(s));
    }
    void Line(std::vector<Vec2> points, float width, Color colour) {
        engine::DrawShape s;
        s.kind = engine::ShapeKind::Line;
        for (Vec2& p : points) p = p + o_;
        s.points = std::move(points);
        s.width = width;
        // A line takes its stroke colour from `fill`; the outline fields stay unset.
        s.fill = colour;
        Add(std::move(s));
    }
    void Circle(Vec2 centre, float radius, Color fill, bool ink = false) {
        engine::DrawShape s;
        s.kind = engine::ShapeKind::Circle;
        s.center = centre + o_;
        s.radius = radius;
        s.fill = fill;
        if (ink) {
            s.outline = kInk;
            s.outlineWidth = kInkWidth;
        }
        Add(std::move(s));
    }
    void Box(Vec2 centre, Vec2 size, Color fill, float corner = 0, bool ink = false) {
        engine::DrawShape s;
        s.kind = engine::ShapeKind::RoundedRect;
        s.center = centre + o_;
        s.size = size;
        s.radius = corner;
        s.fill = fill;
        if (ink) {
            s.outline = kInk;
            s.outlineWidth = kInkWidth;
        }
        Add(std::move(s));
    }
    // A band across the whole piece from y0 (bottom) to y1 (top), no side outline.
    void Band(float y0, float y1, Color fill) {
        // Left without ink, because an outline would draw an upright stroke at every join between
        // pieces.
        Poly({{-kHalf - kBleed, y0},
              {kHalf + kBleed, y0},
              {kHalf + kBleed, y1},
              {-kHalf - kBleed, y1}},
             fill);
    }
    // The sky from the ground line up, in even bands from `top` to `bottom` colour.
    void Sky(Color top, Color bottom) {
        // The bands start 0.2 below the ground line, where the ground later covers them, and end
        // at kTop.
        const float h = (kTop - kGround + 0.2f) / kSkyBands;
        for (int i = 0; i < kSkyBands; ++i) {
            const float y0 = kGround - 0.2f + h * static_cast<float>(i);
            // The extra 0.002 overlaps the next band and hides hairline gaps. Dividing by
            // kSkyBands - 1 makes band 0 exactly `bottom` and band 11 exactly `top`.
            Band(y0, y0 + h + 0.002f,
                 Color::Lerp(bottom, top, static_cast<float>(i) / (kSkyBands - 1)));
        }
    }
    // A ridge whose top is base + the waves, filled down below the ground line, with an inked
    // top edge when `edge` is given.
    void Ridge(float base, std::initializer_list<Wave> waves, Color fill,
               const Color* edge = nullptr) {
        std::vector<Vec2> top;
        for (int i = 0; i <= kRidgeSamples; ++i) {
            const float x =
                -kHalf - kBleed + (kW + 2 * kBleed) * static_cast<float>(i) / kRidgeSamples;
            float y = base;
            // The waves are measured against kW, not the widened span, so x and x + kW give the
            // same height. The bleed strip therefore follows the neighbour's curve.
            for (const Wave& w : waves)
                y += w.amplitude * std::sin(2 * std::numbers::pi_v<float> *
                                                static_cast<float>(w.cycles) * x / kW +
                                            w.phase);
            top.push_back({x, y});
        }
        // The fill needs its own copy, since the two closing corners must not become part of the
        // edge line drawn from `top`.
        std::vector<Vec2> shape = top;
        // The top runs left to right, so the right corner comes first; swapped, the outline would
        // cross itself.
        shape.push_back({kHalf + kBleed, kGround - 0.3f});
        shape.push_back({-kHalf - kBleed, kGround - 0.3f});
        Poly(std::move(shape), fill);
        if (edge) Line(std::move(top), kInkWidth, *edge);
    }
    // The ground: its face from the ground line to the bottom, an inked top edge and a darker
    // underside.
    void Ground(Color top, float topDepth, Color face, Color underside) {
        // The face fills the full depth first, then the surface strip and the underside cover
        // parts of it, and the ink goes on last so that no band hides it.
        Band(kBottom, kGround, face);
        Band(kGround - topDepth, kGround, top);
        Band(kBottom, kBottom + 0.3f, underside);
        Line({{-kHalf - kBleed, kGround}, {kHalf + kBleed, kGround}}, kInkWidth, kInk);
    }

  private:
    void Add(engine::DrawShape s) {
        s.sortingLayer = layer_;
        s.order = 0;  // the painter's order is the order of the list
        out_.Add(std::move(s));
    }

    engine::DrawList& out_;
    Vec2 o_;
    int layer_;
};

// Offsets and sizes all scale together: at scale 1 the cloud reaches 0.54 to either side of `at`,
// at scale 0.5 it reaches 0.27.
void Cloud(Painter& p, Vec2 at, float scale) {
    const Color white = Hex(0xFFFFFF, 0.92f);
    p.Circle(at + Vec2{-0.32f * scale, 0}, 0.22f * scale, white);
    p.Circle(at + Vec2{0, 0.1f * scale}, 0.3f * scale, white);
    p.Circle(at + Vec2{0.34f * scale, 0}, 0.2f * scale, white);
    p.Box(at + Vec2{0, -0.1f * scale}, {0.9f * scale, 0.2f * scale}, white, 0.1f * scale);
}

void RoundTree(Painter& p, float x, float height) {
    p.Box({x, kGround + height * 0.3f}, {0.16f, height * 0.6f}, Hex(0x6B4A2B), 0.03f, true);
    // The crown spans 0.40 to 1.04 of the height and the trunk ends at 0.60, so the crown must
    // come second to hide the trunk's top. A height of 1.5 really reaches 1.56.
    p.Circle({x, kGround + height * 0.72f}, height * 0.32f, Hex(0x3F8F3F), true);
    p.Circle({x - height * 0.08f, kGround + height * 0.8f}, height * 0.1f, Hex(0x5DB45A));
}

void Cactus(Painter& p, float x, float height) {
    const Color green = Hex(0x5E8C4A);
    p.Box({x, kGround + height / 2}, {0.22f, height}, green, 0.11f, true);
    p.Box({x - 0.2f, kGround + height * 0.55f}, {0.14f, height * 0.35f}, green, 0.07f, true);
    p.Box({x + 0.2f, kGround + height * 0.65f}, {0.14f, height * 0.3f}, green, 0.07f, true);
    // The highlight stops 0.1 short of both ends, so the height has to stay above 0.2.
    p.Line({{x - 0.04f, kGround + 0.1f}, {x - 0.04f, kGround + height - 0.1f}}, 0.03f,
           Hex(0x86B36A));
}

void Pine(Painter& p, float x, float height) {
    const Color needles = Hex(0x2F5D50);
    const Color snow = Hex(0xF4F8FC);
    p.Box({x, kGround + 0.15f}, {0.14f, 0.3f}, Hex(0x5A3A22), 0.02f, true);
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts 0.25 of the height above the last but is 0.42 tall, so it overlaps the
        // tip below. The top tip ends at 0.25 + 0.92 × height, about 1.81 for a height of 1.7.
        const float base = kGround + 0.25f + height * 0.25f * static_cast<float>(tier);
        const float half = 0.45f - 0.11f * static_cast<float>(tier);
        const float tip = base + height * 0.42f;
        p.Poly({{x - half, base}, {x + half, base}, {x, tip}}, needles, true);
        // The cap goes 0.17 / 0.42, about 0.4, of the way down the tier, hence the 0.4 on its half
        // width: its sides then follow the tier's slope.
        p.Poly({{x - half * 0.4f, tip - height * 0.17f},
                {x + half * 0.4f, tip - height * 0.17f},
                {x, tip}},
               snow);
    }
}

void Mesa(Painter& p, float x0, float x1, float height, Color fill) {
    // The foot is sunk 0.2 below the ground line and covered by the ground later, so a height of
    // 2.1 shows as 1.9 above it.
    const float b = kGround - 0.2f;
    // The flat top is 0.7 narrower than the foot, so x1 - x0 must exceed 0.7 or the corners cross;
    // the mesa from -3.1 to -1.3 keeps a top of 1.1.
    p.Poly({{x0, b},
            {x0 + 0.2f, b + height * 0.8f},
            {x0 + 0.35f, b + height},
            {x1 - 0.35f, b + height},
            {x1 - 0.2f, b + height * 0.8f},
            {x1, b}},
           fill);
    p.Line({{x0 + 0.35f, b + height}, {x1 - 0.35f, b + height}}, 0.05f, Hex(0xE59A66));
}

void Meadow(Painter& p) {
    p.Sky(Hex(0x5FA8E0), Hex(0xCDEBF5));
    Cloud(p, {-2.1f, 2.2f}, 1.0f);
    Cloud(p, {1.5f, 1.5f}, 0.8f);
    Cloud(p, {0.2f, 3.2f}, 0.6f);
    p.Ridge(0.45f, {{1, 0.55f, 0.3f}, {2, 0.35f, 1.9f}, {3, 0.2f, 0.7f}}, Hex(0x8DB3C7));
    const Color hillEdge = Hex(0x3E7A3A);
    p.Ridge(-0.75f, {{1, 0.22f, 1.2f}, {2, 0.18f, 0.4f}, {4, 0.08f, 2.6f}}, Hex(0x6BAF5A),
            &hillEdge);
    RoundTree(p, -2.7f, 1.5f);
    RoundTree(p, -0.5f, 1.15f);
    RoundTree(p, 2.3f, 1.7f);
    p.Ground(Hex(0x5DAA48), 0.28f, Hex(0x8A5A34), Hex(0x5C3A22));
    // Stones and grass come after Ground, which would otherwise paint over the stones. The sine
    // spreads their depth between 0.7 and 1.5 below the ground line, the same on each repaint.
    for (float x : {-2.9f, -1.3f, 0.4f, 1.9f, 3.1f})
        p.Box({x, kGround - 1.1f - 0.4f * std::sin(x * 2)}, {0.34f, 0.2f}, Hex(0xA0724A), 0.08f);
    for (float x : {-3.3f, -2.2f, -0.9f, 0.9f, 2.7f})
        p.Poly({{x - 0.06f, kGround}, {x, kGround + 0.14f}, {x + 0.06f, kGround}}, Hex(0x7CC45E));
}

void Desert(Painter& p) {
    p.Sky(Hex(0xE9855A), Hex(0xF7D794));
    p.Ridge(-0.55f, {{1, 0.18f, 0.9f}, {3, 0.1f, 2.1f}}, Hex(0xE3A56E));
    Mesa(p, -3.1f, -1.3f, 2.1f, Hex(0xC7764A));
    Mesa(p, 0.9f, 2.8f, 1.5f, Hex(0xB8693F));
    const Color duneEdge = Hex(0xB9864A);
    p.Ridge(-1.05f, {{1, 0.16f, 2.4f}, {2, 0.14f, 0.5f}}, Hex(0xE0AE6A), &duneEdge);
    Cactus(p, -2.0f, 1.1f);
    Cactus(p, 0.3f, 0.8f);
    Cactus(p, 2.6f, 1.3f);
    p.Ground(Hex(0xF0CE8C), 0.22f, Hex(0xE3B873), Hex(0xB9864A));
    for (int row = 0; row < 3; ++row) {
        const float y = kGround - 0.5f - 0.5f * static_cast<float>(row);
        std::vector<Vec2> ripple;
        for (int i = 0; i <= kRidgeSamples; ++i) {
            const float x =
                -kHalf - kBleed + (kW + 2 * kBleed) * static_cast<float>(i) / kRidgeSamples;
            // Six whole cycles keep the ripples joined across pieces, and adding `row` shifts each
            // line by one radian so the three do not run in step.
            ripple.push_back(
                {x, y + 0.06f * std::sin(2 * std::numbers::pi_v<float> * 6 * x / kW + row)});
        }
        p.Line(std::move(ripple), 0.04f, Hex(0xD4A460));
    }
    for (float x : {-2.6f, -0.6f, 1.4f, 3.0f}) p.Circle({x, kGround - 1.55f}, 0.1f, Hex(0xC99A5A));
}

void Snow(Painter& p) {
    p.Sky(Hex(0x7C9CC9), Hex(0xDDE8F3));
    for (Vec2 flake : {Vec2{-3.0f, 2.2f}, Vec2{-1.9f, 1.3f}, Vec2{-0.7f, 2.4f}, Vec2{0.4f, 1.6f},
                       Vec2{1.3f, 2.1f}, Vec2{2.5f, 1.2f}, Vec2{3.2f, 2.3f}, Vec2{-2.4f, 0.7f},
                       Vec2{-1.2f, 3.3f}, Vec2{0.9f, 3.0f}, Vec2{2.2f, 3.5f}, Vec2{-3.3f, 3.1f}})
        p.Circle(flake, 0.05f, Hex(0xFFFFFF, 0.9f));
    // This pale ridge shows as a snow rim above the darker one painted next. Both share cycles and
    // phases, so the gap stays between 0.18 and 0.42; change those values in both lines together.
    p.Ridge(0.75f, {{2, 0.65f, 0.2f}, {3, 0.4f, 1.3f}, {7, 0.14f, 0.6f}}, Hex(0xB7C9DF));
    p.Ridge(0.45f, {{2, 0.6f, 0.2f}, {3, 0.35f, 1.3f}, {7, 0.12f, 0.6f}}, Hex(0x92A9C6));
    const Color driftEdge = Hex(0x9FB6CF);
    p.Ridge(-1.0f, {{1, 0.15f, 0.3f}, {3, 0.1f, 1.7f}}, Hex(0xE6EEF6), &driftEdge);
    Pine(p, -2.8f, 1.7f);
    Pine(p, -1.2f, 1.3f);
    Pine(p, 1.0f, 1.9f);
    Pine(p, 2.7f, 1.4f);
    p.Ground(Hex(0xF2F6FA), 0.34f, Hex(0xA9C7E0), Hex(0x7E9CB8));
    for (float x : {-2.7f, -0.8f, 1.2f, 2.9f})
        p.Line({{x - 0.5f, kGround - 1.2f - 0.3f * std::cos(x)},
                {x + 0.4f, kGround - 1.3f - 0.3f * std::cos(x)}},
               0.05f, Hex(0xD8E8F4));
}

void Volcano(Painter& p) {
    p.Sky(Hex(0x1E0F1A), Hex(0x6B2B3A));
    for (Vec2 ember : {Vec2{-2.8f, 1.7f}, Vec2{-1.5f, 2.3f}, Vec2{-0.3f, 1.2f}, Vec2{0.9f, 2.0f},
                       Vec2{2.1f, 1.4f}, Vec2{3.1f, 2.4f}, Vec2{-2.2f, 3.2f}, Vec2{1.6f, 3.4f}})
        p.Circle(ember, 0.045f, Hex(0xFFB020, 0.9f));
    const float b = kGround - 0.2f;
    p.Poly({{-3.0f, b}, {-0.7f, 1.85f}, {-0.1f, 1.85f}, {2.2f, b}}, Hex(0x3A1E28));
    // The translucent glow goes over the cone's rim, and the opaque lava after it, so the glow
    // does not tint the lava.
    p.Circle({-0.4f, 1.95f}, 0.5f, Hex(0xFF8A3A, 0.4f));
    p.Poly({{-0.62f, 1.85f}, {-0.18f, 1.85f}, {-0.4f, 2.0f}}, Hex(0xFFB020));
    p.Line({{-0.45f, 1.8f}, {-0.6f, 1.0f}, {-0.35f, 0.1f}, {-0.7f, -0.9f}}, 0.09f, Hex(0xFF5A1F));
    // The smoke puffs fade from 0.8 to 0.55 alpha as they rise.
    p.Circle({-0.2f, 2.55f}, 0.24f, Hex(0x4A3A40, 0.8f));
    p.Circle({0.1f, 2.9f}, 0.32f, Hex(0x4A3A40, 0.7f));
    p.Circle({-0.1f, 3.35f}, 0.26f, Hex(0x4A3A40, 0.55f));
    const Color rockEdge = Hex(0x1B1F2A, 0.85f);
    p.Ridge(-0.95f, {{2, 0.2f, 0.8f}, {5, 0.12f, 2.0f}, {9, 0.06f, 0.3f}}, Hex(0x4A2A2A),
            &rockEdge);
    p.Ground(Hex(0x52383C), 0.2f, Hex(0x3B2B2E), Hex(0x241A1C));
    for (float x : {-2.8f, -0.9f, 1.0f, 2.8f}) {
        const float y = kGround - 0.9f - 0.5f * std::sin(x * 1.7f);
        // The same path is drawn twice, first wide and translucent as a glow, then thin and opaque
        // as the lava, so both point lists have to stay equal.
        p.Line({{x - 0.6f, y}, {x - 0.1f, y - 0.2f}, {x + 0.2f, y + 0.05f}, {x + 0.6f, y - 0.15f}},
               0.12f, Hex(0xFF8A3A, 0.4f));
        p.Line({{x - 0.6f, y}, {x - 0.1f, y - 0.2f}, {x + 0.2f, y + 0.05f}, {x + 0.6f, y - 0.15f}},
               0.05f, Hex(0xFF5A1F));
    }
}

struct Art {
    std::string_view name;
    void (*paint)(Painter&);
};

// One row makes an art available to both functions below; the row order is the order of the
// returned names.
constexpr Art kArts[] = {
    {"Meadow", Meadow},
    {"Desert", Desert},
    {"Snow", Snow},
    {"Volcano", Volcano},
};

}  // namespace

const std::vector<std::string_view>& BattlefieldArtNames() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The views point at string literals.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const Art& art : kArts) n.push_back(art.name);
        return n;
    }();
    return names;
}

// Appends the named art to `out`, with the piece's local zero at `origin`. The name must match
// exactly, case included: "Snow" paints, while "snow" returns false and leaves the list unchanged.
bool PaintBattlefield(std::string_view name, engine::DrawList& out, engine::Vec2 origin,
                      int sortingLayer) {
    for (const Art& art : kArts) {
        if (art.name != name) continue;
        Painter p(out, origin, sortingLayer);
        art.paint(p);
        return true;
    }
    return false;
}

}  // namespace game
