#include "game/puzzle/stone_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/vector_art/art_noise.h"
#include "engine/vector_art/masonry.h"
#include "engine/vector_art/shape_batch.h"
#include "game/content/palette.h"

namespace game {
namespace {

using engine::Color;
using engine::ShapeBatch;
using engine::Vec2;

constexpr Color kStoneEdge = Color::FromHex(0x3C4760);
constexpr Color kStoneLit = Color::FromHex(0x7888A6);
constexpr Color kMetalShade = Color::FromHex(0x8F9BB0);
constexpr Color kBrass = Color::FromHex(0xC98F1E);

// The sprite's box in its object's frame: centre and half size, in local units, and the map to
// the world.
struct SpriteBox {
    Vec2 half;
    Vec2 origin, ex, ey;  // world position of the box centre and of the local unit axes
    float alpha = 1;
    int layer = 0, order = 0;
};

bool BoxOf(const engine::SpriteRenderer* sprite, SpriteBox& box) {
    if (!sprite || !sprite->Enabled()) return false;
    const engine::Transform& t = sprite->GetTransform();
    const Vec2 o = t.TransformPoint({0, 0});
    const Vec2 ex = t.TransformPoint({1, 0}) - o, ey = t.TransformPoint({0, 1}) - o;
    const Vec2 size = sprite->Size(), pivot = sprite->Pivot();
    const Vec2 center{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    box.half = size * 0.5f;
    box.origin = o + ex * center.x + ey * center.y;
    box.ex = ex;
    box.ey = ey;
    box.alpha = sprite->GetColor().a;
    box.layer = sprite->SortingLayer();
    box.order = sprite->Order();
    return box.alpha > 0 && box.half.x > 0 && box.half.y > 0;
}

ShapeBatch Batch(const SpriteBox& box, Color color) {
    ShapeBatch b(color.WithAlpha(color.a * box.alpha));
    b.SetFrame(box.origin, box.ex, box.ey);
    return b;
}

}  // namespace

void StoneLook::EmitDraw(engine::DrawList& out) {
    SpriteBox box;
    if (!BoxOf(GetComponent<engine::SpriteRenderer>(), box)) return;
    if (!seeded_) {
        const Vec2 p = GetTransform().Position().xy();
        seed_ = engine::ArtHash(static_cast<uint32_t>(std::lround(p.x * 100)),
                                static_cast<uint32_t>(std::lround(p.y * 100)));
        seeded_ = true;
    }
    const float hw = box.half.x, hh = box.half.y;
    const bool upright = hh > hw * 1.5f;
    const float inset = std::min({0.035f, hw * 0.3f, hh * 0.3f});

    ShapeBatch shade = Batch(box, kStoneEdge), lit = Batch(box, kStoneLit),
               joints = Batch(box, kStoneEdge.WithAlpha(0.9f));
    // Courses of blocks: one course on a thin slab, courses about 0.4 high otherwise; upright
    // walls are laid in blocks as wide as the wall (two when it is thick).
    engine::MasonryDef def;
    def.seed = seed_;
    def.joint = std::min(0.035f, hh * 0.25f);
    def.widthJitter = 0.25f;
    const float height = 2 * hh, width = 2 * hw;
    const float course =
        height <= 0.55f ? height : height / std::max(1.0f, std::round(height / 0.42f));
    def.block = {upright ? (width > 0.55f ? width * 0.5f : width) : 0.85f, course};
    const Vec2 min{-hw + inset, -hh + inset}, max{hw - inset, hh - inset};
    engine::MasonryJoints(min, max, def, joints);

    // The darker underside, the lit top, and on upright walls a shaded side.
    const float under = std::min(0.1f, height * 0.28f);
    shade.Box(-hw + inset, -hh + inset * 0.5f, hw - inset, -hh + under);
    if (upright)
        shade.Box(hw - std::min(0.07f, width * 0.3f), -hh + under, hw - inset * 0.5f, hh - inset);
    const float top = std::min(0.05f, height * 0.16f);
    lit.Box(-hw + inset * 1.5f, hh - inset - top, hw - inset * 1.5f, hh - inset);

    // Chips: a notch at a top corner or two, and small pits along the face.
    ShapeBatch chips = Batch(box, kStoneEdge);
    const float chip = std::min({0.09f, hw * 0.4f, hh * 0.45f});
    if (engine::ArtHash01(seed_, 1) < 0.7f)
        chips.Triangle({-hw + inset * 0.5f, hh - chip}, {-hw + inset * 0.5f, hh - inset * 0.5f},
                       {-hw + chip, hh - inset * 0.5f});
    if (engine::ArtHash01(seed_, 2) < 0.6f)
        chips.Triangle({hw - chip, hh - inset * 0.5f}, {hw - inset * 0.5f, hh - inset * 0.5f},
                       {hw - inset * 0.5f, hh - chip});
    const int pits = std::clamp(static_cast<int>(width * height * 3), 1, 24);
    for (int k = 0; k < pits; ++k) {
        const Vec2 p{-hw + 2 * hw * engine::ArtHash01(seed_, 10 + k),
                     -hh + under + (2 * hh - under - top) * engine::ArtHash01(seed_, 50 + k)};
        const float r = std::min(0.025f + 0.02f * engine::ArtHash01(seed_, 90 + k), hh * 0.3f);
        if (std::fabs(p.x) < hw - r - inset && std::fabs(p.y) < hh - r - inset)
            chips.Ellipse(p, r, r * 0.7f, 6);
    }
    shade.Emit(out, box.layer, box.order);
    lit.Emit(out, box.layer, box.order);
    joints.Emit(out, box.layer, box.order);
    chips.Emit(out, box.layer, box.order);
}

void PinLook::EmitDraw(engine::DrawList& out) {
    SpriteBox box;
    if (!BoxOf(GetComponent<engine::SpriteRenderer>(), box)) return;
    const float hw = box.half.x, hh = box.half.y;
    ShapeBatch shade = Batch(box, kMetalShade), brass = Batch(box, kBrass),
               rim = Batch(box, palette::kOutline), glint = Batch(box, Color(1, 1, 1, 0.55f));
    // The lower third in shadow: a round bar lit from above.
    shade.Box(-hw + hh, -hh * 0.92f, hw - hh, -hh * 0.3f);
    // The tip: a point past the far end, outlined like the bar.
    const float tip = std::min(hh * 1.6f, hw * 0.3f);
    const float o = 0.03f;
    rim.Triangle({-hw + 0.02f, hh + o}, {-hw - tip - o * 1.5f, 0}, {-hw + 0.02f, -hh - o});
    ShapeBatch point = Batch(box, Color::FromHex(0xC9D3E0));
    point.Triangle({-hw + 0.02f, hh}, {-hw - tip, 0}, {-hw + 0.02f, -hh});
    shade.Triangle({-hw + 0.02f, -hh * 0.3f}, {-hw - tip * 0.8f, -hh * 0.1f},
                   {-hw + 0.02f, -hh * 0.92f});
    // The collar where the ring is fixed: a brass band a little thicker than the bar.
    const float collar = std::min(0.09f, hw * 0.2f);
    rim.Box(hw - collar - 0.03f - o, -hh * 1.45f - o, hw - 0.03f + o, hh * 1.45f + o);
    brass.Box(hw - collar - 0.03f, -hh * 1.45f, hw - 0.03f, hh * 1.45f);
    glint.Box(hw - collar - 0.01f, hh * 0.5f, hw - 0.05f, hh * 1.25f);
    glint.Ellipse({-hw + hh * 2, hh * 0.35f}, hh * 0.5f, hh * 0.22f, 8);

    rim.Emit(out, box.layer, box.order);
    point.Emit(out, box.layer, box.order);
    shade.Emit(out, box.layer, box.order);
    brass.Emit(out, box.layer, box.order);
    glint.Emit(out, box.layer, box.order);
}

}  // namespace game
