/*
 * Steps CameraShake by hand and checks the offsets it returns. Start begins a shake, Update
 * advances it and yields the offset, and Offset and IsShaking report the state without moving
 * time. Randomness comes from the constructor's seed, so fixed seeds make the runs repeatable. The
 * tests cover limits, the return to rest, pausing, restarting, direction and refused durations.
 */
#include "engine/camera/camera_shake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/log.h"

namespace engine {
namespace {

// The rock-landing shake of the puzzle camera.
CameraShakeDef RockShake() {
    return CameraShakeDef{.duration = 0.2f,
                          .strength = {0.1f, 0.4f},
                          .vibrato = 3,
                          .randomness = 0.1f,
                          .initialAngle = -1,
                          .smoothness = 0.1f};
}

struct ShakeCase {
    const char* name;
    CameraShakeDef def;
};

TEST(CameraShake, StaysWithinStrengthAndEndsAtRest) {
    // The cases vary fading, smoothing and randomness, since each could push an offset past the
    // strength in its own way.
    const ShakeCase cases[] = {
        {"rock", RockShake()},
        {"long no fade",
         {.duration = 1.5f,
          .strength = {0.3f, 0.05f},
          .vibrato = 25,
          .randomness = 90,
          .fadeOut = false}},
        {"smooth wild",
         {.duration = 0.7f, .strength = {1, 1}, .vibrato = 12, .randomness = 180, .smoothness = 1}},
    };
    for (const ShakeCase& c : cases) {
        for (uint32_t seed : {1u, 7u, 12345u}) {
            CameraShake shake(seed);
            shake.Start(c.def);
            float maxX = 0, maxY = 0;
            float t = 0;
            // Stopping 1e-4 early keeps rounding in the summed t from adding a step after the end.
            // The 0.01 s update below then crosses the end in every case.
            while (t < c.def.duration - 1e-4f) {
                Vec2 o = shake.Update(1.0f / 240);
                t += 1.0f / 240;
                maxX = std::max(maxX, std::fabs(o.x));
                maxY = std::max(maxY, std::fabs(o.y));
            }
            EXPECT_LE(maxX, c.def.strength.x + 1e-5f) << c.name;
            EXPECT_LE(maxY, c.def.strength.y + 1e-5f) << c.name;
            // A shake that never moved would pass the upper limits. For the rock shake the peaks
            // must add up to more than 0.2 * (0.1 + 0.4) = 0.1.
            EXPECT_GT(maxX + maxY, 0.2f * (c.def.strength.x + c.def.strength.y)) << c.name;
            shake.Update(0.01f);
            EXPECT_FALSE(shake.IsShaking()) << c.name;
            EXPECT_EQ(shake.Offset(), Vec2{}) << c.name;
        }
    }
}

TEST(CameraShake, SameSeedSameShakeAndZeroTimeFreezesIt) {
    CameraShake a(99), b(99), other(100);
    a.Start(RockShake());
    b.Start(RockShake());
    other.Start(RockShake());
    bool differs = false;
    // Ten steps of 0.015 s make 0.15 s, still inside the 0.2 s shake, so the offset held below
    // belongs to a running shake.
    for (int i = 0; i < 10; ++i) {
        Vec2 oa = a.Update(0.015f);
        EXPECT_EQ(oa, b.Update(0.015f));
        // The |= operator does not short-circuit, so the third shake advances on every pass and
        // stays in step with the others.
        differs |= !(oa == other.Update(0.015f));
    }
    EXPECT_TRUE(differs);
    // A paused game feeds dt = 0: the offset holds still and the shake does not end.
    Vec2 held = a.Offset();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Update(0), held);
    EXPECT_TRUE(a.IsShaking());
}

TEST(CameraShake, RestartWhileShakingContinuesFromTheCurrentOffset) {
    CameraShake shake(3);
    CameraShakeDef def{.duration = 0.5f, .strength = {1, 1}, .vibrato = 10, .initialAngle = 0};
    shake.Start(def);
    Vec2 before = shake.Update(0.04f);
    // The offset must be well away from zero, otherwise a restart that jumped back to rest would
    // also pass the distance check.
    ASSERT_GT(before.Length(), 0.1f);
    shake.Start(def);
    Vec2 after = shake.Update(1e-4f);
    EXPECT_LT(Vec2::Distance(before, after), 0.05f);
    // The restart runs the whole new duration.
    shake.Update(0.45f);
    EXPECT_TRUE(shake.IsShaking());
    shake.Update(0.06f);
    EXPECT_FALSE(shake.IsShaking());
}

TEST(CameraShake, FirstPointFollowsTheInitialAngle) {
    CameraShake shake;
    // Two segments: out to the first point and back; at a quarter of the way the offset
    // points along the initial angle (straight up here).
    shake.Start(
        {.duration = 1, .strength = {1, 1}, .vibrato = 1, .initialAngle = 90, .fadeOut = false});
    // Each segment lasts half a second, so 0.25 s is half-way to the first point. With fading off
    // that point lies at full strength 1, which gives 0.5.
    Vec2 o = shake.Update(0.25f);
    EXPECT_NEAR(o.x, 0, 1e-5f);
    EXPECT_NEAR(o.y, 0.5f, 1e-5f);
}

TEST(CameraShake, BadDurationIsLoggedAndIgnored) {
    log::ScopedLogCapture capture;
    CameraShake shake;
    shake.Start({.duration = 0});
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_TRUE(capture.Contains("duration"));
    shake.Start(RockShake());
    // A refused start must leave the current shake untouched, not stop it or replace its settings.
    shake.Start({.duration = -1});
    EXPECT_TRUE(shake.IsShaking());  // the running shake goes on
}

}  // namespace
}  // namespace engine
