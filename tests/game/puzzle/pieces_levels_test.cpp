// The fixture levels of the pieces played through: pins releasing the hero to his goal,
// crossing pins, the spike trap, the fire trap, the lift, and lava meeting water.

#include "engine/liquid_bodies/liquid_emitter.h"
#include "game/puzzle/enemy.h"
#include "game/puzzle/fire_trap.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/latch.h"
#include "game/puzzle/liquid_lava_rock_mng.h"
#include "game/puzzle/spike_trap.h"
#include "pieces_fixture.h"

namespace game::testing {
namespace {

// Each test spawns a fixture level, taps its pins as a player would, and steps the world until an
// expected state appears or a time limit runs out. Objects are looked up by name in the running
// world, so the strings used here have to match the names inside the fixture templates. Progress
// is read from three places: the components' public state, object positions and the bus log
// inherited from PiecesTest. The component registry is published for the whole life of each test,
// before a level is spawned.
class PiecesLevelTest : public PiecesTest {
  protected:
    PiecesLevelTest() { world.GetServices().Set<engine::ComponentRegistry>(&registry); }
    // Runs before the base classes are torn down, so the services drop the registry pointer while
    // the world still exists.
    ~PiecesLevelTest() override { world.GetServices().Set<engine::ComponentRegistry>(nullptr); }

    engine::Object* Level(const std::string& name) {
        // Spawn has already recorded a failure when this is null; callers still assert on the
        // result so that they stop before using the level.
        engine::Object* level = Spawn("Fixtures/" + name);
        Frames(1);
        return level;
    }
    // Null when no object has the name or when T is neither on it nor below it, so the component
    // may sit on a child of the named object.
    template <typename T>
    T* Get(std::string_view name) {
        engine::Object* o = Find(name);
        return o ? o->GetComponentInChildren<T>(true) : nullptr;
    }
    HeroControl* Hero() { return Get<HeroControl>("Hero"); }
};

TEST_F(PiecesLevelTest, PulledPinReleasesTheHeroWhoWalksToTheCoinPileAndWins) {
    ASSERT_NE(Level("pins"), nullptr);
    Seconds(1);
    EXPECT_EQ(Hero()->heroState, HeroState::Run);
    // The state alone does not tell whether he walks: while the pin holds him he is in Run with
    // move still false.
    EXPECT_FALSE(Hero()->move);
    Tap(Find("Pin"));
    // Each limit is an upper bound that starts when the previous condition was met, so the three
    // waits also fix the order: release, Win state, Win event.
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::OpenHero) == 1; }, 1));
    ASSERT_TRUE(RunUntil([&] { return Hero()->heroState == HeroState::Win; }, 6));
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Win) == 1; }, 2));
}

TEST_F(PiecesLevelTest, CrossedPinWaitsForTheOtherAndTheControlPinOpensOnlyWhileHeld) {
    ASSERT_NE(Level("crossing"), nullptr);
    Frames(2);
    Latch* a = Get<Latch>("A");
    Tap(Find("A"));
    // The first tap on A only makes the collision sound; A stays in the level and is tapped again
    // once B is gone.
    EXPECT_EQ(SoundCount(SoundId::CollGhim), 1);
    Latch* b = Get<Latch>("B");
    EXPECT_TRUE(b->ready) << "its check area lies clear of A";
    Tap(Find("B"));
    Seconds(0.6);
    ASSERT_FALSE(Find("B"));
    Frames(2);
    EXPECT_TRUE(a->ready);
    Tap(Find("A"));
    Seconds(0.6);
    EXPECT_FALSE(Find("Lock"));
    // Either outcome ends the wait: the coins are gone, or the box has dropped below -1.3. The box
    // is looked up only while the coins still exist.
    ASSERT_TRUE(RunUntil(
        [&] { return !Find("Coins") || Find("Box")->GetTransform().Position().y < -1.3f; }, 3))
        << "the box fell";

    Latch* gate = Get<Latch>("Gate");
    Press(Find("Button"));
    Seconds(0.6);
    // The gate is measured from its own start: 4 units up while the button is held, and back at
    // start after the release.
    EXPECT_NEAR(gate->GetTransform().LocalPosition().y, gate->start.y + 4, 1e-3);
    Release();
    Seconds(0.6);
    EXPECT_NEAR(gate->GetTransform().LocalPosition().y, gate->start.y, 1e-3);
}

