// Fire traps (cycle, covered nozzle, victims, spoiled goals) and carrying platforms.

#include "engine/sprite/sprite_renderer.h"
#include "game/core/key_tag.h"
#include "game/puzzle/coin_goal.h"
#include "game/puzzle/enemy.h"
#include "game/puzzle/fire_trap.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/platform_move_up_down.h"
#include "game/puzzle/rock.h"
#include "pieces_fixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// The trap stands at (0, 3) blowing right: its jet covers x 0.45 .. 2.05 at size 1, its nozzle
// area x 0.48 .. 0.76.
class FireTrapTest : public PiecesTest {
  protected:
    // The settings are written before the test steps a frame, so the trap's first cycle and the
    // size of its box already use them.
    FireTrap* Trap(float timePlay = 1, float timeDelay = 2, float size = 1) {
        engine::Object* o = Spawn("Pieces/FireTrap", {0, 3});
        FireTrap* trap = o ? o->GetComponent<FireTrap>() : nullptr;
        if (trap) {
            trap->timePlay = timePlay;
            trap->timeDelay = timeDelay;
            trap->size = size;
        }
        return trap;
    }
    // Real seconds at which the jet switches on and off over `seconds`.
    std::vector<double> Switches(FireTrap* trap, double seconds) {
        // Samples the jet once a frame, so each time is exact to one frame. The state at the call
        // is not recorded: for a trap already burning the first entry is the switch off, the
        // second the switch on.
        std::vector<double> out;
        bool burning = trap->Burning();
        double end = Now() + seconds;
        while (Now() < end) {
            Frames(1);
            if (trap->Burning() != burning) {
                burning = !burning;
                out.push_back(Now());
            }
        }
        return out;
    }
};

TEST_F(FireTrapTest, FreeTrapBurnsForTimePlayEveryTimeDelayAndDoubleSpeedHalvesBoth) {
    FireTrap* trap = Trap(1, 2);
    ASSERT_NE(trap, nullptr);
    Frames(1);
    EXPECT_TRUE(trap->isReady);
    EXPECT_TRUE(trap->Burning());
    EXPECT_EQ(SoundCount(SoundId::FireTrap), 1);
    auto times = Switches(trap, 3.5);  // off at 1, on at 3
    ASSERT_EQ(times.size(), 2u);
    // The gap from off to on is the whole `timeDelay`. The pause therefore starts when the burn
    // ends, and a full cycle lasts 1 + 2 = 3 s.
    EXPECT_NEAR(times[1] - times[0], 2, 0.05);

    world.Clock().SetTimeScale(2);
    // The speed changes in the middle of a burn, so the first switch comes at no fixed time and
    // only the gaps after it are measured: silent for 2 / 2 = 1 s, then burning for 1 / 2 = 0.5 s.
    times = Switches(trap, 2.6);  // off, on, off, on at half the real times
    ASSERT_GE(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 1.0, 0.05);
    EXPECT_NEAR(times[2] - times[1], 0.5, 0.05);
}

TEST_F(FireTrapTest, SizeStretchesTheDeadlyBox) {
    FireTrap* trap = Trap(1, 2, 2);
    Frames(1);
    auto* box = trap->thisBoxTrap.Get();
    // At size 1 the box is 1.6 wide with its centre at 1.25. Size 2 doubles the width to 3.2 and
    // moves the centre back by 0.3 of the added 1.6, to 0.77, so the far end reaches 0.77 + 1.6 =
    // 2.37.
    EXPECT_FLOAT_EQ(box->Size().x, 3.2f);
    EXPECT_FLOAT_EQ(box->Offset().x, 1.25f - 1.6f * 0.3f);
}

