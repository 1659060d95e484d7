// The scene stamp: every change to a scene's shape moves it, reading the scene never does.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"

namespace engine {
namespace {

class Probe : public Behaviour {};

// A parent with a child that carries a behaviour, and another root object.
struct SmallScene {
    // The members are initialised in the order they are declared. The world has to come first
    // because the objects are made in it, and the parent before the child that is put under it.
    World world;
    Object* parent = world.CreateObject("parent");
    Object* child = world.CreateObject("child", parent);
    Object* other = world.CreateObject("other");
    Probe* probe = child->AddComponent<Probe>();
};

TEST(SceneStamp, EveryChangeOfShapeMovesIt) {
    struct Case {
        std::string what;
        std::function<void(SmallScene&)> change;
    };
    // One row for each kind of change. Each acts on something the scene already has or adds to it,
    // and the values differ from the current ones, since setting what is already there leaves the
    // stamp alone.
    const Case cases[] = {
        {"create", [](SmallScene& t) { t.world.CreateObject("new"); }},
        {"add a component", [](SmallScene& t) { t.other->AddComponent<Probe>(); }},
        {"deactivate", [](SmallScene& t) { t.parent->SetActive(false); }},
        {"re-parent", [](SmallScene& t) { t.child->SetParent(t.other); }},
        {"move",
         [](SmallScene& t) {
             t.child->GetTransform().SetLocalPosition(Vec2{1, 2});
         }},
        {"turn", [](SmallScene& t) { t.parent->GetTransform().SetLocalRotation(30); }},
        {"scale",
         [](SmallScene& t) {
             t.child->GetTransform().SetLocalScale({2, 2});
         }},
        {"disable a behaviour", [](SmallScene& t) { t.probe->SetEnabled(false); }},
        {"destroy", [](SmallScene& t) { t.world.Destroy(*t.child); }},
        {"destroy now", [](SmallScene& t) { t.world.DestroyImmediate(*t.parent); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each row, so no change builds on the state an earlier one left behind.
        SmallScene t;
        const uint64_t before = t.world.SceneStamp();
        c.change(t);
        EXPECT_GT(t.world.SceneStamp(), before);
    }
}

TEST(SceneStamp, DestroyQueuedInAFrameMovesItAtOnce) {
    SmallScene t;
    struct Destroyer : Behaviour {
        Object* victim = nullptr;
        uint64_t before = 0, after = 0;
        // Reads the stamp on both sides of the call within one Update. A stamp that moved only
        // when the object is torn down at the end of the frame would give equal numbers and fail.
        void Update() override {
            before = GetWorld().SceneStamp();
            GetWorld().Destroy(*victim);
            after = GetWorld().SceneStamp();
        }
    };
    auto* d = t.other->AddComponent<Destroyer>();
    d->victim = t.child;
    t.world.Step(0.01);
    EXPECT_GT(d->after, d->before);
}

TEST(SceneStamp, ReadingAndSettingWhatItAlreadyIsLeaveItAlone) {
    SmallScene t;
    t.world.Step(0.01);  // wakes the probe
    const uint64_t before = t.world.SceneStamp();
    (void)t.world.Objects();
    (void)t.world.FindObject("child");
    (void)t.child->GetComponent<Probe>();
    (void)t.child->GetTransform().Position();
    (void)t.child->GetTransform().Version();
    // These three setters are given what already holds: the parent is active, the probe is enabled
    // and the child is already under that parent.
    t.parent->SetActive(true);
    t.probe->SetEnabled(true);
    t.child->SetParent(t.parent);
    EXPECT_EQ(t.world.SceneStamp(), before);
    // Stamps handed out are never handed out again.
    const uint64_t next = t.world.MarkSceneChanged();
    // MarkSceneChanged returns the new stamp, which is also the one SceneStamp reports from then
    // on.
    EXPECT_GT(next, before);
    EXPECT_EQ(t.world.SceneStamp(), next);
}

TEST(SceneStamp, EachWorldHasItsOwn) {
    SmallScene a, b;
    const uint64_t stampOfB = b.world.SceneStamp();
    // A move, a new object and a disabled behaviour, all in a. If both worlds read their stamp
    // from one shared counter, b's would move too.
    a.child->GetTransform().SetLocalPosition(Vec2{3, 0});
    a.world.CreateObject("new");
    a.probe->SetEnabled(false);
    EXPECT_EQ(b.world.SceneStamp(), stampOfB) << "a change in one world moved the other's";
}

}  // namespace
}  // namespace engine
