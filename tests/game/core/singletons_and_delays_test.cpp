// Persistent singletons made from templates, and delayed actions in game and real time.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/delay_action.h"
#include "game/core/singleton_mono.h"

namespace game {
namespace {

class Manager : public SingletonMonoDontDestroy<Manager> {};
class Host : public engine::Behaviour {};
// A manager that registers itself when it wakes, as the sound and music players do.
class Player : public SingletonMonoDontDestroy<Player> {
  public:
    static constexpr WorldInstance<Player> instance{};
    void Awake() override { ClaimInstance(instance); }
};

TEST(PersistentSingleton, MissingTemplateGivesNullAndCreatesNothing) {
    engine::World world;
    engine::FactoryTemplates templates;
    world.SetTemplates(&templates);
    size_t before = world.Objects().size();
    EXPECT_EQ(Manager::Instance(world), nullptr);
    EXPECT_EQ(world.Objects().size(), before);
}

TEST(PersistentSingleton, MadeFromItsTemplateOnceAndSurvivesSceneChanges) {
    engine::World world;
    engine::FactoryTemplates templates;
    int built = 0;
    templates.Register("Managers/Manager", [&](engine::World& w, engine::Object* parent) {
        ++built;
        engine::Object* o = w.CreateObject("Manager", parent);
        o->AddComponent<Manager>();
        return o;
    });
    world.SetTemplates(&templates);
    world.RegisterScene("A", [](engine::World&) {});
    world.RegisterScene("B", [](engine::World&) {});
    world.LoadScene("A");
    Manager* m = Manager::Instance(world);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetObject().Name(), "(singleton) Manager");
    world.LoadScene("B");
    EXPECT_EQ(Manager::Instance(world), m);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(m->GetClassName(), "Manager");
    // Once destroyed (shutdown), the world never makes another.
    world.Destroy(m->GetObject());
    EXPECT_EQ(Manager::Instance(world), nullptr);
    EXPECT_EQ(built, 1);
}

// Every home scene brings its own copy of the player: the first one stays, the others remove
// themselves, and that removal is not the game shutting down.
TEST(PersistentSingleton, ACopyThatRemovesItselfLeavesTheFirstInCharge) {
    engine::World world;
    world.RegisterScene("Home",
                        [](engine::World& w) { w.CreateObject("Player")->AddComponent<Player>(); });
    world.LoadScene("Home");
    Player* first = Player::instance.Get();
    ASSERT_NE(first, nullptr);
    for (int visit = 0; visit < 3; ++visit) {
        world.LoadScene("Home");
        world.Step(1.0 / 60);
        EXPECT_EQ(Player::instance.Get(), first);
        EXPECT_EQ(world.FindObjectsOfType<Player>().size(), 1u);
        EXPECT_EQ(Player::Instance(world), first);  // not taken for a shutdown
    }
}

TEST(DelayAction, RealTimeWaitIgnoresPauseGameTimeFollowsScale) {
    struct Case {
        bool unscaled;
        float timeScale;
        double expectSeconds;  // real seconds until the action ran; < 0: never within 5 s
    };
    for (Case c :
         {Case{true, 0, 1.5}, Case{false, 2, 0.75}, Case{false, 1, 1.5}, Case{false, 0, -1}}) {
        engine::World world;
        Host* host = world.CreateObject("h")->AddComponent<Host>();
        world.Clock().SetTimeScale(c.timeScale);
        int runs = 0;
        double ranAt = -1;
        Extension::StartDelayAction(host, 1.5f, c.unscaled, [&] {
            ++runs;
            ranAt = world.Clock().RealtimeSinceStartup();
        });
        for (int i = 0; i < 300; ++i) world.Step(1.0 / 60.0);
        if (c.expectSeconds < 0) {
            EXPECT_EQ(runs, 0);
        } else {
            EXPECT_EQ(runs, 1);
            EXPECT_NEAR(ranAt, c.expectSeconds, 1.0 / 30.0)
                << "unscaled " << c.unscaled << " scale " << c.timeScale;
        }
    }
}

TEST(DelayAction, NeverRunsWhenItsHostIsDeactivated) {
    engine::World world;
    Host* host = world.CreateObject("h")->AddComponent<Host>();
    bool ran = false;
    Extension::StartDelayAction(host, 0.1f, false, [&] { ran = true; });
    host->GetObject().SetActive(false);
    host->GetObject().SetActive(true);
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60.0);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace game
