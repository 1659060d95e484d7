// The order in which the World calls behaviours, and what spawning, activation and destruction
// do to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Writes every callback it gets as "name.Callback" into a list the test owns, so calls from
// several objects can be compared as one sequence. The list is held by reference. Each test here
// declares it before the World, so it is destroyed after the World and outlives the behaviours.
class Recorder : public Behaviour {
  public:
    explicit Recorder(Calls& calls) : calls_(calls) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

  private:
    void Note(const char* what) { calls_.push_back(Name() + "." + what); }
    Calls& calls_;
};

constexpr double kFrame = 0.02;   // one fixed step per frame
// The most short frames a test here runs is three, 0.015 s in all, which stays below the 0.02 s of
// one fixed step. That is why no FixedUpdate appears in the lists of those tests.
constexpr double kShort = 0.005;  // frames too short for a fixed step in these tests

TEST(Lifecycle, FullOrderOfOneBehaviour) {
    Calls calls;
    World world;
    Object* a = world.CreateObject("a");
    // Outside a frame AddComponent wakes the behaviour before it returns, so Awake and OnEnable
    // come before anything Step does.
    a->AddComponent<Recorder>(calls);
    world.Step(kFrame);
    a->SetActive(false);
    a->SetActive(true);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    // No frame is running here, so Destroy calls OnDisable and OnDestroy before it returns and the
    // list can be compared right away.
    world.Destroy(*a);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                            "a.LateUpdate", "a.OnDisable", "a.OnEnable", "a.Pause", "a.Resume",
                            "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, SpawnedTogetherAllWakeBeforeAnyStarts) {
    Calls calls;
    World world;
    // The builder runs inside LoadScene. Waking is held back until it has returned, then goes
    // object by object (Awake and OnEnable of a, then of b), while Step goes phase by phase across
    // both objects.
    world.RegisterScene("S", [&](World& w) {
        w.CreateObject("a")->AddComponent<Recorder>(calls);
        w.CreateObject("b")->AddComponent<Recorder>(calls);
        EXPECT_TRUE(calls.empty()) << "nothing wakes while the scene is being built";
    });
    world.LoadScene("S");
    world.Step(kShort);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                            "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenActivatedAndStartsOnce) {
    Calls calls;
    World world;
    Object* a = world.CreateObject("a");
    // Must come before AddComponent: on an active object the recorder would wake at once and the
    // first check would find calls.
    a->SetActive(false);
    a->AddComponent<Recorder>(calls);
    world.Step(kShort);
    EXPECT_TRUE(calls.empty());
    a->SetActive(true);
    world.Step(kShort);
    // Off and on again between two frames brings OnDisable and OnEnable, but no second Awake or
    // Start. The last frame therefore adds only Update and LateUpdate.
    a->SetActive(false);
    a->SetActive(true);
    world.Step(kShort);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                            "a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, DeactivatingParentDisablesChildren) {
    Calls calls;
    World world;
    Object* parent = world.CreateObject("p");
    Object* child = world.CreateObject("c", parent);
    child->AddComponent<Recorder>(calls);
    // Drops the Awake and OnEnable that AddComponent caused, so only what the parent's
    // deactivation does is left to compare.
    calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is separate from the state it gets from its parents. Only
    // ActiveInHierarchy takes the parent into account.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(calls, (Calls{"c.OnDisable"}));
}

TEST(Lifecycle, DisabledBehaviourSkipsUpdatesButKeepsItsObject) {
    Calls calls;
    World world;
    auto* r = world.CreateObject("a")->AddComponent<Recorder>(calls);
    world.Step(kShort);
    calls.clear();
    r->SetEnabled(false);
    // This frame must add nothing to the list. OnEnable then comes from SetEnabled(true) itself,
    // with no further Step.
    world.Step(kShort);
    r->SetEnabled(true);
    EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnEnable"}));
}

// Destroys the victim from inside Update, either queued or at once. The handle no longer resolves
// afterwards, so later updates do nothing. The queued branch also notes what can be seen between
// the call and the end of the frame, which the test could not observe from outside Step.
class DestroysOther : public Behaviour {
  public:
    Handle<Object> victim;
    bool immediate = false;
    bool handleDeadAfterQueue = false;
    std::string nameReadAfterQueue;
    void Update() override {
        if (Object* v = victim.Get()) {
            if (immediate) {
                GetWorld().DestroyImmediate(*v);
            } else {
                GetWorld().Destroy(*v);
                handleDeadAfterQueue = !victim.IsAlive() && victim.Get() == nullptr;
                nameReadAfterQueue = v->Name();  // the memory lives to the end of the frame
            }
        }
    }
};

