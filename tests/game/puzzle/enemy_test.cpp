// Puzzle enemies: strikes on the hero and on creeps, patrol with its ground, obstacle and sight
// checks, the turn limiter, deaths by rock, spike, lava and crushing, and the enemy rigs.

#include "game/puzzle/enemy.h"

#include "engine/rig/rig_data.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/core/key_tag.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/rock.h"
#include "pieces_fixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Enemies stand away from the world origin: a patrol compares each position with the one before,
// which starts at the origin, so an enemy there would take its first step as being stuck.
class EnemyTest : public PiecesTest {
  protected:
    // An enemy template placed with its feet on the floor at `x`.
    Enemy* PlaceEnemy(const std::string& piece, float x, EnemyType type, bool patrol = false) {
        // Gives null when the template does not spawn or has no Enemy in it, so each test asserts
        // the pointer before using it. The type and `ismove` are set after Spawn returns, which
        // lets one template serve as a standing enemy or a patrolling one.
        engine::Object* o = Spawn("Pieces/" + piece, {x, 0});
        Enemy* e = o ? o->GetComponentInChildren<Enemy>() : nullptr;
        if (e) {
            e->enemyType = type;
            e->ismove = patrol;
        }
        return e;
    }
    HeroControl* PlaceHero(float x, bool armed = false) {
        engine::Object* o = Spawn("Pieces/Hero", {x, 0});
        auto* hero = o ? o->GetComponent<HeroControl>() : nullptr;
        if (hero) hero->hasWeapon = armed;
        return hero;
    }
    static float X(const Enemy* e) { return e->GetTransform().Position().x; }
};

TEST_F(EnemyTest, EveryEnemyRigHasTheAnimationsAndEventsTheGamePlays) {
    struct RigCase {
        const char* rig;
        std::vector<const char*> strikes;
    };
    // The case list doubles as a switch: a rig with two strikes is a swordsman, a rig with one is
    // an archer, and the event check at the end of the loop goes by that count.
    for (const RigCase& c :
         {RigCase{"enemy_sword", {"atk1", "atk2"}}, RigCase{"creep_sword", {"atk1", "atk2"}},
          RigCase{"enemy_archer", {"atk"}}, RigCase{"creep_archer", {"atk"}}}) {
        SCOPED_TRACE(c.rig);
        auto rig = rigs.Get(std::string("rigs/") + c.rig);
        ASSERT_NE(rig, nullptr);
        std::vector<const char*> names = {"idle", "walk", "run", "die", "die_fire"};
        names.insert(names.end(), c.strikes.begin(), c.strikes.end());
        for (const char* name : names) EXPECT_NE(rig->FindAnimation(name), nullptr) << name;
        // A missing animation counts as a missing event instead of dereferencing null, so one bad
        // name fails its own check and the remaining rigs are still examined.
        auto hasEvent = [&](const char* anim, const char* event) {
            const engine::AnimationData* a = rig->FindAnimation(anim);
            if (!a) return false;
            for (const auto& e : a->events)
                if (e.name == event) return true;
            return false;
        };
        EXPECT_TRUE(hasEvent("die_fire", "fire"));
        // Archers must have an event "atk" inside the animation "atk". For sword rigs the test
        // checks that both strikes exist but asks for no event in them.
        if (c.strikes.size() == 1) {
            EXPECT_TRUE(hasEvent("atk", "atk"));
        }
    }
    auto chest = rigs.Get("rigs/chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_NE(chest->FindAnimation("open"), nullptr);
    EXPECT_NE(chest->FindAnimation("duy_tri"), nullptr);
}

TEST_F(EnemyTest, UnarmedHeroInASwordRangeDies0Point6GameSecondsLaterAnArmedOneLives) {
    for (bool armed : {false, true}) {
        SCOPED_TRACE(armed ? "armed" : "unarmed");
        // The batch lives on the heap so that delete can end it straight after the three spawns
        // and before the first frame runs, while `hero` and `enemy` stay in scope for the rest of
        // the pass.
        engine::World::SpawnBatch* batch = new engine::World::SpawnBatch(world);
        engine::Object* floor = Floor(0);
        HeroControl* hero = PlaceHero(0, armed);
        Enemy* enemy = PlaceEnemy("EnemySword", 0.9f, EnemyType::NotMove);
        delete batch;
        ASSERT_TRUE(hero && enemy);
        // The armed pass runs in the same world as the unarmed one. Without this clear it would
        // find the first pass's strike sound already recorded, and the waits below would start
        // before its own strike.
        sounds.clear();
        ASSERT_TRUE(RunUntil([&] { return SoundCount(SoundId::EnemyAttackSword) > 0; }, 0.2));
        std::string strike(enemy->CurrentAnimation());
        EXPECT_TRUE(strike == "atk1" || strike == "atk2") << strike;
        EXPECT_FALSE(enemy->isAttack) << "a standing swordsman does not stop for it";
        // The two waits bracket the 0.6 s blow, counted from the strike sound: at 0.5 s even the
        // unarmed hero must still live, and at 0.7 s he must be dead while the armed one is not.
        Seconds(0.5);
        EXPECT_NE(hero->heroState, HeroState::Die);
        Seconds(0.2);
        EXPECT_EQ(hero->heroState == HeroState::Die, !armed);
        // Floor, hero and enemy go before the next pass puts new ones at the same places; an enemy
        // left over from the unarmed pass would strike the armed hero as well.
        for (engine::Object* o : {floor, &hero->GetObject(), &enemy->GetObject()})
            world.Destroy(*o);
        Frames(1);
    }
}

TEST_F(EnemyTest, HeroEnteringAnArchersRangeDiesAtOnce) {
    Floor(0);
    HeroControl* hero = PlaceHero(0);
    Enemy* archer = PlaceEnemy("EnemyArcher", 0.9f, EnemyType::ArrowNotMove);
    ASSERT_TRUE(hero && archer);
    // A few frames in place of a timed wait: the archer has no delayed blow like the swordsman's
    // 0.6 s, so the death, `isAttack` and the "atk" animation must all show by now.
    Frames(3);
    EXPECT_EQ(hero->heroState, HeroState::Die);
    EXPECT_TRUE(archer->isAttack);
    EXPECT_EQ(archer->CurrentAnimation(), "atk");
}

TEST_F(EnemyTest, PrincessEnteringASwordRangeDiesAtOnce) {
    Floor(0);
    engine::Object* princess = Spawn("Pieces/Princess", {4, 0});
    // The gap of 0.9 is the one used for the hero. Her death sound has to come within 0.2 s, far
    // sooner than the 0.6 s an unarmed hero gets, and Lose must follow within another second.
    Enemy* enemy = PlaceEnemy("EnemySword", 4.9f, EnemyType::NotMove);
    ASSERT_TRUE(princess && enemy);
    ASSERT_TRUE(RunUntil([&] { return SoundCount(SoundId::PrincessDie) > 0; }, 0.2));
    EXPECT_EQ(SoundCount(SoundId::EnemyAttackSword), 1);
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Lose) > 0; }, 1));
}

