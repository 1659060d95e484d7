// Entrances of screen elements: slide in from a point, grow from nothing, each showing anew.

#include "game/ui_util/tween_control.h"

#include "game/economy/x2_shake.h"
#include "ui_util_fixture.h"

namespace game {
namespace {

// Shows a panel with an entrance component and checks its place and scale at chosen moments. Make
// leaves the panel hidden with everything set; the test's SetActive(true) then starts the
// entrance, and Seconds moves it along. Place and scale are read from the local transform. Both
// entrance types must end at the panel's own resting place and at scale 1, however often it is
// hidden and shown.
class Entrance : public testing::UiWorld {
  protected:
    engine::Object* element = nullptr;
    TweenControl* control = nullptr;

    // An element resting at (100, 300), shown once the control is set up.
    void Make(TypeTween type, float time, float delay, bool runOnEnable = true) {
        engine::World::SpawnBatch batch(world);
        engine::Object* point = Element("Point", {-600, 300});
        element = Element("Panel", {100, 300});
        // Hidden before the component is added, so the entrance cannot start until its type, times
        // and points are set.
        element->SetActive(false);
        control = element->AddComponent<TweenControl>();
        control->type = type;
        control->time = time;
        control->delayTime = delay;
        // Linear easing keeps the expected values simple fractions of the way.
        control->ease = "Linear";
        control->point = point->GetHandle();
        // start is the scale that growth begins from, while end is a position that only _DoMove
        // heads for. An entrance on showing goes to the resting place instead.
        control->start = {0.8f, 0.8f, 0.8f};
        control->end = {400, -100, 0};
        control->RunOnEnable = runOnEnable;
    }
    engine::Vec2 Position() const { return testing::XY(element->GetTransform().LocalPosition()); }
    float Scale() const { return element->GetTransform().LocalScale().x; }
};

TEST_F(Entrance, MoveSlidesFromThePointBackToWhereTheElementRests) {
    Make(TypeTween::move, 0.5f, 0.2f);
    element->SetActive(true);
    EXPECT_TRUE(testing::Near(Position(), {-600, 300}));
    Seconds(0.15);
    EXPECT_TRUE(testing::Near(Position(), {-600, 300}));  // still waiting
    Seconds(0.35);                                        // 0.3 s into the 0.5 s slide
    // 0.3 of 0.5 s is 0.6 of the way: -600 + 0.6 * 700 = -180.
    EXPECT_NEAR(Position().x, -180, 20);
    Seconds(0.3);
    EXPECT_TRUE(testing::Near(Position(), {100, 300}));
}

TEST_F(Entrance, ScaleIsInvisibleDuringTheDelayThenGrowsFromStart) {
    Make(TypeTween::scale, 0.4f, 0.3f);
    auto* shake = element->AddComponent<X2Shake>();
    // Switched off first, so that finding it on at the end can only be the work of the finished
    // entrance.
    shake->SetEnabled(false);
    element->SetActive(true);
    EXPECT_EQ(Scale(), 0);
    Seconds(0.25);
    EXPECT_EQ(Scale(), 0);
    Seconds(0.1);  // just past the delay: from 0.8 up
    // 0.35 s is 0.05 s into the 0.4 s growth: 0.8 + 0.2 * 0.125 = 0.825.
    EXPECT_GE(Scale(), 0.8f);
    EXPECT_LT(Scale(), 0.85f);
    EXPECT_FALSE(shake->Enabled());
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_TRUE(shake->Enabled());  // switched on once grown
}

TEST_F(Entrance, ShownAgainMidEntranceItStillComesToRestInItsPlace) {
    for (TypeTween type : {TypeTween::move, TypeTween::scale}) {
        Make(type, 1.0f, 0);
        element->SetActive(true);
        Seconds(0.4);
        // At 0.4 s the moving panel is near x = -320. If the second showing took that as its
        // resting place, the panel would never get back to 100.
        element->SetActive(false);
        element->SetActive(true);
        Seconds(1.2);
        EXPECT_TRUE(testing::Near(Position(), {100, 300})) << static_cast<int>(type);
        EXPECT_FLOAT_EQ(Scale(), 1) << static_cast<int>(type);
        // Shown again after it settled: the whole entrance plays once more.
        element->SetActive(false);
        element->SetActive(true);
        if (type == TypeTween::move) {
            EXPECT_TRUE(testing::Near(Position(), {-600, 300}));
        } else {
            // Zero even without a delay, as no frame has run since the panel was shown.
            EXPECT_EQ(Scale(), 0);
        }
        Seconds(1.1);
        world.DestroyImmediate(*element);
    }
}

TEST_F(Entrance, FollowsTheGameClock) {
    Make(TypeTween::move, 0.5f, 0);
    world.Clock().SetTimeScale(0);
    // The jump to the starting point happens on showing, even with the clock stopped; only the
    // slide waits for game time.
    element->SetActive(true);
    Seconds(1);
    EXPECT_TRUE(testing::Near(Position(), {-600, 300}));
    world.Clock().SetTimeScale(1);
    Seconds(0.6);
    EXPECT_TRUE(testing::Near(Position(), {100, 300}));
}

TEST_F(Entrance, WithoutRunOnEnableNothingMovesAndDoMoveGoesToEnd) {
    Make(TypeTween::move, 0.5f, 0, false);
    element->SetActive(true);
    EXPECT_TRUE(testing::Near(Position(), {100, 300}));
    // Started by hand, the move ends at end, not at the resting place (100, 300).
    control->_DoMove();
    Seconds(0.6);
    EXPECT_TRUE(testing::Near(Position(), {400, -100}));
}

}  // namespace
}  // namespace game
