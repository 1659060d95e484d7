// Kill, complete, pause, restart, handles, tweens dying with their objects, and callbacks
// that control tweens while the tweens are being advanced.

#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using Control = TweenFixture;

// Every case moves x from 0 to 2 in one linear second, so the expected positions can be worked out
// by hand. Stopping at 0.5 s leaves 1 and completing gives 2. A two-loop yoyo ends where it began,
// at 0. The endless incremental tween is in its second loop at 1.5 s, and that loop ends at 4.
TEST_F(Control, KillWithAndWithoutCompletion) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        double runFirst;
        bool complete;
        float x;
        int completions;
    };
    const Case cases[] = {
        {"stop where it is", 1, LoopType::Restart, 0.5, false, 1, 0},
        {"complete", 1, LoopType::Restart, 0.5, true, 2, 1},
        {"complete during the delay", 1, LoopType::Restart, 0.25, true, 2, 1},
        {"complete a yoyo of two loops", 2, LoopType::Yoyo, 0.5, true, 0, 1},
        {"complete endless: end of the current loop", kInfiniteLoops, LoopType::Incremental, 1.5,
         true, 4, 1},
    };
    for (const Case& c : cases) {
        Object* o = world.CreateObject(c.name);
        int completions = 0;
        TweenRef t = tweens.MoveLocalX(*o, 2, 1)
                         .SetEase(Ease::Linear)
                         .SetLoops(c.loops, c.type)
                         .OnComplete([&] { ++completions; });
        // Only the 0.25 s case gets the delay, so its kill arrives before any movement; completion
        // must still jump to 2 and call back once.
        if (c.runFirst < 0.5) t.SetDelay(0.5);
        Run(c.runFirst);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsAlive()) << c.name;
        // Another second after the kill shows that it is final: no more movement and no second
        // completion.
        Run(1);
        EXPECT_NEAR(X(o), c.x, 1e-5) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
    }
}

TEST_F(Control, KillAllOfStopsOnlyThatObjectsTweens) {
    Object* other = world.CreateObject("other");
    tweens.MoveLocalX(*box, 2, 1);
    tweens.Scale(*box, 3, 1);
    SequenceRef owned = tweens.NewSequence(*box);
    owned.AppendInterval(1);
    tweens.MoveLocalX(*other, 2, 1).SetEase(Ease::Linear);
    Run(0.5);
    // The three are the move, the scale and the sequence: a sequence counts through its owner,
    // although its only content is an interval.
    EXPECT_EQ(tweens.KillAllOf(*box), 3);
    EXPECT_FALSE(owned.IsAlive());
    Run(0.5);
    EXPECT_LT(X(), 2);
    EXPECT_EQ(X(other), 2);
    // Nothing is left to stop, so tweens already killed are not counted again.
    EXPECT_EQ(tweens.KillAllOf(*box), 0);
}

TEST_F(Control, PauseHoldsPlayResumesRestartReplays) {
    int completions = 0;
    // Without auto-kill off, the tween would be gone after its first completion and the restart
    // below would have nothing to act on.
    TweenRef t =
        tweens.MoveLocalX(*box, 2, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
            ++completions;
        });
    Run(0.5);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Run(1);
    // The second spent paused does not count: x is still at its value for 0.5 s, and the next 0.5
    // s of play finishes the move.
    EXPECT_NEAR(X(), 1, 1e-5);
    t.Play();
    Run(0.5);
    EXPECT_EQ(X(), 2);
    EXPECT_TRUE(t.IsAlive()) << "auto-kill off keeps a finished tween";
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    EXPECT_EQ(X(), 0) << "restart puts the start value back at once";
    Run(1);
    EXPECT_EQ(X(), 2);
    // One completion for each full play; the restart itself adds none.
    EXPECT_EQ(completions, 2);
}

