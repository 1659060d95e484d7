// Every shipped level as the player meets it: each pin's handle wholly on screen and taken by
// that pin wherever a finger lands on or just beside it, and the hero facing the way he walks.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/pointer_input.h"
#include "engine/input/tap_area.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/app/game.h"
#include "game/app/game_input.h"
#include "game/core/scene_names.h"
#include "game/puzzle/hero_control.h"
#include "tools/solver/level_run.h"

namespace solver {
namespace {

LevelRunDef ShippedLevels() {
    return LevelRunDef{.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets"};
}

bool IsWithin(const engine::Object* o, const engine::Object* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// The topmost view's camera that shows `world`.
std::optional<engine::Camera2D> CameraShowing(engine::PointerInput& input, engine::Vec2 world) {
    for (size_t v = input.Views().size(); v-- > 0;)
        if (std::optional<engine::Camera2D> camera = input.ScreenCamera(v);
            camera && camera->VisibleWorldRect().Contains(world))
            return camera;
    return std::nullopt;
}

TEST(ShippedLevels, EveryPinHandleIsOnScreenAndAFingerOnOrAroundItTakesThatPin) {
    // A finger a little off the ring: 10 canvas units (0.1 world units) outside it.
    constexpr float kAround = 0.1f;
    LevelRun run(ShippedLevels());
    for (int level = 1; level <= game::kMaxPuzzleLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(run.Load(level));
        engine::PointerInput& input = *run.GetGame().Input().pointer;
        for (const Piece& piece : run.Pieces()) {
            if (piece.kind != Piece::Kind::Pin) continue;
            engine::Object* pin = run.Root()->FindDescendant(piece.path);
            engine::Object* handle = pin ? pin->FindDescendant("Handle") : nullptr;
            auto* area = handle ? handle->GetComponent<engine::TapArea>() : nullptr;
            ASSERT_NE(area, nullptr) << piece.path << " has no handle ring that takes taps";
            const engine::Vec2 center = area->WorldCenter();
            const float ring = area->WorldRadius();
            std::optional<engine::Camera2D> camera = CameraShowing(input, center);
            ASSERT_TRUE(camera) << piece.path << "'s handle is in no view";
            struct Sample {
                float distance;  // from the ring's centre
                const char* where;
            };
            for (Sample s : {Sample{0, "on its centre"}, Sample{ring * 0.9f, "on the ring"},
                             Sample{ring + kAround, "beside the ring"}}) {
                for (int step = 0; step < (s.distance == 0 ? 1 : 16); ++step) {
                    const float angle = step * std::numbers::pi_v<float> / 8;
                    const engine::Vec2 at =
                        center + engine::Vec2{std::cos(angle), std::sin(angle)} * s.distance;
                    const engine::Vec2 screen = camera->WorldToScreen(at);
                    const engine::Vec2 canvas = input.ScreenToCanvas(screen);
                    const std::string where = piece.path + ", " + s.where + " at world (" +
                                              std::to_string(at.x) + ", " + std::to_string(at.y) +
                                              ")";
                    const bool onScreen = canvas.x >= 0 && canvas.x <= engine::kCanvasWidth &&
                                          canvas.y >= 0 && canvas.y <= engine::kCanvasHeight;
                    if (s.distance <= ring) {
                        EXPECT_TRUE(onScreen) << where << " is off the screen";
                    } else if (!onScreen) {
                        continue;  // no finger lands there
                    }
                    const engine::PointerHit hit = input.HitTest(screen);
                    EXPECT_EQ(hit.layer, engine::PointerLayer::World)
                        << where << " is under the HUD";
                    EXPECT_TRUE(IsWithin(hit.target.Get(), pin))
                        << where << " takes "
                        << (hit.target ? "'" + hit.target->Name() + "'" : std::string("nothing"));
                }
            }
        }
    }
}

TEST(ShippedLevels, EveryHeroFacesTheWayHeWalks) {
    LevelRun run(ShippedLevels());
    for (int level = 1; level <= game::kMaxPuzzleLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(run.Load(level));
        engine::Object* heroObject = run.Root()->FindDescendant("Hero");
        auto* hero = heroObject ? heroObject->GetComponent<game::HeroControl>() : nullptr;
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(hero->skeletonAnimation);
        // Released as his pin would; a level may already have him walking.
        if (!hero->move) hero->OpenHero();
        const float startX = heroObject->GetTransform().Position().x;
        run.Wait(0.5);
        ASSERT_FALSE(run.Decided());
        const float walked = heroObject->GetTransform().Position().x - startX;
        // Most walk into the pin that held them within a few steps.
        ASSERT_GT(std::fabs(walked), 0.05f) << "he does not walk";
        const bool walksLeft = walked < 0;
        EXPECT_EQ(hero->isMoveLeft, walksLeft);
        const bool facesLeft = hero->skeletonAnimation->GetTransform().LossyScale().x < 0;
        EXPECT_EQ(facesLeft, walksLeft) << "he walks " << (walksLeft ? "left" : "right")
                                        << " facing " << (facesLeft ? "left" : "right");
    }
}

}  // namespace
}  // namespace solver
