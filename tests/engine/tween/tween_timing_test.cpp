// Values over time: ease, delays, loops, start-shaping options, clocks, rotation.

#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using Timing = TweenFixture;

// Two half-second runs split the check. Halfway the default curve gives 0.75, so x is 0.1 + 0.45 =
// 0.55. The last value is compared with EXPECT_EQ because 0.1f + (0.7f - 0.1f) may round to a
// neighbour of 0.7f, so the final frame has to write the target as given. The active count then
// shows that a finished tween leaves the system without being killed.
TEST_F(Timing, DefaultEaseIsOutQuadAndTheEndIsExact) {
    box->GetTransform().SetLocalPosition(Vec3{0.1f, 0, 0});
    tweens.MoveLocalX(*box, 0.7f, 1);
    Run(0.5);
    EXPECT_NEAR(X(), 0.1f + 0.6f * 0.75f, 1e-5);  // OutQuad(0.5) = 0.75
    Run(0.5);
    EXPECT_EQ(X(), 0.7f) << "the end value itself, not start + (end - start)";
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(Timing, EaseByNameAndAnUnknownNameKeepsTheEase) {
    Object* other = world.CreateObject("other");
    log::ScopedLogCapture logs;
    tweens.MoveLocalX(*box, 1, 1).SetEase("InQuad");
    tweens.MoveLocalX(*other, 1, 1).SetEase("Wobbly");
    Run(0.5);
    EXPECT_NEAR(X(), 0.25f, 1e-5);
    EXPECT_NEAR(X(other), 0.75f, 1e-5) << "still the default OutQuad";
    EXPECT_TRUE(logs.Contains("unknown ease 'Wobbly'; keeping OutQuad"));
}

// One row of the loop table. The count doubles as the number of step callbacks expected, and the
// size of nearLoopEnds decides how many samples are taken, so it should hold one value for each
// loop.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> nearLoopEnds;  // x at 0.75, 1.75, 2.75 ... seconds
    float end;
};

class Loops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// The tween goes from 0 to 2 in one linear second, so three quarters into a forward loop x is 1.5.
// The samples are followed by one more second, which puts the clock at loops + 0.75 s: past the
// end, where x has to stay on the final value.
TEST_P(Loops, ValuesAtLoopEndsAndAfterOneLongFrame) {
    const LoopCase& c = GetParam();
    // Both tweens made below count into this one variable through a captured reference, which is
    // why the second total is twice the loop count.
    int steps = 0;
    auto make = [&](Object& o) {
        return tweens.MoveLocalX(o, 2, 1)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; });
    };
    make(*box);
    for (size_t k = 0; k < c.nearLoopEnds.size(); ++k) {
        // Only the first run is shorter. Whole seconds after it keep each sample at the same phase
        // of its loop, 0.25 s before the loop ends.
        Run(k == 0 ? 0.75 : 1.0);
        EXPECT_NEAR(X(), c.nearLoopEnds[k], 1e-5) << "loop " << k;
    }
    Run(1.0);
    EXPECT_NEAR(X(), c.end, 1e-5);
    EXPECT_EQ(steps, c.loops) << "every loop end is reported once";

    // One frame covering every loop lands on the same end value.
    Object* big = world.CreateObject("big");
    make(*big);
    // For three loops this is a single step of 8 s. No cap on the frame time is set in this test;
    // with a cap of a third of a second one step could not cross even the first loop.
    world.Step(c.loops + 5.0);
    EXPECT_NEAR(X(big), c.end, 1e-5);
    EXPECT_EQ(steps, 2 * c.loops) << "also when one frame crosses them all";
}

