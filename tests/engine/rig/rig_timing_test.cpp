// Event, completion and start order of the rig player: loops, one-shots, queues, speed and
// callbacks that change what plays.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "rig_test_support.h"

namespace engine {
namespace {

using test::CallbackLog;
using test::StickRig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RigTiming : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(StickRig(), nullptr);
        log.Attach(player);
    }
    RigPlayer player{StickRig()};
    CallbackLog log;
};

TEST_F(RigTiming, OneShotFiresEverythingInTimeOrderInOneBigStepThenHolds) {
    player.SetAnimation(0, "attack", false);
    EXPECT_THAT(log.Take(), IsEmpty()) << "callbacks fire from Update only";
    player.Update(10);
    // Authored out of order (hit before windup); the end event fires before completion.
    EXPECT_THAT(log.Take(), ElementsAre("start:attack", "event:windup", "event:hit", "event:end",
                                        "complete:attack"));
    player.Update(10);
    EXPECT_THAT(log.Take(), IsEmpty());
    EXPECT_EQ(player.CurrentAnimationName(), "attack");
    EXPECT_FLOAT_EQ(player.AnimationTime(), 0.5f);
}

// The same 2.6 s of a loop, cut into different steps, must fire the same things in the same
// order: nothing lost or doubled at a seam, nothing reordered in a big step.
TEST_F(RigTiming, LoopFiresTheSameSequenceHoweverTimeIsSliced) {
    const std::vector<std::string> expected = {"start:idle",    "event:stepL", "event:stepR",
                                               "complete:idle", "event:stepL", "event:stepR",
                                               "complete:idle", "event:stepL"};
    const std::vector<std::vector<float>> slicings = {
        {2.6f},
        {1.0f, 1.0f, 0.6f},          // steps landing exactly on the seams
        {0.25f, 0.5f, 0.25f, 1.6f},  // and exactly on event times
        {0.9f, 0.2f, 1.5f},          // a step straddling a seam
        std::vector<float>(26, 0.1f),
    };
    for (const auto& steps : slicings) {
        SCOPED_TRACE(testing::PrintToString(steps));
        player.SetAnimation(0, "idle", true);
        for (float dt : steps) player.Update(dt);
        EXPECT_EQ(log.Take(), expected);
        EXPECT_NEAR(player.AnimationTime(), 0.6f, 1e-4f);
    }
}

TEST_F(RigTiming, QueuedAnimationStartsItsDelayAfterThePreviousStarted) {
    player.SetAnimation(0, "attack", false);
    player.AddAnimation(0, "idle", true, 0.8f);
    player.Update(0.7f);
    EXPECT_THAT(log.Take(), ElementsAre("start:attack", "event:windup", "event:hit", "event:end",
                                        "complete:attack"));
    EXPECT_EQ(player.CurrentAnimationName(), "attack") << "a finished one-shot holds until then";
    player.Update(0.4f);  // idle starts at 0.8 and reaches 0.3
    EXPECT_THAT(log.Take(), ElementsAre("start:idle", "event:stepL"));
    EXPECT_EQ(player.CurrentAnimationName(), "idle");
    EXPECT_NEAR(player.AnimationTime(), 0.3f, 1e-5f);
}

TEST_F(RigTiming, ShortDelayCutsTheCurrentAnimationWithoutCompletingIt) {
    player.SetAnimation(0, "attack", false);
    player.AddAnimation(0, "idle", true, 0.2f);
    player.Update(0.5f);  // idle from 0.2 to 0.5
    EXPECT_THAT(log.Take(),
                ElementsAre("start:attack", "event:windup", "start:idle", "event:stepL"));
}

TEST_F(RigTiming, ZeroDelayWaitsForTheEndOfEachPredecessor) {
    // Behind a loop: the end of the pass in progress, not of the first pass.
    player.SetAnimation(0, "idle", true);
    player.Update(1.3f);
    log.Take();
    player.AddAnimation(0, "attack", false, 0);
    player.AddAnimation(0, "attack", false, 0);  // behind a queued one-shot: its end
    player.AddAnimation(0, "idle", true, -1);    // negative counts as zero
    player.Update(0.75f);                        // to 2.05: first attack at 0.05
    EXPECT_THAT(log.Take(), ElementsAre("event:stepR", "complete:idle", "start:attack"));
    player.Update(1.0f);  // to 3.05: second attack 2.5-3.0, idle from 3.0
    EXPECT_THAT(log.Take(), ElementsAre("event:windup", "event:hit", "event:end", "complete:attack",
                                        "start:attack", "event:windup", "event:hit", "event:end",
                                        "complete:attack", "start:idle"));
    EXPECT_NEAR(player.AnimationTime(), 0.05f, 1e-4f);
}

TEST_F(RigTiming, AddAnimationWithNothingPlayingStartsAfterTheDelay) {
    player.AddAnimation(0, "attack", false, 0.3f);
    player.Update(0.35f);
    EXPECT_THAT(log.Take(), ElementsAre("start:attack"));
    EXPECT_NEAR(player.AnimationTime(), 0.05f, 1e-5f);
}

