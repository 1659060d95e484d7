// Sequences: steps one after another carrying leftover time, inserted and joined steps,
// callbacks, loops, and their owner.

#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using Sequences = TweenFixture;

TEST_F(Sequences, AStepEndingInsideAFrameHandsTheRestToTheNext) {
    SequenceRef seq = tweens.NewSequence();
    seq.Append(tweens.MoveLocalX(*box, 2, 1).SetEase(Ease::Linear))
        .Append(tweens.MoveLocalX(*box, 5, 1).SetEase(Ease::Linear))
        .Append(tweens.MoveLocalY(*box, 4, 1).SetEase(Ease::Linear));
    EXPECT_EQ(seq.Duration(), 3);
    // The first step uses 1 s of this frame and the second gets the other 0.5 s: 2 + 3 * 0.5 =
    // 3.5.
    world.Step(1.5);
    EXPECT_NEAR(X(), 3.5f, 1e-5) << "the second move starts where the first ended, 0.5 s in";
    EXPECT_EQ(Pos().y, 0);
    // Now at 2.75 s: the second step ended at 2 s, and the third is 0.75 s in, so y is 4 * 0.75 =
    // 3.
    world.Step(1.25);
    EXPECT_EQ(X(), 5);
    EXPECT_NEAR(Pos().y, 3, 1e-5);
    world.Step(0.25);
    EXPECT_EQ(Pos(), (Vec3{5, 4, 0}));
    EXPECT_FALSE(seq.IsAlive());
}

TEST_F(Sequences, InsertedAndJoinedStepsShareTheTimeline) {
    // A thrown rock: across in 0.4 s while rising for 0.15 s and falling back for 0.25 s.
    Object* rock = world.CreateObject("rock");
    rock->GetTransform().SetLocalPosition(Vec3{0, 1, 0});
    bool landed = false;
    // Join starts the rise together with the move across, while Insert places the fall at 0.15 s
    // on the timeline. The fall ends at 0.15 + 0.25 = 0.4 s, together with the move across.
    tweens.NewSequence(*rock)
        .Append(tweens.MoveX(*rock, 4, 0.4f).SetEase(Ease::Linear))
        .Join(tweens.MoveY(*rock, 2, 0.15f).SetEase(Ease::OutCubic))
        .Insert(0.15f, tweens.MoveY(*rock, 1, 0.25f).SetEase(Ease::InCubic).OnComplete([&] {
            landed = true;
        }));
    // At 0.15 s x is 4 * 0.15 / 0.4 = 1.5, and y is at its peak, just where the fall takes over.
    Run(0.15, 0.05);
    EXPECT_NEAR(X(rock), 1.5f, 1e-4);
    EXPECT_NEAR(Pos(rock).y, 2, 1e-4);
    Run(0.2, 0.05);
    EXPECT_FALSE(landed);
    EXPECT_GT(Pos(rock).y, 1);
    Run(0.05, 0.05);
    EXPECT_TRUE(landed);
    EXPECT_NEAR(X(rock), 4, 1e-4);
    EXPECT_EQ(Pos(rock).y, 1);
}

TEST_F(Sequences, CallbacksAndIntervalsFireInTimelineOrder) {
    std::vector<std::string> events;
    // Copies the text into the callback but refers to `events`, which therefore has to outlive the
    // sequence.
    auto note = [&](std::string s) { return [&events, s] { events.push_back(s); }; };
    tweens.NewSequence()
        .AppendCallback(note("start"))
        .Append(tweens.MoveLocalX(*box, 1, 0.5f).OnComplete(note("moved")))
        .AppendInterval(0.5f)
        .AppendCallback(note("after wait"))
        .InsertCallback(0.25f, note("quarter"))
        .OnComplete(note("done"));
    world.Step(0.125);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    // At 0.625 s two events have passed. They come by time, not by the order they were added:
    // "quarter" at 0.25 s precedes "moved" at 0.5 s.
    world.Step(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "quarter", "moved"}));
    // The frame ends exactly at 1 s, and that is enough for both the last callback and the
    // completion, in that order.
    world.Step(0.375);
    EXPECT_EQ(events,
              (std::vector<std::string>{"start", "quarter", "moved", "after wait", "done"}));
}

TEST_F(Sequences, Loops) {
    struct Case {
        const char* name;
        LoopType type;
        float atOneAndHalf, end;
        int callbacks;  // the callback at 0.5 s, forwards only
    };
    // At 1.5 s both are halfway through the second loop, so x is 1 either way: restart is going up
    // again, yoyo is coming back. They differ at the end, 2 against 0, and in the callback, which
    // yoyo's backward loop skips.
    const Case cases[] = {
        {"restart", LoopType::Restart, 1, 2, 2},
        {"yoyo", LoopType::Yoyo, 1, 0, 1},
    };
    for (const Case& c : cases) {
        Object* o = world.CreateObject(c.name);
        int callbacks = 0, steps = 0;
        tweens.NewSequence()
            .Append(tweens.MoveLocalX(*o, 2, 1).SetEase(Ease::Linear))
            .InsertCallback(0.5f, [&] { ++callbacks; })
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        Run(1.5);
        EXPECT_NEAR(X(o), c.atOneAndHalf, 1e-5) << c.name;
        // Runs 0.5 s past the end of the second loop to show that nothing moves or calls back
        // afterwards.
        Run(1);
        EXPECT_NEAR(X(o), c.end, 1e-5) << c.name;
        EXPECT_EQ(callbacks, c.callbacks) << c.name;
        EXPECT_EQ(steps, 2) << c.name;
    }
}