// A yoyo ends where its last pass ends: at 2 after an odd count, at 0 after an even one.
// Incremental adds the whole distance per loop, so loop k starts at 2k and its sample is 2k + 1.5,
// giving 1.5, 3.5, 5.5 and the end 6. The names become test names, so they must be unique and hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Tween, Loops,
    ::testing::Values(LoopCase{"Restart", LoopType::Restart, 3, {1.5f, 1.5f, 1.5f}, 2},
                      LoopCase{"YoyoOdd", LoopType::Yoyo, 3, {1.5f, 0.5f, 1.5f}, 2},
                      LoopCase{"YoyoEven", LoopType::Yoyo, 2, {1.5f, 0.5f}, 0},
                      LoopCase{"Incremental", LoopType::Incremental, 3, {1.5f, 3.5f, 5.5f}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// At 0.25 s InQuad gives 0.0625, so the scale is 1.0625. At 1.75 s the way back is at 0.75,
// mirrored to 0.25, the same point on the curve. Easing the return as a fresh InQuad from 2 to 1
// would give 2 - 0.5625 = 1.4375 there.
TEST_F(Timing, YoyoPlaysTheCurveMirroredInTime) {
    tweens.ScaleX(*box, 2, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Run(0.25);
    float forward = box->GetTransform().LocalScale().x;
    Run(1.5);  // 1.75 s: a quarter second before the end of the way back
    EXPECT_NEAR(box->GetTransform().LocalScale().x, forward, 1e-5);
    EXPECT_NEAR(forward, 1 + 0.0625f, 1e-5);  // slow start, so a slow finish
}

// The object is moved to 6 while the delay runs. At 1.0 s the first loop is half done: 6 + (10 -
// 6) * 0.5 = 8. A start value read when the tween was made would give 5.
TEST_F(Timing, DelayWaitsThenReadsTheStartValue) {
    int completions = 0;
    tweens.MoveLocalX(*box, 10, 1).SetEase(Ease::Linear).SetDelay(0.5).SetLoops(2).OnComplete([&] {
        ++completions;
    });
    Run(0.25);
    EXPECT_EQ(X(), 0) << "nothing moves during the delay";
    box->GetTransform().SetLocalPosition(Vec3{6, 0, 0});  // moved by someone else meanwhile
    Run(0.75);                                            // 0.5 s into the first loop
    EXPECT_NEAR(X(), 8, 1e-5) << "starts from where the object is when the delay ends";
    // The clock is now at 2.0 s, half way through the second loop. Had the delay been repeated,
    // that loop would only be starting at this moment.
    Run(1.0);
    EXPECT_NEAR(X(), 8, 1e-5) << "the delay is not played again between loops";
    Run(0.5);
    EXPECT_EQ(X(), 10);
    // Completion belongs to the whole tween, so two loops still give one call.
    EXPECT_EQ(completions, 1);
}

// Each case alters the same tween, to 2 in one linear second, on an object standing at 1.
// Unaltered it would pass 1.5 and end at 2, so every row differs from that in its halfway value,
// its end or both.
TEST_F(Timing, StartShapingOptions) {
    struct Case {
        const char* name;
        std::function<void(TweenRef&)> options;
        float start, atHalf, end;
    };
    // Relative makes the end 1 + 2 = 3. A flipped tween runs from 2 back to 1, halfway 1.5. With
    // an explicit start of -1 it runs from -1 to 2, halfway 0.5. Relative and flipped together run
    // from 1 + 2 = 3 back to 1, halfway 2.
    const Case cases[] = {
        {"relative", [](TweenRef& t) { t.SetRelative(); }, 1, 2, 3},
        {"flipped from", [](TweenRef& t) { t.From(); }, 1, 1.5f, 1},
        {"explicit from", [](TweenRef& t) { t.From(-1.0f); }, 1, 0.5f, 2},
        {"relative flipped", [](TweenRef& t) { t.SetRelative().From(); }, 1, 2, 1},
    };
    for (const Case& c : cases) {
        Object* o = world.CreateObject(c.name);
        o->GetTransform().SetLocalPosition(Vec3{c.start, 0, 0});
        TweenRef t = tweens.MoveLocalX(*o, 2, 1).SetEase(Ease::Linear);
        // The options have to be set before the first Run, because they are refused once the tween
        // has started.
        c.options(t);
        // Reaching the half in two runs makes it span more than one frame. A relative end or a
        // flip worked out again on each frame would show up as a wrong value here.
        Run(0.25);
        Run(0.25);
        EXPECT_NEAR(X(o), c.atHalf, 1e-5) << c.name;
        Run(0.5);
        EXPECT_NEAR(X(o), c.end, 1e-5) << c.name;
        EXPECT_FALSE(t.IsAlive()) << c.name;
    }
}

// Each of the three refused calls logs its own line and still returns the ref, so a chain goes on.
// The capture is opened after the first run so that it covers just these calls. An accepted delay
// or start value would change the motion; the tween instead ends at 2 on its original schedule.
TEST_F(Timing, StartShapingAfterTheStartIsRefusedAndLogged) {
    TweenRef t = tweens.MoveLocalX(*box, 2, 1).SetEase(Ease::Linear);
    Run(0.5);
    log::ScopedLogCapture logs;
    t.SetRelative().From(5.0f).SetDelay(3);
    EXPECT_EQ(logs.Count("after the tween started"), 3);
    Run(0.5);
    EXPECT_EQ(X(), 2);
}

// With SetSpeedBased the third argument is units per second, not seconds. The distance is the
// length of (3, 4), which is 5, hence 2.5 s. Checking at 2.25 s and at 2.5 s pins the duration
// from both sides.
TEST_F(Timing, SpeedBasedDurationFollowsTheDistance) {
    TweenRef t = tweens.MoveLocal(*box, Vec2{3, 4}, 2).SetSpeedBased().SetEase(Ease::Linear);
    Run(2.25);
    EXPECT_TRUE(t.IsAlive()) << "5 units at 2 per second take 2.5 s";
    Run(0.25);
    EXPECT_FALSE(t.IsAlive());
    EXPECT_EQ(Pos(), (Vec3{3, 4, 0}));
}

// The angle is treated as a plain number. If it were reduced to the range of one turn, 720 would
// equal the start and the object would not move at all.
TEST_F(Timing, RotationKeepsTurnsBeyond360) {
    tweens.RotateLocal(*box, 720, 1).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(box->GetTransform().LocalRotation(), 360, 1e-3);
    Run(0.5);
    EXPECT_EQ(box->GetTransform().LocalRotation(), 720);
}

TEST_F(Timing, EndlessIncrementalSpinKeepsGoingRound) {
    // The x2 ring: to -360 over 1 s, endless incremental, default ease.
    Object* ring = world.CreateObject("ring");
    tweens.RotateLocal(*ring, -360, 1).SetLoops(kInfiniteLoops, LoopType::Incremental);
    // Three full loops give -1080. The fourth is at 0.25, where OutQuad is 1 - 0.75 * 0.75 =
    // 0.4375, adding -157.5 for a total of -1237.5.
    Run(3.25);
    EXPECT_NEAR(ring->GetTransform().LocalRotation(), -3 * 360 - 360 * 0.4375f, 1e-2);
}

// The parent maps a local point to 10 + 2 * x and 2 * y. World (14, 6) therefore needs local (2,
// 3), and both views are checked to show that the tween converts its target and does not write it
// as a local position.
TEST_F(Timing, WorldPositionGoesThroughTheParent) {
    Object* parent = world.CreateObject("parent");
    parent->GetTransform().SetLocalPosition(Vec3{10, 0, 0});
    parent->GetTransform().SetLocalScale(Vec2{2, 2});
    Object* child = world.CreateObject("child", parent);
    tweens.Move(*child, Vec2{14, 6}, 1);
    Run(1);
    EXPECT_NEAR(child->GetTransform().Position().x, 14, 1e-4);
    EXPECT_NEAR(child->GetTransform().Position().y, 6, 1e-4);
    EXPECT_NEAR(X(child), 2, 1e-4);
    EXPECT_NEAR(Pos(child).y, 3, 1e-4);
}

TEST_F(Timing, TimeScaleZeroFreezesScaledTweensNotRealTimeOnes) {
    world.Clock().SetMaximumDeltaTime(1.0f / 3.0f);  // the game's usual cap
    Object* panel = world.CreateObject("panel");
    tweens.MoveLocalX(*box, 1, 1).SetEase(Ease::Linear);
    tweens.MoveLocalX(*panel, 1, 1).SetEase(Ease::Linear).SetTime(TweenTime::Real);
    world.Clock().SetTimeScale(0);
    Run(0.5);
    EXPECT_EQ(X(), 0) << "paused game, frozen tween";
    EXPECT_NEAR(X(panel), 0.5f, 1e-5);
    world.Clock().SetTimeScale(2);
    world.Step(0.125);
    EXPECT_NEAR(X(), 0.25f, 1e-5) << "x2 speed doubles a scaled tween";
    world.Step(0.375);  // one hitch: real time counts in full, game time is capped
    EXPECT_EQ(X(panel), 1);
    EXPECT_NEAR(X(), 0.25f + 2.0f / 3.0f, 1e-5);
}

// The lambdas read and write these locals by reference, so the locals must outlive the tweens. All
// four channels of the tint move together, while the fade changes alpha alone: from 1 to 0.2,
// halfway 0.6. Its setter still takes a whole colour, so the other channels have to be written
// back unchanged.
TEST_F(Timing, GetterSetterTweensForColoursAndAlpha) {
    Color tint{1, 0, 0, 1};
    Color text{0.2f, 0.4f, 0.6f, 1};
    tweens
        .To<Color>(
            *box, [&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0, 1, 0}, 1)
        .SetEase(Ease::Linear);
    tweens
        .Fade(
            *box, [&] { return text; }, [&](Color c) { text = c; }, 0.2f, 1)
        .SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(tint.r, 0.5f, 1e-5);
    EXPECT_NEAR(tint.b, 0.5f, 1e-5);
    EXPECT_NEAR(tint.a, 0.5f, 1e-5);
    EXPECT_NEAR(text.a, 0.6f, 1e-5);
    Run(0.5);
    EXPECT_EQ(tint, (Color{0, 0, 1, 0}));
    EXPECT_EQ(text, (Color{0.2f, 0.4f, 0.6f, 0.2f})) << "a fade leaves the colour alone";
}

// A drawn thing with a colour, as sprites, images and texts are.
class Tint : public Component, public ColorTarget {
  public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override {
        color = c;
        // Counting is off until a test points writes at a counter.
        if (writes) ++*writes;
    }
    Color color{1, 1, 1, 1};
    int* writes = nullptr;  // outlives the component
};

TEST_F(Timing, ColourTargetsAreTweenedAndDieWithTheirObject) {
    Tint* sprite = box->AddComponent<Tint>();
    Object* label = world.CreateObject("label");
    Tint* text = label->AddComponent<Tint>();
    text->color = {0.2f, 0.4f, 0.6f, 1};
    tweens.ColorTo(*sprite, Color{0, 0, 1, 0}, 1).SetEase(Ease::Linear);
    tweens.Fade(*text, 0, 1).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(sprite->color.g, 0.5f, 1e-5);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-5);
    // Alpha is in mid-fade, so it is replaced by 1 on the left side and the comparison covers just
    // the other three channels, exactly.
    EXPECT_EQ(text->color.WithAlpha(1), (Color{0.2f, 0.4f, 0.6f, 1})) << "a fade keeps the rgb";
    // The counter is attached after the first half, so it sees only writes made from here on. It
    // lives outside the component because text must not be read once its object has been
    // destroyed.
    int writesAfterDeath = 0;
    text->writes = &writesAfterDeath;
    world.Destroy(*label);
    Run(1);
    EXPECT_EQ(writesAfterDeath, 0);
    EXPECT_EQ(sprite->color, (Color{0, 0, 1, 0}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Fade takes a ColorTarget, but a tween on one is tied to the life of an object, which only a
// component has. Loose implements the interface alone, so the call logs the reason and returns a
// ref that is not alive.
TEST_F(Timing, AColourTargetThatIsNoComponentIsRefused) {
    struct Loose : ColorTarget {
        Color GetColor() const override { return {}; }
        void SetColor(Color) override {}
    } loose;
    log::ScopedLogCapture logs;
    TweenRef t = tweens.Fade(loose, 0, 1);
    EXPECT_FALSE(t.IsAlive());
    EXPECT_TRUE(logs.Contains("not a component"));
}

// Endless loops of no length would give a frame no last loop to stop at, so that tween has to
// finish. The two tweens drive different properties of one object, which lets a single short step
// show that each still lands on its target: x at 1 and scale at 3.
TEST_F(Timing, BadArgumentsAreLoggedAndMadeSafe) {
    log::ScopedLogCapture logs;
    TweenRef endless = tweens.MoveLocalX(*box, 1, 0).SetLoops(kInfiniteLoops);
    TweenRef noLoops = tweens.ScaleX(*box, 3, -1).SetLoops(0);
    world.Step(0.125);
    EXPECT_TRUE(logs.Contains("endless loops of zero length"));
    EXPECT_TRUE(logs.Contains("loop count 0"));
    EXPECT_TRUE(logs.Contains("duration -1"));
    EXPECT_FALSE(endless.IsAlive());
    EXPECT_FALSE(noLoops.IsAlive());
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(box->GetTransform().LocalScale().x, 3);
}

}  // namespace
}  // namespace engine
