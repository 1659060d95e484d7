// The rig component in a running world: scaled game time and animation speed, callbacks in
// order with queued animations, skins, drawing where the object stands, template fields, and a
// missing rig that leaves the component inert but honest about what it was asked to play.

#include "engine/scene_rig/skeleton_animation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/sorting_layers.h"
#include "engine/rig/rig_library.h"
#include "engine/rig/rig_player.h"
#include "engine/scene_rig/rig_components.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/scene_draw.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// assets/rigs/test/stick.json: "idle" loops 1 s (events stepL 0.25, stepR 0.75), "attack" is
// 0.5 s (events windup 0.1, hit 0.3, end 0.5); skins default, skin1, skin2.
class RigComponent : public ::testing::Test {
  protected:
    // Registered by pointer; `library` is declared before `world`, so it outlives it.
    RigComponent() { world.GetServices().Set<RigLibrary>(&library); }

    // Makes an object whose rig reports its callbacks into `lines` as "kind:animation or event".
    // The rig name is only assigned here and is loaded on later use, so a test may still replace
    // it before its first call, as the missing rig test does.
    SkeletonAnimation* Spawn(const char* name = "guard") {
        Object* o = world.CreateObject(name);
        auto* s = o->AddComponent<SkeletonAnimation>();
        s->rig = "test/stick";
        s->onStart = [this](std::string_view n) { lines.push_back("start:" + std::string(n)); };
        s->onEvent = [this](std::string_view n) { lines.push_back("event:" + std::string(n)); };
        s->onComplete = [this](std::string_view n) {
            lines.push_back("complete:" + std::string(n));
        };
        return s;
    }
    // Empties the record as it returns it, so each expectation sees only the callbacks since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    // Frames of 0.125 s (exact in binary) for `seconds` of real time.
    void Run(double seconds) {
        for (double t = 0; t + 1e-9 < seconds; t += 0.125) world.Step(0.125);
    }

    RigLibrary library{std::string(LATCH_SOURCE_DIR) + "/assets"};
    World world;
    std::vector<std::string> lines;
};

TEST_F(RigComponent, QueuedAnimationsFireInOrderInScaledTime) {
    SkeletonAnimation* s = Spawn();
    s->SetAnimation("attack", false);
    // A delay of 0 means "when the current animation ends", here at 0.5 s, and not at once.
    s->AddAnimation("idle", true, 0);
    // Two frames reach 0.25 s: past windup at 0.1, short of hit at 0.3.
    Run(0.25);
    EXPECT_THAT(Take(), ElementsAre("start:attack", "event:windup"));
    Run(0.625);  // attack ends at 0.5, then 0.375 s of idle
    EXPECT_THAT(Take(), ElementsAre("event:hit", "event:end", "complete:attack", "start:idle",
                                    "event:stepL"));
    EXPECT_EQ(s->CurrentAnimationName(), "idle");
    EXPECT_TRUE(s->CurrentLoops());

    world.Clock().SetTimeScale(0);
    Run(2);
    EXPECT_THAT(Take(), IsEmpty()) << "a paused game freezes the rig";
    world.Clock().SetTimeScale(2);
    s->timeScale = 0.5f;  // x2 game speed at half animation speed: real time again
    // 0.5 s x 2 x 0.5 moves idle from 0.375 to 0.875, which passes only stepR at 0.75.
    Run(0.5);
    EXPECT_THAT(Take(), ElementsAre("event:stepR"));
    s->timeScale = 2;  // now x4: 0.5 s real covers two seconds of idle (0.875 to 2.875)
    Run(0.5);
    // The loop ends at 1 and 2 each report a completion; between them come stepL at 1.25 and 2.25
    // and stepR at 1.75 and 2.75.
    EXPECT_THAT(Take(), ElementsAre("complete:idle", "event:stepL", "event:stepR", "complete:idle",
                                    "event:stepL", "event:stepR"));
}

TEST_F(RigComponent, DelayedQueueStartsFromTheStartOfTheCurrentOne) {
    SkeletonAnimation* s = Spawn();
    s->SetAnimation("idle", true);
    // A positive delay counts from the start of idle, so attack cuts in at 0.5 s, before stepR at
    // 0.75. The loop that is cut short reports no completion.
    s->AddAnimation("attack", false, 0.5f);
    Run(0.5);
    EXPECT_THAT(Take(), ElementsAre("start:idle", "event:stepL", "start:attack"));
    EXPECT_EQ(s->CurrentAnimationName(), "attack");
}

