// Lava and water: stone where they meet, the stone of LavaRockMng after five meetings and its
// position rule, and lava spoiling a goal.

#include "game/puzzle/liquid_lava.h"

#include "engine/liquid_bodies/liquid_drop.h"
#include "engine/sprite/sprite_renderer.h"
#include "game/core/key_tag.h"
#include "game/puzzle/coin_goal.h"
#include "game/puzzle/liquid_lava_rock_mng.h"
#include "pieces_fixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Checks the liquids at two levels, single particles and the manager that replaces whole bodies
// with one stone. A lava and a water particle that touch turn to stone and post LavaWater on the
// bus; the manager counts those events, and its tests post them directly without any collision.
// Two trigger areas decide which of its stones will appear, by what reaches them first. A frame
// has to run after Manager, so that it has started before events are posted.
class LiquidTest : public PiecesTest {
  protected:
    // One liquid particle as the emitter makes it.
    engine::Object* Drop(const std::string& name, Vec2 at, bool lava) {
        // Tag and layer are what a particle has in common with real liquid; the Lava or Water
        // component added below gives it its behaviour.
        engine::Object* o = Ball(name, at, 0.07f, KeyTag::Metaball_liquid,
                                 lava ? PuzzleLayers::Lava : PuzzleLayers::Water);
        o->AddComponent<engine::LiquidDrop>()->SetColor(lava ? engine::Color::FromHex(0xFF5A1F)
                                                             : engine::Color::FromHex(0x2F8CFF));
        if (lava)
            o->AddComponent<Lava>();
        else
            o->AddComponent<Water>();
        return o;
    }
    static bool IsStone(const engine::Object* o) {
        // The presence of a LiquidDrop is tested before its colour is read, so an object without
        // one simply counts as no stone.
        auto* drop = o->GetComponent<engine::LiquidDrop>();
        return o->Tag() == "Untagged" && o->Layer() == PuzzleLayers::LavaRock && drop &&
               drop->GetColor().r == kLavaStoneColor.r && drop->GetColor().b == kLavaStoneColor.b;
    }

    // A manager with two stone positions, each with its puff and its (hidden) stone.
    LavaRockMng* Manager() {
        engine::World::SpawnBatch batch(world);
        // Bare markers are enough for the two bodies, since the tests only look at whether the
        // manager hides them.
        lavaBody = Marker("Lava", {0, 0});
        waterBody = Marker("Water", {0, 0});
        auto* mng = Marker("LavaRockMng", {0, 0})->AddComponent<LavaRockMng>();
        mng->Lava = lavaBody->GetHandle();
        mng->Water = waterBody->GetHandle();
        for (int i = 0; i < 2; ++i) {
            engine::Object* stone = Marker("Stone" + std::to_string(i), {i * 3.f, 0});
            auto* sprite = stone->AddComponent<engine::SpriteRenderer>();
            // Inactive and fully transparent at first, so a test can check the showing and the
            // fading in separately.
            sprite->SetColor(kLavaStoneColor.WithAlpha(0));
            stone->SetActive(false);
            mng->LavaRock.push_back(stone->GetHandle());
            // The areas sit 5 units above the stones and 3 apart, so a particle put in one does
            // not touch the other.
            engine::Object* check = Box("Check" + std::to_string(i), {i * 3.f, 5}, {1, 1}, true);
            auto* c = check->AddComponent<CheckLavaColl>();
            c->lavaRockMng = engine::HandleOf(mng);
            // The index ties each area to the stone at the same place in LavaRock.
            c->index = i;
            checks.push_back(c);
        }
        // Done after the loop, because each area needs a handle to the other and both must exist.
        checks[0]->PointOther = checks[1]->GetObject().GetHandle();
        checks[1]->PointOther = checks[0]->GetObject().GetHandle();
        return mng;
    }
    void Meet(int times) {
        for (int i = 0; i < times; ++i)
            EventDispatcherExtension::PostEvent(bus, EventID::LavaWater);
    }
    engine::Object* lavaBody = nullptr;
    engine::Object* waterBody = nullptr;
    std::vector<CheckLavaColl*> checks;
};

TEST_F(LiquidTest, LavaMeetingWaterMakesBothStoneAndTheFormerLavaStillTurnsWater) {
    Floor(0);
    engine::Object* water = Drop("Water", {0, 0.07f}, false);
    engine::Object* lava = Drop("Lava", {0, 0.5f}, true);
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::LavaWater) > 0; }, 1));
    EXPECT_TRUE(IsStone(water));
    EXPECT_TRUE(IsStone(lava));
    // Both particles take part in the contact, yet it must count as a single meeting, or the
    // manager's five would be reached too early.
    EXPECT_EQ(bus->Count(EventID::LavaWater), 1);

    engine::Object* more = Drop("MoreWater", {0.4f, 0.5f}, false);
    lava->GetComponent<engine::Rigidbody2D>()->SetVelocity({1, 0});
    more->GetComponent<engine::Rigidbody2D>()->SetVelocity({-1, 0});
    // At 0.2 apart with radii of 0.07 the gap is about 0.06, and they close it at 2 units a
    // second. The former lava is stone by now but must still act on water.
    more->GetTransform().SetPosition(Vec2{0.2f, Pos(lava).y});
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::LavaWater) > 1; }, 1));
    EXPECT_TRUE(IsStone(more));
}