TEST_F(RigTiming, TimeScaleScalesAnimationTimeIncludingQueueDelays) {
    player.SetAnimation(0, "attack", false);
    player.AddAnimation(0, "idle", true, 0.8f);
    player.SetTimeScale(2);
    player.Update(0.3f);  // 0.6 s of animation
    EXPECT_THAT(log.Take(), ElementsAre("start:attack", "event:windup", "event:hit", "event:end",
                                        "complete:attack"));
    player.SetTimeScale(0.5f);
    player.Update(0.5f);  // 0.25 s more: idle started at 0.8, now at 0.05
    EXPECT_THAT(log.Take(), ElementsAre("start:idle"));
    EXPECT_NEAR(player.AnimationTime(), 0.05f, 1e-5f);
    player.SetTimeScale(-3);  // clamps to a stop
    player.Update(1);
    EXPECT_NEAR(player.AnimationTime(), 0.05f, 1e-5f);
}

// ---- callbacks that change what plays ----

TEST_F(RigTiming, SetAnimationFromCompletionHandsTheRestOfTheStepToTheNewOne) {
    player.onComplete = [&](std::string_view name) {
        log.lines.push_back("complete:" + std::string(name));
        if (name == "attack") player.SetAnimation(0, "idle", true);
    };
    player.SetAnimation(0, "attack", false);
    player.Update(0.8f);  // attack ends at 0.5, idle plays 0.3
    EXPECT_THAT(log.Take(), ElementsAre("start:attack", "event:windup", "event:hit", "event:end",
                                        "complete:attack", "start:idle", "event:stepL"));
    EXPECT_NEAR(player.AnimationTime(), 0.3f, 1e-5f);
}

TEST_F(RigTiming, SetAnimationFromAnEventStopsTheOldAnimationAtThatEvent) {
    player.onEvent = [&](std::string_view name) {
        log.lines.push_back("event:" + std::string(name));
        if (name == "hit") player.SetAnimation(0, "idle", true);
    };
    player.SetAnimation(0, "attack", false);
    player.AddAnimation(0, "attack", false, 0);  // dropped by the SetAnimation
    player.Update(1.0f);
    EXPECT_THAT(log.Take(), ElementsAre("start:attack", "event:windup", "event:hit", "start:idle",
                                        "event:stepL"));
    EXPECT_NEAR(player.AnimationTime(), 0.7f, 1e-5f);
}

TEST_F(RigTiming, AddAnimationFromAnEventCanSwitchWithinTheSameStep) {
    player.onEvent = [&](std::string_view name) {
        log.lines.push_back("event:" + std::string(name));
        if (name == "windup") player.AddAnimation(0, "idle", true, 0.2f);
    };
    player.SetAnimation(0, "attack", false);
    player.Update(1.0f);  // idle from 0.2: stepL at 0.45, stepR at 0.95
    EXPECT_THAT(log.Take(), ElementsAre("start:attack", "event:windup", "start:idle", "event:stepL",
                                        "event:stepR"));
}

TEST_F(RigTiming, CallbackLoopWithoutProgressIsCutOffAndLogged) {
    log::ScopedLogCapture capture;
    int starts = 0;
    player.onStart = [&](std::string_view) {
        ++starts;
        player.SetAnimation(0, "attack", false);
    };
    player.SetAnimation(0, "attack", false);
    player.Update(0.2f);
    EXPECT_EQ(starts, RigPlayer::kMaxCallbacksPerUpdate);
    EXPECT_EQ(capture.Count("animation callbacks in one update"), 1);
    EXPECT_EQ(player.CurrentAnimationName(), "attack");
    // The time of the step still passed, silently.
    EXPECT_NEAR(player.AnimationTime(), 0.2f, 1e-5f);
    player.onStart = nullptr;
    player.Update(0.2f);
    EXPECT_THAT(log.Take(), ElementsAre("event:hit"));
}

// ---- unknown names ----

TEST_F(RigTiming, UnknownNamesAreLoggedOnceWithTheRigAndChangeNothing) {
    player.SetAnimation(0, "idle", true);
    player.Update(0.3f);
    log.Take();
    log::ScopedLogCapture capture;
    EXPECT_FALSE(player.SetAnimation(0, "jump", false));
    EXPECT_FALSE(player.SetAnimation(0, "jump", true));
    EXPECT_FALSE(player.AddAnimation(0, "jump", false, 0));
    EXPECT_FALSE(player.SetAnimation(1, "idle", true));
    EXPECT_FALSE(player.SetSkin("skin9"));
    EXPECT_FALSE(player.SetSkin("skin9"));
    EXPECT_EQ(capture.Count("unknown animation 'jump'"), 1);
    EXPECT_EQ(capture.Count("unknown skin 'skin9'"), 1);
    EXPECT_EQ(capture.Count("track 1"), 1);
    EXPECT_EQ(capture.Count("rigs/test/stick"), 3);
    EXPECT_EQ(player.CurrentAnimationName(), "idle");
    EXPECT_EQ(player.SkinName(), "default");
    player.Update(0.5f);  // still idle, undisturbed, nothing queued
    EXPECT_THAT(log.Take(), ElementsAre("event:stepR"));
    EXPECT_NEAR(player.AnimationTime(), 0.8f, 1e-5f);
}

}  // namespace
}  // namespace engine