TEST_F(RigComponent, CallbacksMayChangeWhatPlaysAndAnInactiveObjectHolds) {
    SkeletonAnimation* s = Spawn();
    // Replaces the recorder from Spawn, so it has to add to `lines` itself.
    s->onEvent = [&](std::string_view e) {
        lines.push_back("event:" + std::string(e));
        // Changes the animation from inside the player's own event call. The rest of attack is
        // dropped: neither its end event nor its completion may arrive afterwards.
        if (e == "hit") s->SetAnimation("idle", true);
    };
    s->SetAnimation("attack", false);
    Run(0.5);
    EXPECT_THAT(Take(), ElementsAre("start:attack", "event:windup", "event:hit", "start:idle"));
    s->GetObject().SetActive(false);
    // A second of idle would pass both steps, so an empty record shows that the rig held its
    // place.
    Run(1);
    EXPECT_THAT(Take(), IsEmpty());
    s->GetObject().SetActive(true);
    // Idle had run for less than 0.25 s before the pause, so this quarter second takes it past
    // stepL but not as far as stepR.
    Run(0.25);
    EXPECT_THAT(Take(), ElementsAre("event:stepL"));
}

// One point of a drawn shape that moves with it.
Vec2 Anchor(const DrawShape& shape) {
    // Shapes without points, such as circles, are followed by their centre.
    return shape.points.empty() ? shape.center : shape.points.front();
}

TEST_F(RigComponent, DrawsAtTheObjectsWorldTransformAndMirrorsWithNegativeScale) {
    SkeletonAnimation* s = Spawn();
    // Poses the rig without an animation or a frame, so the three drawings below differ only by
    // the object's transform.
    s->SetToSetupPose();
    DrawList atOrigin, moved, mirrored;
    s->EmitDraw(atOrigin);
    ASSERT_FALSE(atOrigin.Shapes().empty());

    Object* parent = world.CreateObject("parent");
    parent->GetTransform().SetLocalPosition(Vec2{3, 2});
    // False keeps the local transform, so the rig moves with its new parent by (3, 2) instead of
    // holding its place in the world.
    s->GetObject().SetParent(parent, false);
    s->EmitDraw(moved);
    // The shapes are compared index by index, which needs the same count and the same order in
    // both lists.
    ASSERT_EQ(moved.Shapes().size(), atOrigin.Shapes().size());
    for (size_t i = 0; i < moved.Shapes().size(); ++i) {
        const Vec2 d = Anchor(moved.Shapes()[i]) - Anchor(atOrigin.Shapes()[i]);
        EXPECT_NEAR(d.x, 3, 1e-4);
        EXPECT_NEAR(d.y, 2, 1e-4);
    }

    s->GetTransform().SetLocalScale(Vec2{-1, 1});
    s->EmitDraw(mirrored);
    for (size_t i = 0; i < mirrored.Shapes().size(); ++i) {
        // Taking off the parent's offset leaves the mirrored local point: one at x = 0.4 in the
        // first drawing is now at 3 - 0.4 = 2.6, with its height unchanged.
        EXPECT_NEAR(Anchor(mirrored.Shapes()[i]).x - 3, -Anchor(atOrigin.Shapes()[i]).x, 1e-4);
        EXPECT_NEAR(Anchor(mirrored.Shapes()[i]).y - 2, Anchor(atOrigin.Shapes()[i]).y, 1e-4);
    }
}

TEST_F(RigComponent, TheSceneDrawPassCollectsIt) {
    // The frame gets one view from this camera, and the checks below look through that view.
    world.CreateObject("camera")->AddComponent<Camera>();
    SkeletonAnimation* s = Spawn();
    s->SetAnimation("idle", true);
    SceneDrawPass pass;
    RenderFrame frame;
    pass.Build(world, frame);
    EXPECT_EQ(pass.Stats().worldSources, 1);
    ASSERT_EQ(frame.views.size(), 1u);
    // A view may carry a list of its own; without one it shows the frame's shared world list.
    const DrawList& seen = frame.views[0].list ? *frame.views[0].list : frame.world;
    EXPECT_FALSE(seen.Shapes().empty());
    s->GetObject().SetActive(false);
    // Built again into the same frame: the count must describe this pass alone and not add to the
    // last one.
    pass.Build(world, frame);
    EXPECT_EQ(pass.Stats().worldSources, 0);
}

