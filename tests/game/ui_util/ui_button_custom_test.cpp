// The press feel of buttons through the real pointer path: press, release, click, refusals.

#include "game/ui_util/ui_button_custom.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui_util_fixture.h"

namespace game {
namespace {

// Presses buttons through the simulated pointer and checks the scale, the offset and the click
// count that result. MakeButton places a button with the press component and a listener that
// counts clicks; Press and Release each act on it by name and step one frame so the input is
// handled. The rule under test is that a release undoes exactly what its own press did, so a
// button always ends where it rested.
class ButtonPress : public testing::UiWorld {
  protected:
    engine::Button* button = nullptr;
    UIButtonCustom* custom = nullptr;
    int clicks = 0;

    engine::Object* MakeButton(engine::Vec2 at, float scale = 1) {
        engine::World::SpawnBatch batch(world);
        engine::Object* o = Element("BtnPlay", at, {300, 120});
        // Set before the press component is added, because that component takes this scale as the
        // one to return to.
        o->GetTransform().SetLocalScale({scale, scale});
        o->AddComponent<engine::Image>();
        button = o->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        custom = o->AddComponent<UIButtonCustom>();
        return o;
    }
    engine::PointerAt On() { return engine::PointerAt::Object("BtnPlay"); }
    void Press() {
        pointer.Press(On());
        engine.StepFrames(1);
    }
    void Release() {
        pointer.Release(On());
        engine.StepFrames(1);
    }
};

TEST_F(ButtonPress, HeldButtonSitsSmallerAndLowerAndComesBackOnRelease) {
    struct Case {
        float rest, pressed;
    };
    // The press takes a fixed 0.05 off the scale, not a share of it: 0.8 becomes 0.75, not 0.76.
    // The drop is 5 units at either scale, from 200 to 195.
    for (Case c : {Case{1, 0.95f}, Case{0.8f, 0.75f}}) {
        engine::Object* o = MakeButton({100, 200}, c.rest);
        Press();
        EXPECT_TRUE(custom->bDown);
        EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, c.pressed);
        EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().y, c.pressed);
        EXPECT_TRUE(testing::Near(testing::XY(o->GetTransform().LocalPosition()), {100, 195}));
        Release();
        EXPECT_FALSE(custom->bDown);
        EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, c.rest);
        EXPECT_TRUE(testing::Near(testing::XY(o->GetTransform().LocalPosition()), {100, 200}));
        EXPECT_EQ(clicks, 1);
        // The pointer finds its target by name, so the old button must be gone before the next row
        // makes another BtnPlay.
        world.DestroyImmediate(*o);
        engine.StepFrames(1);
        clicks = 0;
    }
}

TEST_F(ButtonPress, AButtonAtScaleZeroRestsAtOne) {
    UIButtonCustom* c = nullptr;
    {
        engine::World::SpawnBatch batch(world);
        engine::Object* o = Element("Zero", {0, 0});
        o->GetTransform().SetLocalScale({0, 0});
        o->AddComponent<engine::Button>();
        c = o->AddComponent<UIButtonCustom>();
    }
    // A button may be set up at scale 0, for instance to grow in later. Taking 0 as its resting
    // scale would make it vanish after the first press.
    EXPECT_FLOAT_EQ(c->localSacleXOrinignal, 1);
}

TEST_F(ButtonPress, AButtonThatIsNotInteractableGetsNoPressFeelAndNeverCreeps) {
    engine::Object* o = MakeButton({0, 0});
    button->SetInteractable(false);
    Press();
    EXPECT_FALSE(custom->bDown);
    EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 1);
    // It becomes pressable while held: the release has no press of its own to undo.
    button->SetInteractable(true);
    // Undoing a press that never took effect would leave the button at y = 5 and scale 1.05, a
    // little further off each time.
    Release();
    EXPECT_TRUE(testing::Near(testing::XY(o->GetTransform().LocalPosition()), {0, 0}));
    EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(clicks, 1);  // pressable at the release: the tap is a click

    // Disabling the component is a second way to refuse a press, apart from the interactable flag.
    button->SetEnabled(false);
    Press();
    EXPECT_FALSE(custom->bDown);
    EXPECT_TRUE(testing::Near(testing::XY(o->GetTransform().LocalPosition()), {0, 0}));
}

TEST_F(ButtonPress, OnePressAtATime) {
    engine::Object* o = MakeButton({0, 0});
    Press();
    // Handled as a new press, this would stack up to scale 0.9 and y = -10, and the single release
    // below could not bring the button back.
    custom->OnPointerDown({});  // a second finger
    EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 0.95f);
    EXPECT_TRUE(testing::Near(testing::XY(o->GetTransform().LocalPosition()), {0, -5}));
    Release();
    EXPECT_TRUE(testing::Near(testing::XY(o->GetTransform().LocalPosition()), {0, 0}));
}

TEST_F(ButtonPress, AClickFromCodeEndsThePressToo) {
    MakeButton({0, 0});
    engine.StepFrames(1);
    // Only the flag is set, with no pointer involved, so the click from code is the one thing that
    // can clear it.
    custom->bDown = true;
    ASSERT_TRUE(button->Click());
    EXPECT_FALSE(custom->bDown);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game
