// Archers' arrows: the shot every five seconds, what an arrow does to what it hits, and its
// return to rest.

#include "game/puzzle/arrow_enemy_puzzle.h"

#include "game/core/key_tag.h"
#include "game/puzzle/enemy.h"
#include "game/puzzle/hero_control.h"
#include "pieces_fixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// The archer stands at x = 8 facing left; its arrow flies to the Target marker 5 units left of
// it, at the arrow's height.
class ArrowTest : public PiecesTest {
  protected:
    // Some pieces carry the Enemy on a child object, so the search goes below the spawned root.
    // The type is set before any further frame runs; a piece that fails to spawn gives null.
    Enemy* Archer(const std::string& piece, float x = 8, EnemyType type = EnemyType::ArrowNotMove) {
        engine::Object* o = Spawn("Pieces/" + piece, {x, 0});
        Enemy* e = o ? o->GetComponentInChildren<Enemy>() : nullptr;
        if (e) e->enemyType = type;
        return e;
    }
    static ArrowEnemyPuzzle* ArrowOf(Enemy* archer) { return archer->arrowEnemyPuzzle.Get(); }
    // The collider is on only during flight: it is off both at rest and while the arrow stays
    // hidden at the point of impact.
    static bool Flying(ArrowEnemyPuzzle* arrow) {
        return arrow->GetComponent<engine::Collider2D>()->Enabled();
    }
    Enemy* Creep(float x) {
        engine::Object* o = Spawn("Pieces/CreepSword", {x, 0});
        return o ? o->GetComponent<Enemy>() : nullptr;
    }
};

TEST_F(ArrowTest, StandingArcherShootsEveryFiveSecondsAndItsArrowReturnsAfterHittingAWall) {
    Floor(0);
    Box("Wall", {5, 1}, {0.3f, 2});
    Enemy* archer = Archer("EnemyArcher");
    ASSERT_NE(archer, nullptr);
    ArrowEnemyPuzzle* arrow = ArrowOf(archer);
    ASSERT_NE(arrow, nullptr);
    // `startPos` is in the archer's local space, which is why it is compared with LocalPosition
    // further down.
    engine::Vec3 rest = arrow->startPos;
    ASSERT_TRUE(RunUntil([&] { return Flying(arrow); }, 1));
    EXPECT_EQ(SoundCount(SoundId::Enemy2_3Hit), 1);
    ASSERT_TRUE(RunUntil([&] { return arrow->onTarget; }, 1));
    EXPECT_FALSE(Flying(arrow)) << "hidden where it hit";
    float hitX = arrow->GetTransform().Position().x;
    EXPECT_NEAR(hitX, 5.35f, 0.2f);
    // The two waits bracket the reset: still on target at 0.18 s, back at rest by 0.24 s.
    Seconds(0.18);
    EXPECT_TRUE(arrow->onTarget);
    Seconds(0.06);
    EXPECT_FALSE(arrow->onTarget);
    EXPECT_NEAR(arrow->GetTransform().LocalPosition().x, rest.x, 1e-4);

    // Even if the flight took the full second allowed, only 1 + 0.24 + 3.5 = 4.74 s have passed
    // since the shot, so a second sound here would mean a shot before its time.
    Seconds(3.5);
    EXPECT_EQ(SoundCount(SoundId::Enemy2_3Hit), 1);
    ASSERT_TRUE(RunUntil([&] { return Flying(arrow); }, 2));
    EXPECT_EQ(SoundCount(SoundId::Enemy2_3Hit), 2) << "the next shot, five seconds on";
}

TEST_F(ArrowTest, ArrowStrikesTheHeroAtOnceAndIsBackAtRest0Point4SecondsLater) {
    Floor(0);
    engine::Object* heroObject = Spawn("Pieces/Hero", {4.5f, 0});
    HeroControl* hero = heroObject->GetComponent<HeroControl>();
    Enemy* archer = Archer("EnemyArcher");
    ArrowEnemyPuzzle* arrow = ArrowOf(archer);
    ASSERT_TRUE(RunUntil([&] { return arrow->onTarget; }, 2));
    // Checked with no frame in between, so the hero has to be dead as soon as `onTarget` is seen.
    EXPECT_EQ(hero->heroState, HeroState::Die) << "the arrow's blow is immediate";
    Seconds(0.38);
    EXPECT_TRUE(arrow->onTarget);
    Seconds(0.06);
    EXPECT_FALSE(arrow->onTarget);
}

TEST_F(ArrowTest, EnemyArrowKillsACreepWhileACreepArrowHittingACreepStaysHidden) {
    Floor(0);
    Enemy* creep = Creep(5);
    Enemy* archer = Archer("EnemyArcher");
    ArrowEnemyPuzzle* arrow = ArrowOf(archer);
    ASSERT_TRUE(RunUntil([&] { return arrow->onTarget; }, 2));
    // Unlike the hero, the creep is given one more frame before its death is checked.
    Frames(1);
    EXPECT_TRUE(creep->isdie);
    Seconds(0.85);
    EXPECT_FALSE(arrow->onTarget) << "reset 0.8 s after the hit";

    // Archer() may have found the Enemy below the piece's root, so the parent is destroyed where
    // there is one; otherwise the rest of the piece would stay in the world.
    world.Destroy(archer->GetObject().Parent() ? *archer->GetObject().Parent()
                                               : archer->GetObject());
    Frames(1);
    // The second half plays out left of the first: the archer at -2 aims at -7, so the victim at
    // -5 stands in the arrow's path.
    Enemy* victim = Creep(-5);
    Enemy* creepArcher = Archer("CreepArcher", -2);
    ArrowEnemyPuzzle* creepArrow = ArrowOf(creepArcher);
    ASSERT_TRUE(RunUntil([&] { return creepArrow->onTarget; }, 2));
    // 2 s is well past the 0.8 s after which the other arrow was reset, so an arrow still on
    // target here is not merely late.
    Seconds(2);
    EXPECT_FALSE(victim->isdie);
    EXPECT_TRUE(creepArrow->onTarget) << "never reset";
    EXPECT_FALSE(Flying(creepArrow));
}

}  // namespace
}  // namespace game::testing
