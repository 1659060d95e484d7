// The frame pacer's schedule: a steady grid at the target rate, a fresh grid after falling
// behind, and no waiting without a limit.

#include <gtest/gtest.h>

#include "engine/window/frame_pacer.h"

namespace engine {
namespace {

TEST(FramePacer, WaitsOnAGridSoShortAndLongFramesEvenOut) {
    FramePacer pacer(50);  // 20 ms frames
    EXPECT_EQ(pacer.SecondsToWait(0), 0) << "the first frame starts at once";
    pacer.FrameStarted(0);
    EXPECT_NEAR(pacer.SecondsToWait(0.005), 0.015, 1e-9);
    // A frame started 4 ms late: the next one is still due at 40 ms, not 44 ms.
    pacer.FrameStarted(0.024);
    EXPECT_NEAR(pacer.SecondsToWait(0.030), 0.010, 1e-9);
    pacer.FrameStarted(0.040);
    EXPECT_NEAR(pacer.SecondsToWait(0.041), 0.019, 1e-9);
}

TEST(FramePacer, FallingFarBehindStartsANewGridInsteadOfRushing) {
    FramePacer pacer(50);
    pacer.FrameStarted(0);
    pacer.FrameStarted(0.5);  // a half-second hitch
    EXPECT_NEAR(pacer.SecondsToWait(0.5), 0.020, 1e-9);
    EXPECT_EQ(pacer.SecondsToWait(0.52), 0);
}

TEST(FramePacer, NoLimitNeverWaitsAndAChangedRateTakesEffectAtOnce) {
    FramePacer pacer(0);
    pacer.FrameStarted(0);
    EXPECT_EQ(pacer.SecondsToWait(0), 0);
    pacer.SetTargetFrameRate(30);
    EXPECT_EQ(pacer.TargetFrameRate(), 30);
    pacer.FrameStarted(1);
    EXPECT_NEAR(pacer.SecondsToWait(1), 1.0 / 30, 1e-9);
    pacer.SetTargetFrameRate(-5);
    EXPECT_EQ(pacer.TargetFrameRate(), 0);
}

}  // namespace
}  // namespace engine
