// Timed sequences: waits in game and real time under time scales, frames, conditions,
// nesting, stopping, and dying with their host.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Adds nothing to Behaviour; it gives the sequences an owner whose deactivation or destruction
// ends them.
class Host : public Behaviour {};

struct Fixture : ::testing::Test {
    World world;
    // Declared after world because members are initialised in declaration order and this one is
    // made from it. The pointer must not be used once its object is destroyed.
    Host* host = world.CreateObject("host")->AddComponent<Host>();

    // Steps whole 1/60 s frames until `seconds` of real time have passed.
    void RunReal(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Plain truncation could lose one when the product
        // falls just under a whole number; 1.4 s gives 84 frames.
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }
};

// The duration is copied into the coroutine, but the flag is held by reference, so the caller's
// bool must outlive the sequence. The same goes for the other coroutines here that take
// references.
Coroutine SetAfterGameSeconds(double s, bool& flag) {
    co_await WaitForSeconds(s);
    flag = true;
}

Coroutine SetAfterRealSeconds(double s, bool& flag) {
    co_await WaitForSecondsRealtime(s);
    flag = true;
}

using CoroutineTest = Fixture;

TEST_F(CoroutineTest, GameTimeWaitFollowsTimeScale) {
    struct Case {
        float scale;
        double realSecondsNeeded;
    };
    // At scale 2 each 1/60 s step adds 1/30 s of game time, so 1.5 s takes 45 frames instead of
    // 90. The tolerance is two frames, and the cap of 1000 ends the loop if the wait never
    // finishes.
    for (Case c : {Case{1, 1.5}, Case{2, 0.75}}) {
        World w;
        Host* h = w.CreateObject("h")->AddComponent<Host>();
        w.Clock().SetTimeScale(c.scale);
        bool done = false;
        h->StartCoroutine(SetAfterGameSeconds(1.5, done));
        int frames = 0;
        while (!done && frames < 1000) {
            w.Step(1.0 / 60.0);
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0, c.realSecondsNeeded, 1.0 / 30.0) << "scale " << c.scale;
    }
}

TEST_F(CoroutineTest, GameTimeWaitNeverEndsWhilePausedButRealTimeDoes) {
    world.Clock().SetTimeScale(0);
    bool game = false, real = false;
    host->StartCoroutine(SetAfterGameSeconds(1.5, game));
    host->StartCoroutine(SetAfterRealSeconds(1.5, real));
    // 1.4 s and then 1.6 s in total bracket the 1.5 s wait. The further ten seconds show that the
    // other wait stays put while game time stands still.
    RunReal(1.4);
    EXPECT_FALSE(real);
    RunReal(0.2);
    EXPECT_TRUE(real);
    RunReal(10);
    EXPECT_FALSE(game);
}

// The counter is raised before each wait, so it equals one for the start plus one for each resume.
// The loop has no exit; the sequence ends only from outside.
Coroutine CountFrames(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame();
    }
}

TEST_F(CoroutineTest, RunsAtOnceToFirstWaitThenOncePerFrame) {
    int n = 0;
    host->StartCoroutine(CountFrames(n));
    EXPECT_EQ(n, 1);
    world.Step(0.01);
    world.Step(0.01);
    EXPECT_EQ(n, 3);
}

// The lambda's reference reaches the test's own bool, so a change made there between steps is seen
// at the next poll.
Coroutine WaitForFlag(bool& flag, bool& done) {
    co_await WaitUntil([&] { return flag; });
    done = true;
}

TEST_F(CoroutineTest, ConditionPolledEachFrame) {
    bool flag = false, done = false;
    host->StartCoroutine(WaitForFlag(flag, done));
    world.Step(0.01);
    EXPECT_FALSE(done);
    flag = true;
    world.Step(0.01);
    EXPECT_TRUE(done);
}

