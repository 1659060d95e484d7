// Shakes: around the start value, within their strength, fading, and back at the start.

#include <algorithm>
#include <cmath>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using Shakes = TweenFixture;

// Each case supplies a way to start a shake and a way to read the shaken value as a Vec2, so one
// loop can check them all against a per-axis strength. Rotation is read into x with y fixed at 0,
// hence its strength of {10, 0}.
TEST_F(Shakes, EndExactlyAtTheStartAndStayWithinTheirStrength) {
    struct Case {
        const char* name;
        std::function<TweenRef(TweenSystem&, Object&)> make;
        std::function<Vec2(const Object&)> read;
        Vec2 strength;
    };
    const Case cases[] = {
        {"position",
         [](TweenSystem& t, Object& o) {
             return t.ShakePosition(o, 1, Vec2{0.5f, 2}, 20);
         },
         [](const Object& o) { return o.GetTransform().LocalPosition().xy(); }, Vec2{0.5f, 2}},
        {"scale",
         [](TweenSystem& t, Object& o) {
             return t.ShakeScale(o, 1.5f, Vec2{0.15f, 0.15f});
         },
         [](const Object& o) { return o.GetTransform().LocalScale(); }, Vec2{0.15f, 0.15f}},
        {"rotation",
         [](TweenSystem& t, Object& o) {
             return t.ShakeRotation(o, 1.5f, 10, 50).SetEase(Ease::OutQuart);
         },
         [](const Object& o) {
             return Vec2{o.GetTransform().LocalRotation(), 0};
         },
         Vec2{10, 0}},
    };
    for (const Case& c : cases) {
        Object* o = world.CreateObject(c.name);
        // Start values away from the defaults show that a shake swings around the value it found
        // and returns there, not to 0 or 1.
        o->GetTransform().SetLocalPosition(Vec3{3, -2, 1});
        o->GetTransform().SetLocalScale(Vec2{1.2f, 0.8f});
        o->GetTransform().SetLocalRotation(30);
        const Vec2 start = c.read(*o);
        bool completed = false;
        c.make(tweens, *o).OnComplete([&] { completed = true; });
        float largest = 0;
        // Only the completion callback ends this loop, so a case added to the table must use a
        // shake that finishes.
        while (!completed) {
            world.Step(1.0 / 60);
            Vec2 d = c.read(*o) - start;
            EXPECT_LE(std::abs(d.x), c.strength.x + 1e-4f) << c.name;
            EXPECT_LE(std::abs(d.y), c.strength.y + 1e-4f) << c.name;
            largest = std::max(largest, d.Length());
        }
        EXPECT_EQ(c.read(*o), start) << c.name;
        // Guards against a shake that passes the limits by standing still: rotation, with strength
        // 10, must swing beyond 3 at least once.
        EXPECT_GT(largest, 0.3f * c.strength.Length()) << c.name << " hardly moved";
        EXPECT_EQ(o->GetTransform().LocalPosition().z, 1) << c.name;
    }
}

TEST_F(Shakes, FadeOutShrinksTheSwings) {
    // Returns the largest distance from the origin seen between `from` and `to`. That distance is
    // the swing itself because the new object is never moved off the origin first.
    auto swing = [&](bool fadeOut, double from, double to) {
        Object* o = world.CreateObject("o");
        tweens.ShakePosition(*o, 1, Vec2{1, 1}, 20, 90, fadeOut).SetEase(Ease::Linear);
        float largest = 0;
        for (double t = 0; t < to; t += 1.0 / 120) {
            world.Step(1.0 / 120);
            if (t >= from) largest = std::max(largest, Pos(o).xy().Length());
        }
        return largest;
    };
    // The window lies late in the one-second shake but stops before its end, where both kinds
    // would be back at the start.
    EXPECT_LT(swing(true, 0.8, 0.95), 0.3f);
    EXPECT_GT(swing(false, 0.8, 0.95), 0.5f);
}

TEST_F(Shakes, EndlessShakeStoppedWhereItIs) {
    // The chest button: shake for ever until its reward is taken, then stop where it is.
    TweenRef shake = tweens.ShakeRotation(*box, 1.5f, 10, 50).SetLoops(kInfiniteLoops);
    // Exactly four loops of 1.5 s, so the last frame lands on a loop end; the next 0.5 s stops
    // inside the fifth loop.
    Run(1.5 * 4, 0.25);
    EXPECT_EQ(box->GetTransform().LocalRotation(), 0) << "every loop ends on the start";
    Run(0.5, 0.25);
    float now = box->GetTransform().LocalRotation();
    shake.Kill();
    Run(1);
    // A plain kill neither returns to the start nor lets later frames move the value.
    EXPECT_EQ(box->GetTransform().LocalRotation(), now);
}

}  // namespace
}  // namespace engine
