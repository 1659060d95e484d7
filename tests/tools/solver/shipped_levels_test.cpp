// Every shipped level as the player meets it: each pin's handle wholly on screen and taken by
// that pin wherever a finger lands on or just beside it, the hero facing the way he walks, and
// the layout filling the screen between the HUD's bars with characters a thumb can follow.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/draw/draw_list.h"
#include "engine/input/pointer_input.h"
#include "engine/input/tap_area.h"
#include "engine/render/renderer.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/sprite/draw_source.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/screenshot.h"
#include "game/app/game.h"
#include "game/app/game_input.h"
#include "game/puzzle/hero_control.h"
#include "tools/solver/level_run.h"
#include "tools/solver/options.h"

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
    for (int level : LevelFiles(ShippedLevels().assetsDir)) {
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

// Canvas-unit bounds (y down) of what the level draws on its first frame.
struct CanvasBounds {
    float top = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::lowest();
    bool Empty() const { return top > bottom; }
    float Height() const { return Empty() ? 0 : bottom - top; }
    void Add(float y) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// Adds the world-space extent of every shape in `list`, mapped to canvas units.
void AddShapes(const engine::DrawList& list, const engine::Camera2D& camera,
               const engine::PointerInput& input, CanvasBounds& into) {
    auto add = [&](engine::Vec2 world) {
        into.Add(input.ScreenToCanvas(camera.WorldToScreen(world)).y);
    };
    for (const engine::DrawShape& shape : list.Shapes()) {
        switch (shape.kind) {
            case engine::ShapeKind::Circle:
                add(shape.center + engine::Vec2{0, shape.radius});
                add(shape.center - engine::Vec2{0, shape.radius});
                break;
            case engine::ShapeKind::RoundedRect: {
                const float c = std::cos(shape.rotation), s = std::sin(shape.rotation);
                for (engine::Vec2 corner : {engine::Vec2{-1, -1}, engine::Vec2{1, -1},
                                            engine::Vec2{1, 1}, engine::Vec2{-1, 1}}) {
                    const engine::Vec2 local{corner.x * shape.size.x / 2,
                                             corner.y * shape.size.y / 2};
                    add(shape.center +
                        engine::Vec2{local.x * c - local.y * s, local.x * s + local.y * c});
                }
                break;
            }
            default:
                for (engine::Vec2 p : shape.points) add(p);
        }
    }
}

// What `object` and its active descendants draw in the world, as canvas bounds.
void AddDrawn(engine::Object* object, const engine::Camera2D& camera,
              const engine::PointerInput& input, CanvasBounds& into) {
    if (!object->ActiveInHierarchy()) return;
    for (const auto& component : object->Components()) {
        auto* source = dynamic_cast<engine::DrawSource*>(component.get());
        if (!source || !source->IsDrawing() || source->Space() != engine::DrawSpace::World)
            continue;
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
            behaviour && !behaviour->Enabled())
            continue;
        engine::DrawList list;
        source->EmitDraw(list);
        AddShapes(list, camera, input, into);
    }
    for (engine::Object* child : object->Children()) AddDrawn(child, camera, input, into);
}

// The HUD's bars as laid out on the canvas: the top bar's lower edge and the top of the bottom
// buttons (y down).
struct HudBand {
    float top = 0, bottom = 0;
};
std::optional<HudBand> FindHudBand(engine::World& world) {
    engine::Object* hud = world.FindObject("HudCanvas");
    if (!hud) return std::nullopt;
    auto rectOf = [hud](const char* path) -> std::optional<engine::Rect> {
        engine::Object* o = hud->FindDescendant(path);
        auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return std::nullopt;
        return rect->CanvasRect();
    };
    std::optional<engine::Rect> bar = rectOf("TopBar");
    if (!bar) return std::nullopt;
    HudBand band{.top = bar->y + bar->h, .bottom = engine::kCanvasHeight};
    for (const char* button : {"BtnRestart", "BtnX2Speed", "BtnSkipLevel"}) {
        std::optional<engine::Rect> r = rectOf(button);
        if (!r) return std::nullopt;
        band.bottom = std::min(band.bottom, r->y);
    }
    return band;
}

TEST(ShippedLevels, EveryLayoutFillsTheBandBetweenTheHudBarsWithCharactersAThumbCanFollow) {
    // At 9:16 the layout reaches over at least this share of the height between the HUD's
    // bars, and every character is drawn at least this tall in a 540 x 960 window.
    constexpr float kFill = 0.7f;
    constexpr float kCharacterPixels = 90;
    constexpr float kWindowHeight = 960;
    constexpr std::array<std::string_view, 6> kCharacterRigs{
        "hero", "princess", "enemy_sword", "enemy_archer", "creep_sword", "creep_archer"};
    LevelRun run(ShippedLevels());
    float leastFill = 1, leastCharacter = std::numeric_limits<float>::max();
    for (int level : LevelFiles(ShippedLevels().assetsDir)) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(run.Load(level));
        engine::PointerInput& input = *run.GetGame().Input().pointer;
        std::optional<engine::Camera2D> camera = input.ScreenCamera(0);
        ASSERT_TRUE(camera) << "no camera shows the level";
        std::optional<HudBand> band = FindHudBand(run.GetWorld());
        ASSERT_TRUE(band) << "the HUD's bars are not found";
        ASSERT_GT(band->bottom, band->top);

        CanvasBounds layout;
        AddDrawn(run.Root(), *camera, input, layout);
        ASSERT_FALSE(layout.Empty());
        const float fill = layout.Height() / (band->bottom - band->top);
        leastFill = std::min(leastFill, fill);
        EXPECT_GE(fill, kFill) << "the layout covers " << layout.Height() << " of the "
                               << band->bottom - band->top << " canvas units between the bars";
        EXPECT_GE(layout.top, band->top) << "the layout reaches under the top bar";
        EXPECT_LE(layout.bottom, band->bottom) << "the layout reaches under the bottom buttons";

        for (auto* rig : run.GetWorld().FindObjectsOfType<engine::SkeletonAnimation>()) {
            if (std::find(kCharacterRigs.begin(), kCharacterRigs.end(), rig->rig) ==
                    kCharacterRigs.end() ||
                !IsWithin(&rig->GetObject(), run.Root()))
                continue;
            CanvasBounds drawn;
            AddDrawn(&rig->GetObject(), *camera, input, drawn);
            const float pixels = drawn.Height() * kWindowHeight / engine::kCanvasHeight;
            leastCharacter = std::min(leastCharacter, pixels);
            EXPECT_GE(pixels, kCharacterPixels)
                << rig->GetObject().Parent()->Name() << " (" << rig->rig << ") is drawn " << pixels
                << " px tall";
        }
    }
    std::printf("framing: least fill %.2f of the band, smallest character %.1f px at 540x960\n",
                leastFill, leastCharacter);
}