TEST_F(FireTrapTest, NozzleCoveredByAPinStaysSilentUntilThePinIsPulledThenFiresAtTheNextCycle) {
    // The pin starts above the nozzle, spanning y 3.4 to 3.8, so that the trap starts free and
    // fires once. A pin already in the area at the start would be the different case tested
    // further down.
    engine::Object* pin = Box("Pin", {0.62f, 3.6f}, {0.3f, 0.4f});
    pin->SetTag(std::string(KeyTag::Latch));
    FireTrap* trap = Trap(1, 2);
    Frames(1);
    pin->GetTransform().SetLocalPosition(engine::Vec3{0.62f, 3, 0});  // slid over the nozzle
    Seconds(3);
    EXPECT_FALSE(trap->isReady);
    EXPECT_EQ(SoundCount(SoundId::FireTrap), 1) << "only the shot before the pin slid in";

    pin->SetActive(false);
    double pulled = Now();
    ASSERT_TRUE(RunUntil([&] { return trap->Burning(); }, 2.5));
    // The wait is at most one `timeDelay` of 2 s plus a little slack: pulling the pin does not
    // fire the trap at once, but no extra cycle may be lost either.
    EXPECT_LE(Now() - pulled, 2.05);
}

TEST_F(FireTrapTest, RockRollingOntoTheNozzleCutsABurningJetAtOnce) {
    Box("Shelf", {0.62f, 2.5f}, {2, 0.2f});
    // A burn of 3 s is long enough that the jet cannot go out by itself within the second given to
    // the rock, so the rock must be what cuts it.
    FireTrap* trap = Trap(3, 2);
    Frames(2);
    ASSERT_TRUE(trap->Burning());
    engine::Object* rock = Ball("Rock", {0.62f, 3.6f}, 0.12f, KeyTag::RockNoHurt);
    rock->AddComponent<Rock>();
    ASSERT_TRUE(RunUntil([&] { return !trap->isReady; }, 1));
    // `isReady` drops first; the jet gets one more frame to go out.
    Frames(1);
    EXPECT_FALSE(trap->Burning());
}

TEST_F(FireTrapTest, AreaOverlappingATriggerAtStartKeepsTheTrapSilentForGood) {
    Box("Sensor", {0.62f, 3}, {0.2f, 0.2f}, true);
    FireTrap* trap = Trap(0.5f, 0.5f);
    // One cycle takes 0.5 + 0.5 = 1 s, so the trap has four chances to fire here and must use
    // none.
    Seconds(4);
    EXPECT_FALSE(trap->isReady);
    EXPECT_EQ(SoundCount(SoundId::FireTrap), 0);
}

TEST_F(FireTrapTest, AreaOverlappingASolidAtStartWaitsForItToLeave) {
    // Same place and size as the sensor in the test above, only solid. That one difference turns
    // lasting silence into waiting: once the block is gone the trap fires within 1.5 s.
    engine::Object* block = Box("Block", {0.62f, 3}, {0.2f, 0.2f});
    FireTrap* trap = Trap(0.5f, 0.5f);
    Seconds(2);
    EXPECT_EQ(SoundCount(SoundId::FireTrap), 0);
    world.Destroy(*block);
    ASSERT_TRUE(RunUntil([&] { return trap->Burning(); }, 1.5));
}

TEST_F(FireTrapTest, JetBurnsTheHeroAndEnemiesAndSpoilsTheCoinPileOnce) {
    Floor(2.5f);
    engine::Object* heroObject = Spawn("Pieces/Hero", {1.3f, 2.5f});
    HeroControl* hero = heroObject->GetComponent<HeroControl>();
    engine::Object* enemyObject = Spawn("Pieces/EnemySword", {2.3f, 2.5f});
    Enemy* enemy = enemyObject->GetComponent<Enemy>();
    engine::Object* coins = Box("Coins", {1.8f, 3.2f}, {0.2f, 0.3f}, true);
    coins->SetTag(std::string(KeyTag::Coin));
    auto* sprite = coins->AddComponent<engine::SpriteRenderer>();
    // At size 1.5 the box is 2.4 wide with its centre at 1.25 - 0.8 * 0.3 = 1.01, hence the end at
    // 2.21. The hero at 1.3 and the coins at 1.8 are well inside; the enemy's centre at 2.3 is
    // not, so it burns by the near side of its body.
    FireTrap* trap = Trap(0.5f, 0.5f, 1.5f);  // the jet reaches x = 2.21
    ASSERT_TRUE(trap);
    Frames(3);
    EXPECT_EQ(hero->heroState, HeroState::Die);
    EXPECT_TRUE(enemy->isdie);
    EXPECT_EQ(enemy->CurrentAnimation(), "die_fire");
    Seconds(3);
    EXPECT_EQ(bus->Count(EventID::Fail), 1) << "one Fail per trap however often it burns";
    EXPECT_NEAR(sprite->GetColor().r, kSpoiledGoalColor.r, 1e-3);
}