TEST_F(Control, AHandleNeverControlsALaterTweenInItsSlot) {
    TweenRef old = tweens.MoveLocalX(*box, 2, 1);
    old.Kill();
    world.Step(0.125);  // the killed tween's slot is free now
    TweenRef fresh = tweens.MoveLocalX(*box, 5, 1);
    // The old handle must not reach the fresh tween, even if that one took over the freed slot.
    // Kill and Pause through it do nothing, so `fresh` is still playing.
    old.Kill();
    old.Pause();
    EXPECT_FALSE(old.IsAlive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
}

TEST_F(Control, HandlesOutliveTheSystem) {
    TweenRef t;
    {
        World w;
        auto sys = std::make_unique<TweenSystem>(w);
        // The system registers itself with the world's services when built and has to take itself
        // out when destroyed, or the step below would still use it.
        EXPECT_EQ(w.GetServices().Get<TweenSystem>(), sys.get());
        t = sys->MoveLocalX(*w.CreateObject("o"), 1, 1);
        EXPECT_TRUE(t.IsAlive());
        sys.reset();
        EXPECT_EQ(w.GetServices().Get<TweenSystem>(), nullptr);
        w.Step(0.125);  // no longer called by the world
    }
    // By now both the system and its world are gone. A handle must notice this by itself, and the
    // control calls after it must do nothing.
    EXPECT_FALSE(t.IsAlive());
    t.Kill(true);
    t.Restart();
}

// --- tweens bound to objects ---

class Destroyer : public Behaviour {
  public:
    Object* victim = nullptr;
    void Update() override {
        if (victim) GetWorld().Destroy(*victim);
        // Cleared after the request so that later frames do not use an object that is already
        // gone.
        victim = nullptr;
    }
};

TEST_F(Control, TweensDieSilentlyWithTheirObject) {
    int calls = 0;
    auto count = [&] { ++calls; };
    Object* shown = world.CreateObject("shown");
    Color tint;
    TweenRef move = tweens.MoveLocalX(*box, 2, 1).OnUpdate(count).OnComplete(count);
    // This tween writes a plain local through its getter and setter; only the owner `shown` ties
    // it to an object's life.
    TweenRef colour = tweens.To<Color>(
        *shown, [&] { return tint; },
        [&](Color c) {
            ++calls;
            tint = c;
        },
        Color{0, 0, 0, 0}, 1);
    Run(0.5);
    // Drops the calls made while the tweens were running, so the final zero speaks only of the
    // time after the destruction.
    calls = 0;
    world.Destroy(*box);
    world.Destroy(*shown);
    // The handle reads as dead straight after Destroy, before any frame has run.
    EXPECT_FALSE(move.IsAlive());
    move.Kill(true);  // completion of a dead tween runs nothing
    Run(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_FALSE(colour.IsAlive());
}

TEST_F(Control, DestroyQueuedEarlierInTheFrameStopsTheTweenThatFrame) {
    // The tween would finish (and call back) in the very frame its owner, or the owner's
    // parent, is destroyed.
    for (bool ofParent : {false, true}) {
        SCOPED_TRACE(ofParent ? "parent destroyed" : "owner destroyed");
        Object* owner = world.CreateObject("owner");
        Object* parent = world.CreateObject("parent");
        if (ofParent) owner->SetParent(parent);
        float written = 0;
        int completions = 0;
        tweens
            .To<float>(
                *owner, [&] { return written; }, [&](float v) { written = v; }, 2.0f, 0.1f)
            .OnComplete([&] { ++completions; });
        // The killer asks for the destruction in its Update, inside the frame in which the tween
        // would finish: 0.125 s is longer than its 0.1 s. `written` staying 0 shows that not even
        // a last value was set.
        world.CreateObject("killer")->AddComponent<Destroyer>()->victim = ofParent ? parent : owner;
        world.Step(0.125);
        EXPECT_EQ(written, 0);
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(Control, ACallbackDestroyingTheTargetEndsTheTweenSilently) {
    int completions = 0;
    tweens.MoveLocalX(*box, 2, 1)
        .SetLoops(3)
        .OnStepComplete([&] { world.Destroy(*box); })
        .OnComplete([&] { ++completions; });
    // All three one-second loops fit into the 5 s frame. The first loop end destroys the target,
    // so the rest of the frame must not go on to the completion.
    world.Step(5);  // one frame crossing every loop end
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// --- callbacks controlling tweens during the update ---

TEST_F(Control, ACallbackKillingItsOwnTween) {
    struct Case {
        const char* name;
        bool fromStep;  // else from OnUpdate
        bool complete;
        float x;
        int completions;
    };
    const Case cases[] = {
        {"update kills", false, false, 0.5f, 0},
        {"update kills with completion", false, true, 2, 1},
        {"step end kills an endless tween", true, false, 2, 0},
    };
    // At 0.25 s x is already 0.5, so the update cases kill in the first step, leaving 0.5 or
    // jumping to 2 with completion. The step-end case dies at 1 s with x at 2; the time left in
    // the second frame must not start another loop, hence a single step call.
    for (const Case& c : cases) {
        Object* o = world.CreateObject(c.name);
        int completions = 0, steps = 0;
        // The callbacks capture this handle and the locals by reference, which holds because each
        // case's tween is dead before its iteration ends.
        TweenRef t = tweens.MoveLocalX(*o, 2, 1).SetEase(Ease::Linear);
        t.OnComplete([&] { ++completions; });
        if (c.fromStep) {
            t.SetLoops(kInfiniteLoops, LoopType::Incremental).OnStepComplete([&] {
                ++steps;
                t.Kill(c.complete);
            });
        } else {
            t.OnUpdate([&] {
                if (X(o) >= 0.5f) t.Kill(c.complete);
            });
        }
        world.Step(0.25);
        world.Step(1.75);  // crosses the first loop end and beyond
        Run(1);
        EXPECT_FALSE(t.IsAlive()) << c.name;
        EXPECT_NEAR(X(o), c.x, 1e-5) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
        if (c.fromStep) {
            EXPECT_EQ(steps, 1) << c.name;
        }
    }
}

TEST_F(Control, ACallbackRestartingItsOwnTweenPlaysItAgain) {
    int plays = 0;
    TweenRef t = tweens.MoveLocalX(*box, 2, 1).SetEase(Ease::Linear);
    t.OnComplete([&] {
        // Restarts after the first and second completion; the third lets the tween end, which
        // gives three plays.
        if (++plays < 3) t.Restart();
    });
    world.Step(1.5);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(X(), 0) << "back at the start; the frame's leftover is not replayed";
    // Two more plays of one second each, with completions falling on frame ends, so no time is
    // dropped between them.
    Run(2);
    EXPECT_EQ(plays, 3);
    EXPECT_FALSE(t.IsAlive());
    EXPECT_EQ(X(), 2);
}

TEST_F(Control, TweensStartedAndKilledByCallbacks) {
    // A chain: each move, when done, kills the pulse and starts the next move.
    TweenRef pulse = tweens.Scale(*box, 2, 0.5f).SetLoops(kInfiniteLoops, LoopType::Yoyo);
    std::vector<float> startedAt;
    TweenRef second;
    tweens.MoveLocalX(*box, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        pulse.Kill();
        // Has to come before the next move is created, since it would stop that one too.
        tweens.KillAllOf(*box);  // also harmless on the tween calling back
        second = tweens.MoveLocalX(*box, 3, 0.5f).SetEase(Ease::Linear);
        // Records 1, the end value: the finished move has written its target before its completion
        // callback runs.
        startedAt.push_back(X());
    });
    world.Step(0.5);
    EXPECT_FALSE(pulse.IsAlive());
    EXPECT_TRUE(second.IsAlive());
    EXPECT_EQ(X(), 1) << "a tween started by a callback first moves next frame";
    world.Step(0.25);
    // Halfway from 1 to 3. The second move takes its start from where the first ended.
    EXPECT_NEAR(X(), 2, 1e-5);
    EXPECT_EQ(startedAt, std::vector<float>{1});
}

TEST_F(Control, ControlCallsOnATweenInsideASequenceAreErrors) {
    TweenRef step = tweens.MoveLocalX(*box, 2, 1).SetEase(Ease::Linear);
    SequenceRef seq = tweens.NewSequence();
    seq.Append(step);
    log::ScopedLogCapture logs;
    // Once appended, the step is run by its sequence. Both calls are refused with a log line each
    // and change nothing, so x still reaches 2 below.
    step.Kill();
    step.Pause();
    EXPECT_EQ(logs.Count("inside a sequence"), 2);
    Run(1);
    EXPECT_EQ(X(), 2);
    EXPECT_FALSE(step.IsAlive()) << "gone with its sequence";
}

}  // namespace
}  // namespace engine