TEST_F(EnemyTest, PatrollingEnemyTurnsBackAtALedgeAndStaysOnItsPlatform) {
    // Centre 5 and width 4 put the ledge at x 3 to 7, and centre -0.5 with height 1 puts its top
    // at y 0. The limits below follow from this: the enemy must come within 0.8 of each edge, yet
    // its position may not pass either one.
    engine::Object* ledge = Box("Ledge", {5, -0.5f}, {4, 1});
    ledge->SetTag(std::string(KeyTag::Platform));
    Enemy* enemy = PlaceEnemy("EnemySword", 5, EnemyType::CanMove, true);
    ASSERT_NE(enemy, nullptr);
    float minX = 5, maxX = 5;
    int turns = 0;
    bool left = enemy->isMoveLeft;
    for (int i = 0; i < 500; ++i) {
        Frames(1);
        minX = std::min(minX, X(enemy));
        maxX = std::max(maxX, X(enemy));
        // `left` is brought up to date in the same step as the count, so one reversal is counted
        // once however many frames the enemy then walks that way. Two turns mean it has met both
        // edges.
        if (enemy->isMoveLeft != left) ++turns, left = enemy->isMoveLeft;
    }
    EXPECT_GE(turns, 2);
    EXPECT_LT(minX, 3.8f) << "it walked to the left edge";
    EXPECT_GT(minX, 3.0f);
    EXPECT_GT(maxX, 6.2f) << "and to the right edge";
    EXPECT_LT(maxX, 7.0f);
    EXPECT_NEAR(enemy->GetTransform().Position().y, 0, 0.05) << "it never fell";
    EXPECT_EQ(enemy->CurrentAnimation(), "walk");
}

