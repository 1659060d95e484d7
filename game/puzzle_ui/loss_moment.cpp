/*
 * Watches for a lost run, then keeps a ring of light on its cause until a panel shows. Update
 * drives a one-way course, from waiting through started_ to over_, and turns the world positions
 * of cause and victim into a canvas spot and radius. EmitDraw only reads that spot, the radius and
 * the age, and builds the darkness, ring and flash from them.
 */
#include "game/puzzle_ui/loss_moment.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/sorting_layers.h"
#include "engine/sprite/scene_camera.h"
#include "game/content/palette.h"
#include "game/core/shared_state.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/princess.h"
#include "game/puzzle_ui/ui_game_play_puzzle.h"

namespace game {
namespace {

constexpr int kRingSegments = 40;
constexpr float kFarAway = 4000;  // canvas units: the darkness reaches past every edge
constexpr engine::Color kLossRed{0.85f, 0.27f, 0.23f, 1};

// A ring between radii r0 and r1 round c, as a triangle list.
void Ring(std::vector<engine::Vec2>& tri, engine::Vec2 c, float r0, float r1) {
    // Each of the 40 segments spans 9 degrees and is a quad made of two triangles; the last one
    // ends at a full turn, which closes the ring.
    for (int k = 0; k < kRingSegments; ++k) {
        const float a0 = 2 * engine::kPi * static_cast<float>(k) / kRingSegments;
        const float a1 = 2 * engine::kPi * static_cast<float>(k + 1) / kRingSegments;
        const engine::Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        tri.insert(tri.end(), {c + d0 * r0, c + d0 * r1, c + d1 * r1});
        tri.insert(tri.end(), {c + d0 * r0, c + d1 * r1, c + d1 * r0});
    }
}

}  // namespace

// Heroes are checked before princesses, and the first one found lost decides. The result falls
// back to the victim when killedBy is empty, so it is null only when `lost` is false.
engine::Object* LossMoment::FindCause(bool& lost, engine::Object*& victim) {
    lost = false;
    victim = nullptr;
    engine::World& world = GetWorld();
    for (HeroControl* hero : world.FindObjectsOfType<HeroControl>()) {
        if (hero->heroState != HeroState::Die && hero->heroState != HeroState::Lose) continue;
        lost = true;
        victim = &hero->GetObject();
        if (engine::Object* cause = hero->killedBy.Get()) return cause;
        return victim;
    }
    for (Princess* princess : world.FindObjectsOfType<Princess>(true)) {
        if (!princess->dying) continue;
        lost = true;
        victim = &princess->GetObject();
        if (engine::Object* cause = princess->killedBy.Get()) return cause;
        return victim;
    }
    return nullptr;
}

bool LossMoment::PanelUp() {
    for (UIGamePlayPuzzle* hud : GetWorld().FindObjectsOfType<UIGamePlayPuzzle>())
        if (hud->AnyPanelShowing()) return true;
    return false;
}

void LossMoment::Update() {
    if (over_) return;
    bool lost = false;
    engine::Object* victim = nullptr;
    engine::Object* cause = nullptr;
    if (!started_) {
        // A won run starts no loss; once the moment has started, the flag is no longer looked at.
        if (BoolLogicGame::isWin) return;
        cause = FindCause(lost, victim);
        if (!lost || !cause) return;
        started_ = true;
        // Both positions are set from the objects here, so they hold real values even if cause or
        // victim vanishes before the next frame.
        world_ = cause->GetTransform().Position().xy();
        victimWorld_ = victim ? victim->GetTransform().Position().xy() : world_;
    } else {
        // Age is still 0 on the starting frame, so the flash is first drawn at full strength.
        // Unscaled time keeps the effect moving when the game's time scale is changed.
        age_ += GetWorld().Clock().UnscaledDeltaTime();
        // A later blow (the failed hero then killed) moves the ring to it.
        cause = FindCause(lost, victim);
    }
    // A null result leaves the earlier handle in place, so the ring keeps its last known cause.
    if (cause) cause_ = cause->GetHandle();
    if (victim) victim_ = victim->GetHandle();
    // Final for this component: over_ is never cleared, so the effect does not return when the
    // panel closes.
    if (PanelUp()) {
        over_ = true;
        return;
    }
    // Updates the position only while the object is alive and active; otherwise `at` keeps the
    // place where it was last seen.
    auto seen = [](const engine::Handle<engine::Object>& h, engine::Vec2& at) {
        if (const engine::Object* o = h.Get())
            if (o->ActiveInHierarchy() && !o->IsDestroyed()) at = o->GetTransform().Position().xy();
    };
    seen(cause_, world_);
    seen(victim_, victimWorld_);
    const std::vector<engine::Camera*> cameras = engine::LiveCameras(GetWorld());
    if (cameras.empty()) return;
    const engine::Vec2 a = cameras.front()->WorldToCanvas(world_);
    // The victim's middle, not his feet.
    const engine::Vec2 b = cameras.front()->WorldToCanvas(victimWorld_ + engine::Vec2{0, 0.5f});
    const float apart = engine::Vec2::Distance(a, b);
    // With the two 300 units apart, the ring sits midway with radius 150 + 90 = 240, leaving a
    // margin of 90 beyond each. At 60 apart the sum is only 120, so kRingRadius, 130, holds as the
    // minimum.
    if (apart < kTakeIn) {
        spot_ = (a + b) * 0.5f;
        radius_ = std::max(kRingRadius, apart * 0.5f + 90);
    } else {
        spot_ = a;
        radius_ = kRingRadius;
    }
}

void LossMoment::EmitDraw(engine::DrawList& out) {
    if (!Showing()) return;
    const float t = static_cast<float>(age_);
    // The pulse: the ring breathes out and in, twice a second.
    const float pulse = 0.5f + 0.5f * std::cos(t * 4 * engine::kPi);
    // The cosine starts at 1, so the ring begins at its widest: a radius of 130 swings between
    // 145.6 and 130, never below radius_.
    const float r = radius_ * (1 + 0.12f * pulse);
    // Ramps up linearly and then stays at kDim: after 0.125 s, half of kDimSeconds, alpha is
    // 0.275.
    const float dim = kDim * std::min(1.0f, t / static_cast<float>(kDimSeconds));

    engine::DrawShape dark;
    dark.kind = engine::ShapeKind::Triangles;
    dark.fill = {0.03f, 0.04f, 0.08f, dim};
    dark.sortingLayer = engine::SortingLayers::Foreground;
    // The darkness is itself a ring, from the edge of the light outward, so the inside stays
    // undimmed without any masking.
    Ring(dark.points, spot_, r, kFarAway);
    out.Add(dark);

    engine::DrawShape edge;
    edge.kind = engine::ShapeKind::Triangles;
    edge.fill = palette::kOutline;
    edge.sortingLayer = engine::SortingLayers::Foreground;
    edge.order = 1;
    // Reaches 4 units beyond the red ring on both sides, which leaves a thin outline once the red
    // is drawn over it.
    Ring(edge.points, spot_, r - 4, r + 14);
    out.Add(edge);
    engine::DrawShape ring = edge;
    // The copy brought the outline's triangles along; without clearing, they would be drawn again
    // in red.
    ring.points.clear();
    ring.fill = kLossRed;
    ring.order = 2;
    Ring(ring.points, spot_, r, r + 10);
    out.Add(ring);

    if (age_ < kFlashSeconds) {
        engine::DrawShape flash;
        flash.kind = engine::ShapeKind::RoundedRect;
        flash.center = {540, 960};
        flash.size = {2 * kFarAway, 2 * kFarAway};
        flash.fill = kLossRed;
        // Fades linearly from 0.45 to nothing: halfway through, at 0.15 s, alpha is 0.225.
        flash.fill.a = 0.45f * (1 - static_cast<float>(age_ / kFlashSeconds));
        flash.sortingLayer = engine::SortingLayers::Foreground;
        flash.order = 3;
        out.Add(flash);
    }
}

}  // namespace game