TEST_F(PiecesLevelTest, RockOnThePlateFiresTheSpikeWhichTheLowerPinHoldsUntilPulled) {
    ASSERT_NE(Level("spike"), nullptr);
    PileControl* spike = Get<PileControl>("Trap");
    // Taken before the rock is released, so that moving 0.1 past it proves the spike has fired.
    float startX = spike->GetTransform().Position().x;
    Tap(Find("RockPin"));
    ASSERT_TRUE(RunUntil([&] { return spike->GetTransform().Position().x > startX + 0.1f; }, 3));
    Seconds(1);
    float held = spike->GetTransform().Position().x;
    // The full stroke ends at x 2.2, so a spike still below 0.6 after another second is being
    // held, not just slow.
    EXPECT_LT(held, 0.6f) << "stopped short of the pin";
    Tap(Find("HoldPin"));
    Seconds(1.5);
    EXPECT_NEAR(spike->GetTransform().Position().x, 2.2f, 1e-3);
}

TEST_F(PiecesLevelTest, UncoveredFireTrapBurnsTheEnemyAndSpoilsTheGoalSoTheHeroFails) {
    ASSERT_NE(Level("fire"), nullptr);
    FireTrap* trap = Get<FireTrap>("Trap");
    Seconds(2);
    EXPECT_FALSE(trap->isReady);
    Tap(Find("Cover"));
    Enemy* enemy = Get<Enemy>("Enemy");
    // The chain is checked link by link: the enemy dies, Fail is posted, the hero enters Lose, and
    // then Lose is posted.
    ASSERT_TRUE(RunUntil([&] { return enemy->isdie; }, 3));
    EXPECT_EQ(enemy->CurrentAnimation(), "die_fire");
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Fail) > 0; }, 3));
    ASSERT_TRUE(RunUntil([&] { return Hero()->heroState == HeroState::Lose; }, 1));
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Lose) > 0; }, 2.5));
}

TEST_F(PiecesLevelTest, LiftCarriesTheBoxThatFellOnIt) {
    ASSERT_NE(Level("platform"), nullptr);
    engine::Object* lift = Find("Lift");
    engine::Object* box = Find("Box");
    ASSERT_TRUE(RunUntil([&] { return box->Parent() == lift; }, 2));
    // World height is needed here, because the box is now a child of the lift and its local
    // position would not show the lift's movement.
    float y = box->GetTransform().Position().y;
    Seconds(1);
    EXPECT_GT(box->GetTransform().Position().y, y + 0.3f);
}

TEST_F(PiecesLevelTest, PulledDividerLetsLavaMeetWaterAndTheStoneReplacesBoth) {
    ASSERT_NE(Level("lava_water"), nullptr);
    auto* lava = Get<engine::LiquidEmitter>("Lava");
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(lava->AliveCount(), 150);
    Seconds(1);
    LavaRockMng* mng = Get<LavaRockMng>("LavaRockMng");
    EXPECT_FALSE(mng->StoneShown()) << "the pin keeps them apart";
    Tap(Find("Divider"));
    ASSERT_TRUE(RunUntil([&] { return mng->StoneShown(); }, 4));
    // The stone appears before both liquids are gone, so their removal is checked a little later.
    Seconds(0.4);
    EXPECT_FALSE(Find("Lava"));
    EXPECT_FALSE(Find("Water"));
    int shown = 0;
    // Each active stone adds 1, so the sum shows that exactly one of the manager's stones was
    // chosen.
    for (auto& stone : mng->LavaRock) shown += stone->ActiveInHierarchy();
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace game::testing