TEST_F(FireTrapTest, BurningJetSetsARopeItemAlight) {
    engine::Object* rope = Spawn("Pieces/RopeItem", {1.6f, 3});
    ASSERT_NE(rope, nullptr);
    FireTrap* trap = Trap(0.5f, 0.5f);
    // Waiting for the flame first makes the half second below count from ignition. The rope's tag
    // turning to "Untagged" is taken as the sign that it caught fire.
    ASSERT_TRUE(RunUntil([&] { return trap->Burning(); }, 1));
    ASSERT_TRUE(RunUntil([&] { return rope->Tag() == "Untagged"; }, 0.5))
        << "the trap is a Fire zone";
}

class PlatformTest : public PiecesTest {};

TEST_F(PlatformTest, BoxOnAMovingPlatformRidesAlongAndGoesBackToItsParentWhenItLeaves) {
    engine::Object* level = Marker("Level", {0, 0});
    engine::Object* platform = Spawn("Pieces/MovingPlatform", {0, 1});
    engine::Object* box = Crate("Box", {0, 1.5f}, {0.4f, 0.4f}, KeyTag::Box);
    box->SetParent(level);
    ASSERT_TRUE(RunUntil([&] { return box->Parent() == platform; }, 1));
    Seconds(1);
    EXPECT_GT(Pos(box).y, 1.6f) << "carried up";
    // The expected 0.35 is the distance between centres: 0.2 for half the box's height and 0.15
    // for half the platform's thickness.
    EXPECT_NEAR(Pos(box).y - Pos(platform).y, 0.35f, 0.05f) << "resting on it";

    box->SetParent(level);  // knocked off: the contact ends
    box->GetTransform().SetPosition(Vec2{5, 5});
    ASSERT_TRUE(RunUntil([&] { return box->Parent() == level; }, 0.5));
}

TEST_F(PlatformTest, WithTwoRidersTheSecondOnesParentIsRestoredForBoth) {
    engine::Object* first = Marker("FirstParent", {0, 0});
    engine::Object* second = Marker("SecondParent", {0, 0});
    engine::Object* platform = Box("Platform", {0, 1}, {3, 0.3f});
    platform->AddComponent<ObjMoveUpDown>();
    engine::Object* a = Crate("A", {-0.8f, 1.4f}, {0.4f, 0.4f});
    a->SetParent(first);
    // The first crate needs time to land and be taken over before the second one comes, since the
    // order of landing decides whose parent is restored.
    Frames(30);
    engine::Object* b = Crate("B", {0.8f, 1.4f}, {0.4f, 0.4f});
    b->SetParent(second);
    Frames(30);
    ASSERT_EQ(a->Parent(), platform);
    ASSERT_EQ(b->Parent(), platform);
    // The crates are thrown to x -6 and 6, clear of the platform's -1.5 to 1.5. Both then get
    // SecondParent, though `a` came from FirstParent: the parent of the last rider to land holds
    // for all.
    for (engine::Object* o : {a, b}) o->GetTransform().SetPosition(Vec2{o == a ? -6.f : 6.f, 5});
    Frames(3);
    EXPECT_EQ(a->Parent(), second);
    EXPECT_EQ(b->Parent(), second);
}

}  // namespace
}  // namespace game::testing