TEST_F(EnemyTest, ObstacleCheckTurnsAtPinsAndWallsButNotAtRopesTargetsOrCreeps) {
    struct Case {
        const char* what;
        const char* tag;
        bool trigger;
        bool creepChild;
        bool turns;
    };
    // The creep row is the wall row again, untagged and solid, except that the box hangs under a
    // parent tagged Creep, so the exemption has to come from the parent. Of the triggers only the
    // one tagged "Ghim" turns the enemy, and the two Rope rows show that a rope is passed whether
    // solid or not.
    const Case cases[] = {
        {"wall", "Untagged", false, false, true},
        {"pin", "Latch", false, false, true},
        {"crossing pin area", "Ghim", true, false, true},
        {"rope item", "Rope", true, false, false},
        {"solid rope", "Rope", false, false, false},
        {"princess", "Princess", false, false, false},
        {"plain trigger", "Untagged", true, false, false},
        {"creep", "Untagged", false, true, false},
    };
    Floor(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy* enemy = PlaceEnemy("EnemySword", 5, EnemyType::CanMove, true);
        ASSERT_NE(enemy, nullptr);
        engine::Object* holder = c.creepChild ? Marker("CreepRoot", {4.5f, 0.6f}) : nullptr;
        if (holder) holder->SetTag(std::string(KeyTag::Creep));
        // Under a holder the box sits at local (0, 0), which brings it to the same place as in the
        // other cases: x 4.4 to 4.6 and y 0.3 to 0.9, just left of the enemy at 5.
        engine::Object* thing =
            Box("Thing", holder ? Vec2{0, 0} : Vec2{4.5f, 0.6f}, {0.2f, 0.6f}, c.trigger, holder);
        thing->SetTag(c.tag);
        Frames(4);  // one obstacle check, before the body reaches the thing
        // The enemy sets out to the left, so `isMoveLeft` still being true means it did not turn.
        EXPECT_EQ(enemy->isMoveLeft, !c.turns);
        world.Destroy(enemy->GetObject());
        world.Destroy(holder ? *holder : *thing);
        Frames(1);
    }
}

TEST_F(EnemyTest, FourthTurnWithin350MillisecondsIsRefusedAndTheEnemyIdles) {
    Floor(0);
    Enemy* enemy = PlaceEnemy("EnemySword", 0, EnemyType::NotMove);
    ASSERT_NE(enemy, nullptr);
    Frames(1);
    bool left = enemy->FacesLeft();
    // Three is odd, so the enemy must end up facing the other way. Had one of the three been
    // refused, two turns would have brought it back to its first facing and the check would fail.
    for (int i = 0; i < 3; ++i) enemy->FlipEnemy();
    EXPECT_NE(enemy->FacesLeft(), left) << "three turns pass";
    bool facing = enemy->FacesLeft();
    Seconds(0.2);
    enemy->FlipEnemy();
    EXPECT_EQ(enemy->FacesLeft(), facing) << "the fourth, 200 ms later, is refused";
    EXPECT_FALSE(enemy->isReadyFlip);
    EXPECT_EQ(enemy->CurrentAnimation(), "idle");
    // By now 0.6 s have passed since the three quick turns and 0.4 s since the refused one. Both
    // are over 350 ms, so the next turn is due whichever of the two the limit is counted from.
    Seconds(0.4);
    enemy->FlipEnemy();
    EXPECT_NE(enemy->FacesLeft(), facing) << "once 350 ms passed it may turn again";
    EXPECT_TRUE(enemy->isReadyFlip);
    // Five calls were made but the count stands at 2, so it does not simply run on: it starts over
    // along the way.
    EXPECT_EQ(enemy->flipNum, 2);
}

TEST_F(EnemyTest, SightOfTheHeroSetsAStandingMoverChasing) {
    Floor(0);
    HeroControl* hero = PlaceHero(2);
    Enemy* enemy = PlaceEnemy("EnemySword", 5, EnemyType::CanMove, false);
    ASSERT_TRUE(hero && enemy);
    // The enemy starts with `ismove` false and the hero 3 units to its left, so only sight can set
    // it moving. Ten frames later it must be running and have covered more than 0.2 towards him.
    Frames(12);
    EXPECT_TRUE(enemy->seeTarget);
    EXPECT_TRUE(enemy->ismove);
    Frames(10);
    EXPECT_EQ(enemy->CurrentAnimation(), "run");
    EXPECT_LT(X(enemy), 4.8f);
}