TEST(Lifecycle, QueuedDestroyAppliesAtEndOfFrame) {
    Calls calls;
    World world;
    // Made before the victim so that its Update runs first. In the other order the victim's own
    // Update would already be in the list.
    auto* killer = world.CreateObject("killer")->AddComponent<DestroysOther>();
    Object* victim = world.CreateObject("v");
    victim->AddComponent<Recorder>(calls);
    killer->victim = victim->GetHandle();
    // A second handle held by the test, to show that the destroy reaches handles other than the
    // one it was made through.
    Handle<Object> handle = victim->GetHandle();
    world.Step(kShort);
    // Queued during the frame: dead at once (no Update or LateUpdate after the killer's
    // Update), torn down at the end of the frame.
    EXPECT_EQ(calls, (Calls{"v.Awake", "v.OnEnable", "v.Start", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_TRUE(killer->handleDeadAfterQueue);
    EXPECT_EQ(killer->nameReadAfterQueue, "v");
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(world.FindObject("v"), nullptr);
}

TEST(Lifecycle, ImmediateDestroyRunsCallbacksAtOnce) {
    Calls calls;
    World world;
    auto* killer = world.CreateObject("killer")->AddComponent<DestroysOther>();
    killer->immediate = true;
    Object* victim = world.CreateObject("v");
    victim->AddComponent<Recorder>(calls);
    killer->victim = victim->GetHandle();
    world.Step(kShort);
    // The killer updates first: the victim is gone before its own Update.
    EXPECT_EQ(calls, (Calls{"v.Awake", "v.OnEnable", "v.Start", "v.OnDisable", "v.OnDestroy"}));
}

TEST(Lifecycle, DestroyingParentDestroysChildren) {
    Calls calls;
    World world;
    Object* parent = world.CreateObject("p");
    world.CreateObject("c", parent)->AddComponent<Recorder>(calls);
    // Taken before the destroy, because afterwards there is no child left to ask for a handle.
    Handle<Object> child = parent->Children()[0]->GetHandle();
    world.Destroy(*parent);
    EXPECT_FALSE(child.IsAlive());
    EXPECT_EQ(calls.back(), "c.OnDestroy");
}

// Makes one object with a Recorder in its first Update. Without the guard the second Step would
// make another "late" and mix its calls into the list. The list pointer is set after AddComponent,
// so it has to be in place before the first Step.
class Spawner : public Behaviour {
  public:
    Calls* calls = nullptr;
    void Update() override {
        if (spawned_) return;
        spawned_ = true;
        GetWorld().CreateObject("late")->AddComponent<Recorder>(*calls);
    }

  private:
    bool spawned_ = false;
};

TEST(Lifecycle, ObjectSpawnedDuringUpdateStartsBeforeTheFrameIsDrawn) {
    Calls calls;
    World world;
    world.CreateObject("spawner")->AddComponent<Spawner>()->calls = &calls;
    world.Step(kShort);
    // It woke at once and starts at the end of that frame (a panel shown by an update is set
    // up before it is drawn), but updates only from the next frame on.
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable", "late.Start"}));
    world.Step(kShort);
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                            "late.LateUpdate"}));
}

class Throws : public Behaviour {
  public:
    void Update() override { throw std::runtime_error("boom"); }
};

// The throwing object is made first, so the good one is updated after the failure. Its entry in
// the list shows that the exception did not end the loop over the behaviours.
TEST(Lifecycle, FailingCallbackIsLoggedAndOthersStillRun) {
    Calls calls;
    World world;
    world.CreateObject("bad")->AddComponent<Throws>();
    world.CreateObject("good")->AddComponent<Recorder>(calls);
    log::ScopedLogCapture capture;
    world.Step(kShort);
    EXPECT_TRUE(capture.Contains("Update of Throws on 'bad' failed: boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "good.Update"), calls.end());
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        int expectedSteps;
    };
    for (Case c : {Case{0, 0}, Case{1, 50}, Case{2, 100}}) {
        Calls calls;
        World world;
        world.CreateObject("a")->AddComponent<Recorder>(calls);
        // Each frame adds scale / 60 seconds of scaled time. At scale 2, sixty frames give 2 s,
        // and 2 / 0.02 is 100 fixed steps. At scale 0 the scaled time stands still.
        world.Clock().SetTimeScale(c.scale);
        for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);  // one real second
        int steps = static_cast<int>(std::count(calls.begin(), calls.end(), "a.FixedUpdate"));
        // One step of tolerance, since sixty additions of 1/60 may end just short of or just past
        // the last step boundary.
        EXPECT_NEAR(steps, c.expectedSteps, 1) << "time scale " << c.scale;
    }
}

}  // namespace
}  // namespace engine
