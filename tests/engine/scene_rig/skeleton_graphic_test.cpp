// The rig component of UI canvases: timing and callbacks as the world rig has them, drawing on
// the canvas at its element (compared pixel for pixel with the same rig drawn in the world),
// hierarchy order and taps among the canvas's graphics, colour and fades, and templates.

#include "engine/scene_rig/skeleton_graphic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/rig/rig_library.h"
#include "engine/rig/rig_player.h"
#include "engine/scene_rig/rig_components.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/scene_draw.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// assets/rigs/test/stick.json: "idle" loops 1 s (events stepL 0.25, stepR 0.75), "attack" is
// 0.5 s (events windup 0.1, hit 0.3, end 0.5); skins default, skin1, skin2.
class UiRig : public ::testing::Test {
  protected:
    UiRig() {
        world.GetServices().Set<RigLibrary>(&library);
        canvas = world.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<ClickReceiver>();
    }

    // An element of `size` whose pivot (its centre) is at canvas point `at` (y down).
    Object* Element(const char* name, Vec2 at, Vec2 size = {300, 300}) {
        Object* o = world.CreateObject(name, canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition({at.x, -at.y});
        return o;
    }
    SkeletonGraphic* Spawn(Vec2 at = {540, 960}) {
        auto* g = Element("flag", at)->AddComponent<SkeletonGraphic>();
        g->rig = "test/stick";
        g->onStart = [this](std::string_view n) { lines.push_back("start:" + std::string(n)); };
        g->onEvent = [this](std::string_view n) { lines.push_back("event:" + std::string(n)); };
        g->onComplete = [this](std::string_view n) {
            lines.push_back("complete:" + std::string(n));
        };
        return g;
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    // Frames of 0.125 s (exact in binary) for `seconds` of real time.
    void Run(double seconds) {
        for (double t = 0; t + 1e-9 < seconds; t += 0.125) world.Step(0.125);
    }
    DrawList Drawn() const {
        DrawList out;
        ui.Draw(out);
        return out;
    }

    RigLibrary library{std::string(LATCH_SOURCE_DIR) + "/assets"};
    World world;
    UiSystem ui{world};
    Object* canvas = nullptr;
    std::vector<std::string> lines;
};

TEST_F(UiRig, PlaysQueuedAnimationsInScaledTimeAtItsOwnSpeed) {
    SkeletonGraphic* g = Spawn();
    g->SetAnimation("attack", false);
    g->AddAnimation("idle", true, 0);
    Run(0.875);
    EXPECT_THAT(Take(), ElementsAre("start:attack", "event:windup", "event:hit", "event:end",
                                    "complete:attack", "start:idle", "event:stepL"));
    EXPECT_EQ(g->CurrentAnimationName(), "idle");
    EXPECT_TRUE(g->CurrentLoops());

    world.Clock().SetTimeScale(0);
    Run(2);
    EXPECT_THAT(Take(), IsEmpty()) << "a paused game freezes it";
    world.Clock().SetTimeScale(2);
    g->timeScale = 0.5f;  // x2 game speed at half animation speed: real time again
    Run(0.5);
    EXPECT_THAT(Take(), ElementsAre("event:stepR"));

    g->SetEnabled(false);
    Run(1);
    EXPECT_THAT(Take(), IsEmpty()) << "a disabled graphic holds";
    g->SetEnabled(true);
    g->GetObject().SetActive(false);
    Run(1);
    EXPECT_THAT(Take(), IsEmpty()) << "so does one on an inactive object";
}

TEST_F(UiRig, RealTimeKeepsItPlayingWhileTheGameIsPaused) {
    SkeletonGraphic* g = Spawn();
    g->unscaledTime = true;
    g->SetAnimation("idle", true);
    world.Clock().SetTimeScale(0);
    Run(0.5);
    EXPECT_THAT(Take(), ElementsAre("start:idle", "event:stepL"));
}

TEST_F(UiRig, ACallbackMayDestroyItsObjectOrReplaceWhatPlays) {
    SkeletonGraphic* g = Spawn();
    g->onEvent = [&](std::string_view e) {
        lines.push_back("event:" + std::string(e));
        if (e == "hit") g->SetAnimation("idle", true);
        if (e == "stepL") world.Destroy(g->GetObject());
    };
    g->SetAnimation("attack", false);
    Run(2);
    EXPECT_THAT(Take(), ElementsAre("start:attack", "event:windup", "event:hit", "start:idle",
                                    "event:stepL"));
    EXPECT_EQ(canvas->Children().size(), 0u);
    EXPECT_TRUE(Drawn().Shapes().empty());
}

// The same rig, posed the same way, drawn once by a camera in the world and once on the
// canvas: with a camera of orthographic size 9.6 one world unit is 100 canvas units, the
// default rig scale, so both pictures must match. This pins the placement at the pivot, the
// turn and scale of the element, the y flip and the rounded rectangles' turning sense.
TEST_F(UiRig, DrawsOnTheCanvasAsTheSameRigDoesInTheWorld) {
    auto renderer = Renderer::CreateOffscreen(RendererDef{});
    ASSERT_NE(renderer, nullptr);
    auto* camera = world.CreateObject("camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(9.6f);

    Object* actor = world.CreateObject("actor");
    actor->GetTransform().SetPosition(Vec2{0.5f, -1.0f});
    actor->GetTransform().SetLocalRotation(30);
    actor->GetTransform().SetLocalScale({4, 4});
    auto* inWorld = actor->AddComponent<SkeletonAnimation>();
    inWorld->SetRig("test/stick");

    SkeletonGraphic* onCanvas = Spawn({540 + 50, 960 + 100});
    onCanvas->GetTransform().SetLocalRotation(30);
    onCanvas->GetTransform().SetLocalScale({4, 4});
    inWorld->SetSkin("skin2");
    inWorld->SetAnimation("attack", false);
    onCanvas->SetSkin("skin2");
    onCanvas->SetAnimation("attack", false);
    world.Step(0.125);  // both 0.125 s into the attack

    SceneDrawPass pass;
    RenderFrame frame;
    auto shoot = [&] {
        pass.Build(world, frame);
        renderer->Render(frame);
        return renderer->CaptureRGBA();
    };
    onCanvas->SetEnabled(false);
    actor->SetActive(false);
    const RgbaImage empty = shoot();
    actor->SetActive(true);
    const RgbaImage worldShot = shoot();
    actor->SetActive(false);
    onCanvas->SetEnabled(true);
    const RgbaImage canvasShot = shoot();
    ASSERT_FALSE(empty.Empty());
    if (const char* keep = std::getenv("LATCH_KEEP_RIG_SHOTS")) {  // a folder to look at them
        SaveRgbaPNG(worldShot, std::string(keep) + "/rig_world.png");
        SaveRgbaPNG(canvasShot, std::string(keep) + "/rig_canvas.png");
    }

    auto differs = [](const RgbaImage& a, const RgbaImage& b, int x, int y) {
        const auto pa = a.At(x, y), pb = b.At(x, y);
        for (int c = 0; c < 3; ++c)
            if (std::abs(pa[c] - pb[c]) > 48) return true;
        return false;
    };
    int rigPixels = 0, mismatches = 0;
    for (int y = 0; y < empty.height; ++y)
        for (int x = 0; x < empty.width; ++x) {
            rigPixels += differs(empty, worldShot, x, y);
            mismatches += differs(worldShot, canvasShot, x, y);
        }
    EXPECT_GT(rigPixels, 1500) << "the rig shows in the world picture";
    EXPECT_LT(mismatches, rigPixels / 50) << "of " << rigPixels << " rig pixels";
}

TEST_F(UiRig, DrawsInHierarchyOrderAndTakesTapsOnItsRectangle) {
    Element("back", {540, 960}, {800, 800})->AddComponent<Image>();
    SkeletonGraphic* g = Spawn();
    Element("front", {540, 1300}, {200, 200})->AddComponent<Image>();
    world.Step(0.125);  // the rig loads in its first frame

    const DrawList out = Drawn();
    ASSERT_GT(out.Shapes().size(), 3u);
    const int back = out.Shapes().front().order, front = out.Shapes().back().order;
    for (size_t i = 1; i + 1 < out.Shapes().size(); ++i) {
        EXPECT_GT(out.Shapes()[i].order, back);
        EXPECT_LT(out.Shapes()[i].order, front);
        EXPECT_EQ(out.Shapes()[i].order, out.Shapes()[1].order) << "one order for the whole rig";
    }

    auto topAt = [&](Vec2 p) {
        auto hit = ui.Raycast(p);
        return hit ? hit->object->Name() : std::string("<none>");
    };
    EXPECT_EQ(topAt({540 + 140, 960 - 140}), "flag") << "inside its 300 x 300 rectangle";
    EXPECT_EQ(topAt({540 + 160, 960}), "back") << "outside it, whatever the rig covers";
    g->SetRaycastTarget(false);
    EXPECT_EQ(topAt({540, 960}), "back");
}

TEST_F(UiRig, TransparentUntilShownThenFadedByATween) {
    TweenSystem tweens(world);
    SkeletonGraphic* g = Spawn();
    g->SetColor({1, 1, 1, 0});
    g->SetAnimation("idle", true);
    Run(0.25);
    EXPECT_TRUE(Drawn().Shapes().empty()) << "drawn only once set to opaque white";
    g->SetColor({1, 1, 1, 1});
    EXPECT_FALSE(Drawn().Shapes().empty());

    tweens.Fade(*g, 0.25f, 1);
    Run(1);
    const DrawList faded = Drawn();
    ASSERT_FALSE(faded.Shapes().empty());
    for (const DrawShape& s : faded.Shapes()) EXPECT_LE(s.fill.a, 0.25f + 1e-5);

    tweens.Fade(*g, 0, 1);
    Run(0.5);
    world.Destroy(g->GetObject());
    Run(1);
    EXPECT_EQ(tweens.ActiveCount(), 0) << "the fade died with its graphic";
}

TEST_F(UiRig, AMissingRigIsLoggedOnceAndTheNamesAreKept) {
    log::ScopedLogCapture logs;
    SkeletonGraphic* g = Spawn();
    g->rig = "test/absent";
    g->SetAnimation("die", false);
    g->SetSkin("skin3");
    Run(1);
    EXPECT_EQ(logs.Count("rig 'test/absent' did not load"), 1);
    EXPECT_EQ(g->CurrentAnimationName(), "die");
    EXPECT_EQ(g->SkinName(), "skin3");
    EXPECT_EQ(g->Player(), nullptr);
    EXPECT_TRUE(Drawn().Shapes().empty());
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(UiRig, TemplatesSetTheTunablesAndTheStartAnimationPlaysOnWake) {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    RegisterRigComponents(registry);
    TemplateLibrary templates(registry,
                              std::string(LATCH_SOURCE_DIR) + "/tests/engine/scene_rig/fixtures");
    world.SetTemplates(&templates);
    Object* panel = world.Instantiate("Ui/FlagPanel");
    ASSERT_NE(panel, nullptr);
    auto* g = panel->FindChild("Flag")->GetComponent<SkeletonGraphic>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->CurrentAnimationName(), "attack");
    EXPECT_FALSE(g->CurrentLoops());
    EXPECT_EQ(g->SkinName(), "skin2");
    EXPECT_EQ(g->timeScale, 2);
    EXPECT_TRUE(g->unscaledTime);
    EXPECT_EQ(g->rigScale, 250);
    EXPECT_EQ(g->GetColor(), (Color{1, 1, 1, 0}));
    EXPECT_FALSE(g->RaycastTarget());

    int completions = 0;
    g->onComplete = [&](std::string_view) { ++completions; };
    world.Clock().SetTimeScale(0);
    world.Step(0.25);  // real time at x2 speed: the 0.5 s attack is over
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Drawn().Shapes().empty());
    g->SetColor({1, 1, 1, 1});
    const DrawList shown = Drawn();
    ASSERT_FALSE(shown.Shapes().empty());
    // The flag stands 300 units above the canvas centre; the stick rig's root bone sits one
    // rig unit to the right of its origin.
    const Rect pivot = panel->FindChild("Flag")->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(pivot.x + pivot.w / 2, 540, 1e-3);
    EXPECT_NEAR(pivot.y + pivot.h / 2, 660, 1e-3);
    for (const DrawShape& s : shown.Shapes()) {
        const Vec2 p = s.points.empty() ? s.center : s.points.front();
        EXPECT_GT(p.x, 540 + 250 * 0.5f) << "right of the pivot, at rig scale";
        EXPECT_LT(p.y, 660 + 250 * 0.5f);
    }
}

}  // namespace
}  // namespace engine
