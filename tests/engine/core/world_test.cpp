// Handles, lookups, scene loading and persistence.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// A component with one value to recognise it by. Value() gives the tests a member to call through
// a handle's arrow operator.
class Marker : public Behaviour {
  public:
    int value = 0;
    int Value() const { return value; }
};

TEST(Handles, KnowWhenTheirTargetIsGone) {
    World world;
    Object* o = world.CreateObject("o");
    Marker* m = o->AddComponent<Marker>();
    Handle<Object> ho = o->GetHandle();
    Handle<Marker> hm = HandleOf(m);
    Handle<Behaviour> hb = hm;  // upcast keeps the same target
    EXPECT_TRUE(hm.IsAlive());
    EXPECT_EQ(hb.Get(), m);
    world.Destroy(*o);
    EXPECT_FALSE(ho.IsAlive());
    EXPECT_EQ(hm.Get(), nullptr);
    // A dead handle can be asked in two ways: Get() returns null, while the arrow and star
    // operators throw DeadHandleError. Code that expects its target may be gone has to use Get()
    // or IsAlive().
    EXPECT_THROW((void)hm->Value(), DeadHandleError);
    EXPECT_THROW((void)*ho, DeadHandleError);
}

TEST(Handles, DeadAsSoonAsDestroyQueuedInsideAFrame) {
    World world;
    struct Killer : Behaviour {
        Handle<Object> target;
        // Starts as true, so the test also fails if Update never runs.
        bool aliveAfter = true;
        void Update() override {
            GetWorld().Destroy(*target);
            // IsAlive() has to be asked first. Once it is false the second half is skipped, and
            // the arrow operator does not get to throw on the dead handle.
            aliveAfter = target.IsAlive() && !target->IsDestroyed();
        }
    };
    Object* victim = world.CreateObject("v");
    auto* k = world.CreateObject("k")->AddComponent<Killer>();
    k->target = victim->GetHandle();
    world.Step(0.01);
    EXPECT_FALSE(k->aliveAfter) << "a queued destroy is visible at once through IsDestroyed";
}

// The object, its descendants and their components all die when the destroy is queued, and
// stay readable through raw pointers until the frame ends.
TEST(Handles, AQueuedDestroyKillsEveryHandleOfTheSubtreeAtOnce) {
    World world;
    Object* victim = world.CreateObject("victim");
    Object* child = world.CreateObject("child", victim);
    Marker* marker = child->AddComponent<Marker>();
    marker->value = 4;
    struct Killer : Behaviour {
        Handle<Object> victim, child;
        Handle<Marker> marker;
        Marker* raw = nullptr;
        // Names of the handles that still resolve after the destroy. Comparing the list with an
        // empty one shows in a failure which of them survived.
        std::vector<std::string> alive;
        int rawValue = 0;
        bool found = true;
        void Update() override {
            GetWorld().Destroy(*victim);
            if (victim.Get()) alive.push_back("victim");
            if (child.Get()) alive.push_back("child");
            if (marker.Get()) alive.push_back("marker");
            if (!marker.Get() && marker.IsAlive()) alive.push_back("marker IsAlive");
            // The lookups have to pass over the dying objects too, although those are torn down
            // only at the end of the frame.
            found = GetWorld().FindObject("child") || GetWorld().FindObjectOfType<Marker>();
            // Reads through the raw pointer, since the handles no longer give access. This works
            // only until the frame ends.
            rawValue = raw->value;
        }
    };
    auto* k = world.CreateObject("k")->AddComponent<Killer>();
    k->victim = victim->GetHandle();
    k->child = child->GetHandle();
    k->marker = HandleOf(marker);
    k->raw = marker;
    world.Step(0.01);
    EXPECT_EQ(k->alive, std::vector<std::string>{});
    EXPECT_FALSE(k->found);
    EXPECT_EQ(k->rawValue, 4);
}

// What is put under an object whose destroy is queued goes with it: a child made there, one
// moved there, a component added to it.
TEST(Handles, WhatIsGivenToADestroyedObjectDiesWithIt) {
    World world;
    struct Killer : Behaviour {
        // Raw pointers on purpose: the victim is used again after its destroy is queued, when a
        // handle to it would no longer resolve.
        Object* victim = nullptr;
        Object* bystander = nullptr;
        std::vector<std::string> alive;
        void Update() override {
            GetWorld().Destroy(*victim);
            // The handle is tested as a bool, which is true only while its target is alive. The
            // object itself is still returned, but it is already dead on arrival.
            if (GetWorld().CreateObject("made", victim)->GetHandle()) alive.push_back("made");
            bystander->SetParent(victim);
            if (bystander->GetHandle()) alive.push_back("moved");
            if (HandleOf(victim->AddComponent<Marker>())) alive.push_back("added");
        }
    };
    auto* k = world.CreateObject("k")->AddComponent<Killer>();
    k->victim = world.CreateObject("victim");
    k->bystander = world.CreateObject("bystander");
    world.Step(0.01);
    EXPECT_EQ(k->alive, std::vector<std::string>{});
    // After the frame the victim, the child made under it and the bystander moved there are all
    // gone, which leaves one of the four objects.
    EXPECT_EQ(world.Objects().size(), 1u) << "only the killer is left";
}