TEST_F(RigComponent, SkinsAndTintReachTheDrawing) {
    SkeletonAnimation* s = Spawn();
    // No frame has run yet, so asking for the player is enough to load the rig.
    const int body = s->Player()->Data().FindSlot("body");
    // Read before any SetSkin, as the reference that skin1 has to differ from.
    const Color plain = s->Player()->SlotColor(body);
    s->SetSkin("skin1");
    EXPECT_EQ(s->SkinName(), "skin1");
    EXPECT_NE(s->Player()->SlotColor(body), plain);
    s->SetSkin("nope");  // logged by the player, skin kept
    EXPECT_EQ(s->SkinName(), "skin1");

    s->color = Color{1, 1, 1, 0.5f};
    s->sortingLayer = 3;
    s->order = 9;
    DrawList out;
    s->EmitDraw(out);
    ASSERT_FALSE(out.Shapes().empty());
    for (const DrawShape& shape : out.Shapes()) {
        EXPECT_EQ(shape.sortingLayer, 3);
        EXPECT_EQ(shape.order, 9);
        // Tint alpha multiplies the rig's own, so no fill may exceed 0.5; the margin is for float
        // rounding.
        EXPECT_LE(shape.fill.a, 0.5f + 1e-6);
    }
}

TEST_F(RigComponent, AMissingRigIsLoggedOnceAndTheNamesAreKept) {
    log::ScopedLogCapture logs;
    SkeletonAnimation* s = Spawn();
    // Replaces the name set by Spawn before anything has loaded it.
    s->rig = "test/absent";
    s->SetAnimation("die", false);
    s->SetSkin("skin3");
    s->AddAnimation("idle", true, 0);
    Run(1);
    // Three calls and eight frames all meet the missing rig, yet it is reported once and not on
    // each attempt.
    EXPECT_EQ(logs.Count("rig 'test/absent' did not load"), 1);
    // With no player to ask, the component answers from what it was told. The queued idle does not
    // take over, since no time passes for a rig that is not there.
    EXPECT_EQ(s->CurrentAnimationName(), "die");
    EXPECT_FALSE(s->CurrentLoops());
    EXPECT_EQ(s->SkinName(), "skin3");
    EXPECT_EQ(s->Player(), nullptr);
    DrawList out;
    s->EmitDraw(out);
    EXPECT_TRUE(out.Shapes().empty());
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(RigComponent, WithoutARigLibraryItSaysSo) {
    // Takes away the service that the fixture registered.
    world.GetServices().Set<RigLibrary>(nullptr);
    log::ScopedLogCapture logs;
    SkeletonAnimation* s = Spawn();
    s->SetAnimation("idle", true);
    EXPECT_TRUE(logs.Contains("no RigLibrary service"));
    EXPECT_EQ(s->CurrentAnimationName(), "idle");
}

TEST_F(RigComponent, TemplatesSetTheTunablesAndTheStartAnimationPlaysOnWake) {
    ComponentRegistry registry;
    RegisterRigComponents(registry);
    TemplateLibrary templates(registry,
                              std::string(LATCH_SOURCE_DIR) + "/tests/engine/scene_rig/fixtures");
    world.SetTemplates(&templates);
    Object* guard = world.Instantiate("Pieces/Guard");
    ASSERT_NE(guard, nullptr);
    auto* s = guard->GetComponent<SkeletonAnimation>();
    ASSERT_NE(s, nullptr);
    // Already playing with no SetAnimation call and no frame stepped: the template's start
    // animation begins as the object wakes.
    EXPECT_EQ(s->CurrentAnimationName(), "attack");
    EXPECT_FALSE(s->CurrentLoops());
    EXPECT_EQ(s->SkinName(), "skin1");
    EXPECT_EQ(s->timeScale, 2);
    EXPECT_EQ(s->sortingLayer, SortingLayers::Foreground);
    EXPECT_EQ(s->order, 7);
    // The alpha is an eight-bit 128 as a fraction. The extra parentheses keep the macro from
    // splitting its arguments at the commas in the braces.
    EXPECT_EQ(s->color, (Color{1, 0, 0, 128 / 255.0f}));
    int completions = 0;
    s->onComplete = [&](std::string_view) { ++completions; };
    world.Step(0.25);  // x2 speed: the 0.5 s attack is over
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace engine