class OrderProbe : public Behaviour {
  public:
    // LateUpdate uses this pointer unchecked, so it has to be set before the first Step.
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

Coroutine AtEndOfFrame(std::vector<std::string>& log) {
    co_await EndOfFrame();
    log.push_back("EndOfFrame");
}

TEST_F(CoroutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    std::vector<std::string> log;
    auto* probe = world.CreateObject("p")->AddComponent<OrderProbe>();
    probe->log = &log;
    world.Step(0.01);  // probe starts
    log.clear();
    struct Starter : Behaviour {
        std::vector<std::string>* log;
        void Update() override {
            // Update runs every frame; the guard keeps it to a single sequence, so EndOfFrame can
            // be logged only once.
            if (!started_) StartCoroutine(AtEndOfFrame(*log));
            started_ = true;
        }
        bool started_ = false;
    };
    auto* s = world.CreateObject("s")->AddComponent<Starter>();
    s->log = &log;
    world.Step(0.01);  // starter starts
    world.Step(0.01);  // starter's Update runs the sequence
    // The log was cleared before these two frames. In the first, the sequence begun in Update
    // resumes after LateUpdate; the second adds only its own LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"LateUpdate", "EndOfFrame", "LateUpdate"}));
}

Coroutine Inner(std::vector<int>& trace) {
    trace.push_back(2);
    co_await WaitForSeconds(0.1);
    trace.push_back(3);
}

// Awaiting Inner directly runs it as part of this sequence, so 4 cannot be logged until Inner has
// returned.
Coroutine Outer(std::vector<int>& trace) {
    trace.push_back(1);
    co_await Inner(trace);
    trace.push_back(4);
}

TEST_F(CoroutineTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    std::vector<int> trace;
    host->StartCoroutine(Outer(trace));
    // Both bodies run inside StartCoroutine up to Inner's wait, before any step of the world.
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    RunReal(0.2);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(world.Coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, EndsWithoutResumingWhenHostDeactivatedOrDestroyed) {
    for (bool destroy : {false, true}) {
        World w;
        Object* o = w.CreateObject("h");
        Host* h = o->AddComponent<Host>();
        bool done = false;
        h->StartCoroutine(SetAfterGameSeconds(0.1, done));
        if (destroy)
            w.Destroy(*o);
        else
            o->SetActive(false);
        if (!destroy) o->SetActive(true);  // reactivating does not bring it back
        // Thirty frames are half a second, five times the wait, so a surviving sequence would have
        // set the flag by now.
        for (int i = 0; i < 30; ++i) w.Step(1.0 / 60.0);
        EXPECT_FALSE(done) << (destroy ? "destroyed" : "deactivated");
        EXPECT_EQ(w.Coroutines().Count(), 0u);
    }
}

// A destroy queued in Update ends the sequences of the object and of everything below it in
// that frame's sequence phase, before their teardown at the end of the frame.
TEST_F(CoroutineTest, QueuedDestroyEndsTheSubtreesSequencesInTheSameFrame) {
    // The handle is tested before use because the victim may already be gone when Update runs in a
    // later frame. Calling Destroy from Update places the request ahead of that frame's sequence
    // phase.
    struct Killer : Behaviour {
        Handle<Object> victim;
        bool armed = false;
        void Update() override {
            if (armed && victim) GetWorld().Destroy(*victim);
        }
    };
    for (bool onChild : {false, true}) {
        SCOPED_TRACE(onChild ? "host below the destroyed object" : "host on it");
        World w;
        auto* killer = w.CreateObject("killer")->AddComponent<Killer>();
        Object* victim = w.CreateObject("victim");
        Object* hostObject = onChild ? w.CreateObject("child", victim) : victim;
        int resumes = 0;
        hostObject->AddComponent<Host>()->StartCoroutine(CountFrames(resumes));
        killer->victim = victim->GetHandle();
        w.Step(1.0 / 60.0);
        // Taken after one warm-up frame, so the test does not depend on how often the sequence ran
        // during its first frame. The next frame must add exactly one.
        const int before = resumes;
        w.Step(1.0 / 60.0);
        ASSERT_EQ(resumes, before + 1) << "it resumes every frame";
        killer->armed = true;
        w.Step(1.0 / 60.0);
        // The count stays at the previous frame's value: the sequence was due to resume in this
        // frame too, but the destroy came first.
        EXPECT_EQ(resumes, before + 1) << "resumed after its host was destroyed";
        EXPECT_EQ(w.Coroutines().Count(), 0u);
    }
}

TEST_F(CoroutineTest, StopOneOrAll) {
    bool a = false, b = false, c = false;
    CoroutineId ida = host->StartCoroutine(SetAfterGameSeconds(0.1, a));
    host->StartCoroutine(SetAfterGameSeconds(0.1, b));
    // Both sequences share a host and a duration, so b finishing shows that stopping by id touches
    // only the one named.
    host->StopCoroutine(ida);
    RunReal(0.2);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    host->StartCoroutine(SetAfterGameSeconds(0.1, c));
    host->StopAllCoroutines();
    RunReal(0.2);
    EXPECT_FALSE(c);
}

// The co_return is what makes this function a coroutine, as it has no co_await.
Coroutine EndsAtOnce(bool& ran) {
    ran = true;
    co_return;
}

// A sequence with no wait runs to its end inside StartCoroutine and is freed there; the id it
// was given is still returned, and stopping it later is harmless.
TEST_F(CoroutineTest, ASequenceWithoutAWaitEndsInsideItsStart) {
    bool ran = false;
    CoroutineId first = host->StartCoroutine(EndsAtOnce(ran));
    EXPECT_TRUE(ran);
    EXPECT_NE(first, 0u);
    CoroutineId second = host->StartCoroutine(EndsAtOnce(ran));
    // The first sequence is already over, yet its id is not handed out again at once, so stopping
    // with the old id cannot hit the second one.
    EXPECT_NE(second, first);
    host->StopCoroutine(first);
    RunReal(0.05);
}

Coroutine DestroysOwnHost(Object& self, bool& after) {
    co_await NextFrame();
    // After this call self refers to a destroyed object, so the rest of the body may touch only
    // the test's flag.
    self.GetWorld().DestroyImmediate(self);
    after = true;  // still runs: the sequence is cancelled once it suspends
    // The sequence suspends here and must not come back. A further resume would set the flag to
    // false, so the test's single check catches both an early cancel and a late one.
    co_await NextFrame();
    after = false;
}

TEST_F(CoroutineTest, HostDestroyedFromInsideItsOwnSequence) {
    bool after = false;
    // The host is gone after the steps below, so the remaining checks go through the world.
    host->StartCoroutine(DestroysOwnHost(host->GetObject(), after));
    RunReal(0.1);
    EXPECT_TRUE(after);
    EXPECT_EQ(world.Coroutines().Count(), 0u);
}

// The wait comes first so that the exception is thrown while the world steps, not inside
// StartCoroutine.
Coroutine Fails() {
    co_await NextFrame();
    throw std::runtime_error("bad wait");
}

// The exception has to pass through this co_await to the outer sequence, the one started on the
// host.
Coroutine FailsInside() {
    co_await Fails();
}

TEST_F(CoroutineTest, EscapingExceptionIsLoggedWithHostName) {
    log::ScopedLogCapture capture;
    host->StartCoroutine(FailsInside());
    RunReal(0.1);
    // One message is expected although two nested coroutines end by the exception, and neither may
    // remain in the count.
    EXPECT_EQ(capture.Count("timed sequence on 'host' failed: bad wait"), 1);
    EXPECT_EQ(world.Coroutines().Count(), 0u);
}

}  // namespace
}  // namespace engine