TEST_F(LiquidTest, FourMeetingsLeaveTheLiquidsAndTheFifthShowsOneStoneAfter0Point3Seconds) {
    LavaRockMng* mng = Manager();
    Frames(1);
    // Starting the manager begins the lava sound, which the fifth meeting stops again.
    EXPECT_EQ(SoundCount(SoundId::Lava), 1);
    Meet(4);
    Seconds(1);
    EXPECT_TRUE(lavaBody->ActiveSelf());
    EXPECT_TRUE(waterBody->ActiveSelf());
    Meet(1);
    EXPECT_EQ(StopCount(SoundId::Lava), 1);
    EXPECT_EQ(SoundCount(SoundId::LavaWater), 1);
    // Still short of the 0.3 second delay; with the 0.06 below, 0.32 seconds have passed and the
    // exchange has been made.
    Seconds(0.26);
    EXPECT_TRUE(lavaBody->ActiveSelf());
    // Five more would be enough for a second stone if the count went on.
    Meet(5);  // meetings while the puff plays make no second stone
    Seconds(0.06);
    EXPECT_FALSE(lavaBody->ActiveSelf());
    EXPECT_FALSE(waterBody->ActiveSelf());
    engine::Object* stone = mng->LavaRock[0].Get();
    EXPECT_TRUE(stone->ActiveSelf());
    // No area was touched in this test, so the stone at index 0 is used.
    EXPECT_FALSE(mng->LavaRock[1]->ActiveSelf());
    Seconds(0.55);
    EXPECT_NEAR(stone->GetComponent<engine::SpriteRenderer>()->GetColor().a, 1, 1e-4);
    EXPECT_EQ(SoundCount(SoundId::LavaWater), 1);
}

TEST_F(LiquidTest, StoneTakesTheFirstPositionStoneParticlesReachUnlessLiquidReachedBothBefore) {
    struct Case {
        const char* what;
        bool liquidInBoth;
        int stoneAt;
        int expected;
    };
    // In the last case the stone particle reaches area 0 but the stone is expected at 1: once
    // liquid has been in both areas, the first stone particle no longer decides.
    for (const Case& c :
         {Case{"stone reaches 1 first", false, 1, 1}, Case{"stone reaches 0 first", false, 0, 0},
          Case{"liquid was in both", true, 0, 1}}) {
        SCOPED_TRACE(c.what);
        LavaRockMng* mng = Manager();
        Frames(1);
        if (c.liquidInBoth) {
            for (int i = 0; i < 2; ++i) {
                auto* drop = Drop("Drop", Pos(&checks[i]->GetObject()), false);
                // Without gravity the particle stays in the area while physics reports it.
                drop->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
            }
            Frames(3);
            // collboth has counted one for each area that liquid entered.
            EXPECT_EQ(mng->collboth, 2);
        }
        engine::Object* stone = Drop("Stone", Pos(&checks[c.stoneAt]->GetObject()), true);
        stone->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        // Turned directly, with no water needed, before a frame lets the area see it as liquid.
        TurnToStone(*stone);
        Frames(3);
        EXPECT_FALSE(checks[0]->GetObject().ActiveSelf()) << "both areas are used up";
        EXPECT_FALSE(checks[1]->GetObject().ActiveSelf());
        Meet(5);
        // Just over the 0.3 second delay after the fifth meeting.
        Seconds(0.35);
        EXPECT_TRUE(mng->LavaRock[c.expected]->ActiveSelf());
        EXPECT_FALSE(mng->LavaRock[1 - c.expected]->ActiveSelf());
        // Each case needs its own manager, so all roots but the event bus are removed; an old
        // manager would also react to the next events.
        for (engine::Object* o : world.RootObjects())
            if (o != &bus->GetObject() && !o->GetComponent<EventDispatcher>()) world.Destroy(*o);
        // Manager appends to this list, so old entries would leave checks[0] and checks[1]
        // pointing at destroyed areas.
        checks.clear();
        Frames(1);
    }
}

TEST_F(LiquidTest, LavaReachingTheCoinPileDarkensItAndFailsOncePerParticleEvenAsStone) {
    Floor(0);
    engine::Object* coins = Spawn("Pieces/CoinPile", {0, 0});
    ASSERT_NE(coins, nullptr);
    engine::Object* lava = Drop("Lava", {0, 1}, true);
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Fail) > 0; }, 1));
    Seconds(1.1);
    EXPECT_NEAR(coins->GetComponent<engine::SpriteRenderer>()->GetColor().r, kSpoiledGoalColor.r,
                1e-3);
    // Thrown up at 2 units a second, the particle rises about 0.2 and is back after about 0.41
    // seconds, so it meets the pile again within the 0.6 waited.
    lava->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 2});
    Seconds(0.6);
    EXPECT_EQ(bus->Count(EventID::Fail), 1) << "a particle spoils a goal once";

    engine::Object* stone = Drop("Stone", {0.1f, 1}, true);
    // A second particle is needed, as the first has used up its one failure; it is stone before it
    // falls.
    TurnToStone(*stone);
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Fail) > 1; }, 1))
        << "a former lava particle still spoils it";
}

}  // namespace
}  // namespace game::testing
