// The event bus: order, failing listeners, registrations during a post, one dispatcher per
// scene.

#include "game/core/event_dispatcher.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/bus_observer.h"

namespace game {
namespace {

// Has no behaviour of its own. It only gives the tests a component that can own a listener or send
// an event.
class Listening : public engine::Behaviour {};

// The world is declared first because the two components are created from it, and members are
// initialised in the order of their declaration.
struct BusFixture : ::testing::Test {
    engine::World world;
    Listening* a = world.CreateObject("a")->AddComponent<Listening>();
    Listening* b = world.CreateObject("b")->AddComponent<Listening>();
    EventDispatcher* bus() { return EventDispatcher::Instance(world); }
};

TEST_F(BusFixture, ListenersRunInRegistrationOrderAndTwiceWhenRegisteredTwice) {
    std::vector<std::string> calls;
    // Kept in a variable so that the very same callback can be registered twice. Equal entries are
    // not merged, and the second keeps its own place after b.
    auto onWin = [&] { calls.push_back("a"); };
    EventDispatcherExtension::RegisterListener(a, EventID::Win, onWin);
    EventDispatcherExtension::RegisterListener(b, EventID::Win, [&] { calls.push_back("b"); });
    EventDispatcherExtension::RegisterListener(a, EventID::Win, onWin);
    EventDispatcherExtension::PostEvent(a, EventID::Win);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

// What a tool or a script waits for: every post, heard or not, seen before its listeners run.
TEST_F(BusFixture, AnObserverSeesEveryPostBeforeTheListenersEvenWithNoneListening) {
    // Notes the number of each event and whether an int came with it. The listener writes to the
    // same list, so the list also shows which of them ran first.
    struct Watch : BusObserver {
        void Posted(EventID id, const EventParam& p) override {
            seen.push_back(std::to_string(static_cast<int>(id)) +
                           (std::holds_alternative<int>(p) ? ":int" : ":none"));
        }
        std::vector<std::string> seen;
    } watch;
    world.GetServices().Set<BusObserver>(&watch);
    EventDispatcherExtension::RegisterListener(a, EventID::Win,
                                               [&] { watch.seen.push_back("listener"); });
    EventDispatcherExtension::PostEvent(a, EventID::Win);
    EventDispatcherExtension::PostEvent(a, EventID::UpgradeHero, 3);  // nobody listens
    // The observer is a local object that the world knows by pointer, so it is taken out before it
    // goes out of scope. The last post then reaches the listener alone.
    world.GetServices().Remove<BusObserver>(&watch);
    EventDispatcherExtension::PostEvent(a, EventID::Win);
    // The first post gives 2:none and then the listener, the second only 29:int as nobody listens,
    // and the third only the listener.
    EXPECT_EQ(watch.seen, (std::vector<std::string>{"2:none", "listener", "29:int", "listener"}));
}

TEST_F(BusFixture, PayloadAndSenderReachTheListener) {
    float damage = 0;
    engine::Component* seen = nullptr;
    EventDispatcherExtension::RegisterListener(a, EventID::DameToHero,
                                               [&](engine::Component* sender, const EventParam& p) {
                                                   // std::get throws when the payload holds another
                                                   // type, so this also checks that 12.5f arrives as a
                                                   // float.
                                                   damage = std::get<float>(p);
                                                   seen = sender;
                                               });
    EventDispatcherExtension::PostEvent(b, EventID::DameToHero, 12.5f);
    EXPECT_FLOAT_EQ(damage, 12.5f);
    // The sender is the component that posted, not the one that registered the listener.
    EXPECT_EQ(seen, b);
}

// The exception must not leave the post. The listener that threw is dropped, so two posts call it
// once and write one log line, while the listener behind it runs both times.
TEST_F(BusFixture, FailingListenerIsLoggedOnceDroppedAndTheNextStillRuns) {
    int failing = 0, after = 0;
    EventDispatcherExtension::RegisterListener(a, EventID::Lose, [&] {
        ++failing;
        throw std::runtime_error("broken handler");
    });
    EventDispatcherExtension::RegisterListener(b, EventID::Lose, [&] { ++after; });
    engine::log::ScopedLogCapture capture;
    EventDispatcherExtension::PostEvent(a, EventID::Lose);
    EventDispatcherExtension::PostEvent(a, EventID::Lose);
    EXPECT_EQ(failing, 1);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(capture.Count("Remove listener at Lose that cause the exception, message: "
                            "broken handler"),
              1);
}

TEST_F(BusFixture, ListenerCountDropsWhenTheLastListenerFails) {
    EventDispatcherExtension::RegisterListener(a, EventID::Fail,
                                               [] { throw std::runtime_error("x"); });
    EventDispatcherExtension::RegisterListener(a, EventID::Win, [] {});
    // The count covers all events together: one listener for Fail and one for Win.
    EXPECT_EQ(bus()->ListenerCount(), 2);
    engine::log::ScopedLogCapture quiet;
    EventDispatcherExtension::PostEvent(a, EventID::Fail);
    EXPECT_EQ(bus()->ListenerCount(), 1);
}

// The owner is gone before the first post, so the callback itself never runs. The first post finds
// the dead entry, logs it and drops it, and the second finds nothing left to log.
TEST_F(BusFixture, ListenerOfADestroyedObjectFailsOnceAndIsDropped) {
    int calls = 0;
    EventDispatcherExtension::RegisterListener(a, EventID::OpenHero, [&] { ++calls; });
    world.Destroy(a->GetObject());
    engine::log::ScopedLogCapture capture;
    EventDispatcherExtension::PostEvent(b, EventID::OpenHero);
    EventDispatcherExtension::PostEvent(b, EventID::OpenHero);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(capture.Count("Remove listener at OpenHero"), 1);
    EXPECT_EQ(bus()->ListenerCount(), 0);
}

// A destroy queued inside a frame drops the listeners of the object and of its children in
// that same frame: a post later in the frame does not reach them.
TEST_F(BusFixture, ListenersOfAnObjectWhoseDestroyIsQueuedAreDroppedAtOnce) {
    // Destroys and posts within the same Update, so the post happens while the destroy is still
    // queued for later in the frame.
    struct Killer : engine::Behaviour {
        engine::Object* victim = nullptr;
        void Update() override {
            GetWorld().Destroy(*victim);
            EventDispatcherExtension::PostEvent(this, EventID::Fail);
        }
    };
    // A child of a, which shows that the listeners below the destroyed object are dropped as well.
    Listening* child = world.CreateObject("child", &a->GetObject())->AddComponent<Listening>();
    std::vector<std::string> calls;
    EventDispatcherExtension::RegisterListener(a, EventID::Fail, [&] { calls.push_back("a"); });
    EventDispatcherExtension::RegisterListener(child, EventID::Fail,
                                               [&] { calls.push_back("child"); });
    EventDispatcherExtension::RegisterListener(b, EventID::Fail, [&] { calls.push_back("b"); });
    // The victim can be set after the component is added, since Update first runs in the Step
    // below.
    world.CreateObject("killer")->AddComponent<Killer>()->victim = &a->GetObject();
    engine::log::ScopedLogCapture capture;
    world.Step(0.01);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    // One line for the parent's listener and one for the child's.
    EXPECT_EQ(capture.Count("Remove listener at Fail"), 2);
}

TEST_F(BusFixture, ListenerRegisteredDuringAPostFirstRunsAtTheNextPost) {
    int late = 0;
    bool registered = false;
    EventDispatcherExtension::RegisterListener(a, EventID::Win, [&] {
        // Without this guard the second post would register yet another listener.
        if (registered) return;
        registered = true;
        EventDispatcherExtension::RegisterListener(b, EventID::Win, [&] { ++late; });
    });
    EventDispatcherExtension::PostEvent(a, EventID::Win);
    // The listener added during the first post is not called by that same post, so a listener that
    // registers others cannot lengthen the round it runs in.
    EXPECT_EQ(late, 0);
    EventDispatcherExtension::PostEvent(a, EventID::Win);
    EXPECT_EQ(late, 1);
}

TEST_F(BusFixture, RemoveTakesTheFirstEqualListenerOnly) {
    int n = 0;
    // Held in a variable because registration and removal must be given the same callable. Each
    // removal takes out one entry: two registrations and one removal leave one call, and a second
    // removal empties the list.
    auto f = [&] { ++n; };
    EventDispatcherExtension::RegisterListener(a, EventID::Win, f);
    EventDispatcherExtension::RegisterListener(a, EventID::Win, f);
    EventDispatcherExtension::RemoveEvent(a, EventID::Win, f);
    EventDispatcherExtension::PostEvent(a, EventID::Win);
    EXPECT_EQ(n, 1);
    EventDispatcherExtension::RemoveEvent(a, EventID::Win, f);
    EXPECT_EQ(bus()->ListenerCount(), 0);
    EventDispatcherExtension::RemoveEvent(a, EventID::Lose, f);  // no entry: nothing happens
}

TEST_F(BusFixture, NestedPostsAndClearingDuringAPostAreSafe) {
    int inner = 0, second = 0;
    EventDispatcherExtension::RegisterListener(a, EventID::Lose, [&] { ++inner; });
    EventDispatcherExtension::RegisterListener(a, EventID::Win, [&] {
        EventDispatcherExtension::PostEvent(a, EventID::Lose);
        // Clears the list while it is being gone through. The nested post has already run its
        // listener, but b, next in line for Win, is no longer called.
        bus()->ClearAllListener();
    });
    EventDispatcherExtension::RegisterListener(b, EventID::Win, [&] { ++second; });
    EventDispatcherExtension::PostEvent(a, EventID::Win);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(bus()->ListenerCount(), 0);
}

// The dispatcher is an object of the scene that first uses it and goes with that scene, so
// listeners of scene One are not reached by a post in scene Two.
TEST(BusScenes, EachSceneHasItsOwnDispatcher) {
    engine::World world;
    int calls = 0;
    world.RegisterScene("One", [&](engine::World& w) {
        auto* l = w.CreateObject("l")->AddComponent<Listening>();
        EventDispatcherExtension::RegisterListener(l, EventID::Win, [&] { ++calls; });
    });
    world.RegisterScene("Two",
                        [](engine::World& w) { w.CreateObject("m")->AddComponent<Listening>(); });
    world.LoadScene("One");
    EXPECT_NE(world.FindObject("EventDispatcher"), nullptr);
    world.LoadScene("Two");
    // Checked before the post, because using the bus in this scene makes a new dispatcher.
    EXPECT_EQ(world.FindObject("EventDispatcher"), nullptr);
    auto* m = world.FindObject("m")->GetComponent<Listening>();
    EventDispatcherExtension::PostEvent(m, EventID::Win);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(EventDispatcher::Instance(world)->ListenerCount(), 0);
}

// No frame is stepped between creating the second dispatcher and looking for it, so it must be
// gone as soon as it has been added. The first one stays the instance.
TEST(BusScenes, ASecondDispatcherInTheSceneDestroysItself) {
    engine::World world;
    auto* first = world.CreateObject("d1")->AddComponent<EventDispatcher>();
    world.CreateObject("d2")->AddComponent<EventDispatcher>();
    EXPECT_EQ(world.FindObject("d2"), nullptr);
    EXPECT_EQ(EventDispatcher::Instance(world), first);
}

TEST(EventNames, PrintAsTheirEnumerator) {
    EXPECT_EQ(EventName(EventID::ShowPanelUnlockSkill), "ShowPanelUnlockSkill");
    EXPECT_EQ(EventName(EventID::None), "None");
    // Pins the numeric value, so an enumerator inserted before this one is noticed. The observer
    // test above relies on such numbers as well.
    EXPECT_EQ(static_cast<int>(EventID::ShowNotiPuzzle), 39);
}

}  // namespace
}  // namespace game