TEST_F(Sequences, RestartLoopsPutEveryStepBackInOrder) {
    // Two steps on one property: a restart must come back to the first step's start value.
    tweens.NewSequence()
        .Append(tweens.MoveLocalX(*box, 1, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.MoveLocalX(*box, 3, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3);
    world.Step(1.0);
    EXPECT_EQ(X(), 0) << "exactly at a loop start";
    world.Step(0.25);
    EXPECT_NEAR(X(), 0.5f, 1e-5);
    // 2.25 s in all. The third loop began at 2 s, so the first step is half done again and x is
    // 0.5, not a value between 1 and 3.
    world.Step(1.0);  // across a loop end into the third loop, 0.25 s into its first step
    EXPECT_NEAR(X(), 0.5f, 1e-5);
}

TEST_F(Sequences, RepeatingShakeWithAWaitComesBackEveryTime) {
    // The x2 icon: shake the scale, wait, again, for ever.
    int shakes = 0;
    tweens.NewSequence(*box)
        .Append(
            tweens.ShakeScale(*box, 1.5f, Vec2{0.15f, 0.15f}, 10, 90).OnComplete([&] { ++shakes; }))
        .AppendInterval(0.75f)
        .SetLoops(kInfiniteLoops);
    for (int k = 1; k <= 3; ++k) {
        // A loop lasts 1.5 + 0.75 = 2.25 s. This stops in the middle of the shake; the next 1.5 s
        // cover its second half and the wait, ending on the loop end.
        Run(0.75, 0.25);
        EXPECT_NE(box->GetTransform().LocalScale(), (Vec2{1, 1})) << "shaking in loop " << k;
        Run(0.75 + 0.75, 0.25);
        EXPECT_EQ(box->GetTransform().LocalScale(), (Vec2{1, 1})) << "rest after loop " << k;
    }
    EXPECT_EQ(shakes, 3);
}

TEST_F(Sequences, NestedSequencesPlayInsideTheirParent) {
    SequenceRef inner = tweens.NewSequence();
    inner.Append(tweens.MoveLocalX(*box, 1, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.MoveLocalY(*box, 1, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2);
    SequenceRef outer = tweens.NewSequence();
    outer.AppendInterval(0.5f).Append(inner).Append(tweens.Scale(*box, 2, 0.5f));
    // Both loops of the inner sequence count: 0.5 + 2 * 1 + 0.5 = 3.
    EXPECT_EQ(outer.Duration(), 3);
    world.Step(1.75);  // 1.25 s into the inner sequence: its second loop, first step half done
    EXPECT_NEAR(X(), 0.5f, 1e-5);
    EXPECT_EQ(Pos().y, 0) << "the second loop put the second step back";
    // Reaches 3 s exactly, so the inner sequence ends its last loop and the scale after it
    // finishes within the same frame.
    world.Step(1.25);
    EXPECT_EQ(Pos(), (Vec3{1, 1, 0}));
    EXPECT_EQ(box->GetTransform().LocalScale(), (Vec2{2, 2}));
}

TEST_F(Sequences, AnOwnedSequenceDiesWithItsOwnerAStepWithItsTarget) {
    Object* gone = world.CreateObject("gone");
    int calls = 0;
    // The owner ends this whole sequence. `free` has no owner, so it loses only the step whose
    // target is destroyed.
    SequenceRef owned = tweens.NewSequence(*gone);
    owned.AppendInterval(1).AppendCallback([&] { ++calls; });
    SequenceRef free = tweens.NewSequence();
    free.Append(tweens.MoveLocalX(*gone, 1, 0.5f))
        .Append(tweens.MoveLocalX(*box, 2, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { calls += 10; });
    // Stops halfway through the first step of `free`, so its target dies while that step is
    // playing.
    world.Step(0.25);
    world.Destroy(*gone);
    Run(1);
    EXPECT_FALSE(owned.IsAlive());
    // The two callbacks add different amounts, so 10 proves that the owned one never ran and the
    // other ran once.
    EXPECT_EQ(calls, 10) << "the unowned sequence goes on without the dead step";
    EXPECT_EQ(X(), 2);
}

TEST_F(Sequences, StepsCannotBeAddedOnceItPlaysOrTwice) {
    TweenRef move = tweens.MoveLocalX(*box, 2, 1);
    SequenceRef a = tweens.NewSequence();
    SequenceRef b = tweens.NewSequence();
    log::ScopedLogCapture logs;
    a.Append(move);
    // The step stays with `a`, the sequence that took it first; `b` remains empty, which its
    // duration of 0 confirms below.
    b.Append(move);
    EXPECT_TRUE(logs.Contains("already belongs to a sequence"));
    a.Append(a);
    EXPECT_TRUE(logs.Contains("inside itself"));
    // One frame is enough to start `a`; from here on its timeline is closed to new steps.
    world.Step(0.125);
    a.AppendInterval(1).Append(tweens.Scale(*box, 2, 1));
    EXPECT_TRUE(logs.Contains("AppendInterval after the sequence started"));
    EXPECT_TRUE(logs.Contains("already playing"));
    // Only the one-second move counts: neither the sequence itself, the late interval nor the late
    // scale was added.
    EXPECT_EQ(a.Duration(), 1);
    EXPECT_EQ(b.Duration(), 0);
}

}  // namespace
}  // namespace engine