TEST_F(EnemyTest, RockRollingInAtItsHeightKillsButTheSameRockRestingBesideItDoesNot) {
    Floor(0);
    Enemy* enemy = PlaceEnemy("EnemySword", 0, EnemyType::NotMove);
    // With its centre at 0.56 and radius 0.3 the rock reaches in to x 0.26, close beside the
    // enemy. It has the same tag, size and Rock component as the rolling one, so motion is what
    // separates the harmless rock from the deadly one.
    engine::Object* resting = Ball("Resting", {0.56f, 0.3f}, 0.3f, KeyTag::RockNoHurt);
    resting->AddComponent<Rock>();
    Seconds(0.5);
    EXPECT_FALSE(enemy->isdie);

    engine::Object* rolling = Ball("Rolling", {-3, 0.3f}, 0.3f, KeyTag::RockNoHurt);
    rolling->AddComponent<Rock>();
    rolling->GetComponent<engine::Rigidbody2D>()->SetVelocity({4, 0});
    ASSERT_TRUE(RunUntil([&] { return enemy->isdie; }, 2));
    EXPECT_EQ(enemy->CurrentAnimation(), "die");
    EXPECT_TRUE(enemy->GetObject().ActiveSelf());
    // The body stays active while "die" plays and has to be switched off by 1.55 s after the
    // death.
    Seconds(1.55);
    EXPECT_FALSE(enemy->GetObject().ActiveSelf());
}

TEST_F(EnemyTest, SpikeKillsWithoutFireAndLavaBurns) {
    struct Case {
        const char* what;
        const char* tag;
        int layer;
        const char* animation;
        bool flames;
    };
    Floor(0);
    for (const Case& c : {Case{"spike", "Pile", 0, "die", false},
                          Case{"lava", "Metaball_liquid", PuzzleLayers::Lava, "die_fire", true}}) {
        SCOPED_TRACE(c.what);
        Enemy* enemy = PlaceEnemy("EnemySword", 0, EnemyType::NotMove);
        // Both things drop from y 1.6 onto the enemy and differ only in tag and layer, so these
        // alone decide between "die" and "die_fire".
        engine::Object* thing = Ball("Thing", {0, 1.6f}, 0.1f, c.tag, c.layer);
        ASSERT_TRUE(RunUntil([&] { return enemy->isdie; }, 2));
        EXPECT_EQ(enemy->CurrentAnimation(), c.animation);
        // The flames are looked at a little after the death, not in the same frame, to give
        // "die_fire" time to reach the point where they appear; for the spike they must still be
        // off.
        Seconds(0.3);
        EXPECT_EQ(enemy->animFire->ActiveSelf(), c.flames);
        world.Destroy(enemy->GetObject());
        world.Destroy(*thing);
        Frames(1);
    }
}

TEST_F(EnemyTest, BoxLandingOnItsHeadCrushesIt) {
    Floor(0);
    Enemy* enemy = PlaceEnemy("EnemySword", 0, EnemyType::NotMove);
    Crate("Box", {0, 2.5f}, {0.5f, 0.5f}, KeyTag::Box);
    ASSERT_TRUE(RunUntil([&] { return enemy->isdie; }, 2));
    EXPECT_EQ(SoundCount(SoundId::EnemyDie), 1);
}

TEST_F(EnemyTest, SwordEnemyMeetingACreepKillsIt0Point6SecondsAfterContactAndWalksOn) {
    Floor(0);
    Enemy* enemy = PlaceEnemy("EnemySword", 5, EnemyType::CanMove, true);
    Enemy* creep = PlaceEnemy("CreepSword", 2.5f, EnemyType::NotMove);
    ASSERT_TRUE(enemy && creep);
    double attackAt = -1, deathAt = -1, walkOnAt = -1;
    // The value -1 means "not seen yet", and each moment is noted once, at the first frame that
    // shows it. The end of the attack cannot be noted in the frame where it began, because that
    // check needs `isAttack` to be false again. The loop stops there, or after 300 frames.
    for (int i = 0; i < 300 && walkOnAt < 0; ++i) {
        Frames(1);
        if (attackAt < 0 && enemy->isAttack) attackAt = GameNow();
        if (deathAt < 0 && creep->isdie) deathAt = GameNow();
        if (attackAt >= 0 && walkOnAt < 0 && !enemy->isAttack) walkOnAt = GameNow();
    }
    ASSERT_GE(attackAt, 0);
    ASSERT_GE(deathAt, 0);
    ASSERT_GE(walkOnAt, 0);
    // The strike is swung 0.2 s after contact; the creep dies at 0.6 s, the enemy goes on at 0.9.
    EXPECT_NEAR(deathAt - attackAt, 0.4, 0.03);
    // Counted from contact, 0.6 - 0.2 gives the 0.4 s from swing to death and 0.9 - 0.6 the 0.3 s
    // until the enemy goes on. The tolerance of 0.03 allows for times being sampled once a frame.
    EXPECT_NEAR(walkOnAt - deathAt, 0.3, 0.03);
    float x = X(enemy);
    Seconds(0.5);
    EXPECT_NE(X(enemy), x) << "it walks on";
}

}  // namespace
}  // namespace game::testing