TEST(ShippedLevels, EveryHeroFacesTheWayHeWalks) {
    LevelRun run(ShippedLevels());
    for (int level : LevelFiles(ShippedLevels().assetsDir)) {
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

// The renderer keeps the level's still layers (the scenery, the stone, pins at rest, the HUD)
// and copies them frame after frame: what it shows is what drawing everything shows, at both
// phone sizes, and while a pulled pin slides away and after it, with no pin left behind.
TEST(ShippedLevels, KeptLayersShowWhatDrawingEverythingShowsWhileAPinIsPulled) {
    LevelRun run(ShippedLevels());
    ASSERT_TRUE(run.Load(30));
    run.Wait(0.5);
    auto differing = [](const engine::RgbaImage& a, const engine::RgbaImage& b) {
        if (a.width != b.width || a.height != b.height || a.pixels.empty()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.pixels.size(); i += 4)
            n += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
                 a.pixels[i + 2] != b.pixels[i + 2];
        return n;
    };
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        auto kept = engine::Renderer::CreateOffscreen({.width = width, .height = height});
        auto plain = engine::Renderer::CreateOffscreen({.width = width, .height = height});
        ASSERT_TRUE(kept && plain);
        plain->SetLayerCache(false);
        auto frame = [&](bool compare) {
            run.Wait(1.0 / 60);
            engine::DrawWorld(run.GetWorld(), *kept);
            if (!compare) return;
            engine::DrawWorld(run.GetWorld(), *plain);
            EXPECT_EQ(differing(kept->CaptureRGBA(), plain->CaptureRGBA()), 0);
        };
        for (int i = 0; i < 3; ++i) frame(i == 2);
        EXPECT_GT(kept->Stats().cachedRuns, 0);
        if (width != 540) continue;
        std::string why;
        ASSERT_TRUE(run.Perform({ActionKind::Tap, "Pin1"}, why)) << why;
        // Its slide, the frames it comes to rest in, and well after.
        for (int i = 1; i <= 45; ++i) {
            SCOPED_TRACE("frame " + std::to_string(i) + " after the pull");
            frame(i <= 3 || i % 6 == 0 || i == 45);
        }
    }
}

}  // namespace
}  // namespace solver