TEST(Lookups, ByNameTagTypeAndPath) {
    World world;
    Object* root = world.CreateObject("Root");
    Object* child = world.CreateObject("Child", root);
    Object* leaf = world.CreateObject("Leaf", child);
    leaf->SetTag("Hero");
    leaf->AddComponent<Marker>()->value = 7;
    EXPECT_EQ(world.FindObject("Leaf"), leaf);
    EXPECT_EQ(world.FindWithTag("Hero"), leaf);
    // The path starts below the object it is asked on, so "Root" is not part of it.
    EXPECT_EQ(root->FindDescendant("Child/Leaf"), leaf);
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->value, 7);
    // The search begins at the object itself: the only Marker is on the leaf, not on one of its
    // parents.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>()->value, 7);
    EXPECT_EQ(world.FindObjectOfType<Marker>()->value, 7);
    // The leaf's own flag stays on, yet it is inactive through its parent. The lookups then skip
    // it unless FindObjectOfType is given true.
    child->SetActive(false);
    EXPECT_EQ(world.FindObject("Leaf"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Marker>(true), nullptr);
}

TEST(Transforms, WorldAndLocalThroughRotatedParent) {
    World world;
    Object* parent = world.CreateObject("p");
    parent->GetTransform().SetLocalPosition(Vec3{10, 0, 0});
    parent->GetTransform().SetLocalRotation(90);
    Object* child = world.CreateObject("c", parent);
    child->GetTransform().SetLocalPosition(Vec3{1, 0, 0});
    // The local (1, 0) turned by 90 degrees is (0, 1), and adding the parent's (10, 0) gives (10,
    // 1).
    Vec3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    // The way back: (10, 2) less the parent's (10, 0) is (0, 2), which turned by -90 degrees is
    // the local (2, 0).
    child->GetTransform().SetPosition(Vec2{10, 2});
    EXPECT_NEAR(child->GetTransform().LocalPosition().x, 2, 1e-5);
    EXPECT_NEAR(child->GetTransform().LocalPosition().y, 0, 1e-5);
    // Re-parenting keeps the world position.
    child->SetParent(nullptr);
    EXPECT_NEAR(child->GetTransform().Position().y, 2, 1e-5);
    // Rotation past 360 is kept; the quaternion view agrees modulo a turn.
    child->GetTransform().SetLocalRotation(450);
    EXPECT_FLOAT_EQ(child->GetTransform().LocalRotation(), 450);
    Quat q = child->GetTransform().LocalRotationQuat();
    // The z part is the sine of half the angle. For 450 degrees that is sin(225), about -0.707,
    // while 90 degrees would give +0.707. Both stand for the same rotation, so the sign shows that
    // the angle was not reduced first.
    EXPECT_NEAR(q.z, std::sin(225 * kDegToRad), 1e-5);
}

TEST(Transforms, VersionChangesWhenAnAncestorMoves) {
    World world;
    Object* parent = world.CreateObject("p");
    Object* child = world.CreateObject("c", parent);
    uint64_t before = child->GetTransform().Version();
    parent->GetTransform().SetLocalPosition(Vec2{1, 1});
    // Nothing was set on the child itself. Its version has to reflect the parent's change, because
    // its world position depends on it.
    EXPECT_NE(child->GetTransform().Version(), before);
}

// Two scenes of one object each, with counters of how often each was built. The fixture is made
// anew for each test, so the counters start at zero.
struct SceneFixture : ::testing::Test {
    World world;
    int builtA = 0, builtB = 0;
    void SetUp() override {
        world.RegisterScene("A", [this](World& w) {
            ++builtA;
            w.CreateObject("inA");
        });
        world.RegisterScene("B", [this](World& w) {
            ++builtB;
            w.CreateObject("inB");
        });
    }
};

TEST_F(SceneFixture, LoadReplacesEverythingButPersistentObjects) {
    world.LoadScene("A");
    Object* keeper = world.CreateObject("keeper");
    world.MarkPersistent(*keeper);
    // Taken while scene A is still loaded. A raw pointer could not be asked after the load whether
    // its object is gone.
    Handle<Object> inA = world.FindObject("inA")->GetHandle();
    world.LoadScene("B");
    EXPECT_FALSE(inA.IsAlive());
    EXPECT_NE(world.FindObject("keeper"), nullptr);
    EXPECT_NE(world.FindObject("inB"), nullptr);
    EXPECT_EQ(world.SceneName(), "B");
}

TEST_F(SceneFixture, LoadRequestedInAFrameWaitsForTheEndOfIt) {
    world.LoadScene("A");
    bool ranAfterRequest = false;
    struct Requester : Behaviour {
        bool* ranAfterRequest = nullptr;
        void Update() override {
            // Inside an Update this only records the request. The next line still finds the object
            // of the old scene, and the builder of B runs once, after the frame's updates.
            GetWorld().LoadScene("B");
            *ranAfterRequest = GetWorld().FindObject("inA") != nullptr;
        }
    };
    // The requester sits on an object that the load destroys, so its result is written to a
    // variable of the test, which can still be read after Step.
    world.FindObject("inA")->AddComponent<Requester>()->ranAfterRequest = &ranAfterRequest;
    world.Step(0.01);
    EXPECT_TRUE(ranAfterRequest);
    EXPECT_EQ(world.SceneName(), "B");
    EXPECT_EQ(builtB, 1);
}

TEST_F(SceneFixture, UnknownSceneIsLoggedAndIgnored) {
    world.LoadScene("A");
    log::ScopedLogCapture capture;
    // An unknown name returns false and leaves the current scene loaded, so the caller can carry
    // on where it was.
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_TRUE(capture.Contains("no scene named 'Nowhere'"));
    EXPECT_EQ(world.SceneName(), "A");
}

}  // namespace
}  // namespace engine
