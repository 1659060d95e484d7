/*
 * Runs the melee attack loop frame by frame and counts the blows that reach the hero. StopAndFight
 * starts the loop; each pass picks a strike from a drawn number, and its damage is posted when the
 * animation fires its atk event, not when the strike begins. The end of the fight or the enemy's
 * death stops the loop, and a later StopAndFight does not start it again.
 */
#include "game/adventure/enemy_melee.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene_rig/skeleton_animation.h"
#include "tests/game/adventure/adventure_fixture.h"

namespace game {
namespace {

using test::AdventureFixture;

class EnemyMeleeTest : public AdventureFixture {};

TEST_F(EnemyMeleeTest, StrikesLandOnTheAtkEventWithTheEnemysAttackUntilTheFightEnds) {
    LaneEnemy* lane = MakeLane(2);  // any lane: blows land whatever the distance
    lane->SpawnEnemy(7, false, 3, 0);
    auto* enemy = dynamic_cast<EnemyMelee*>(lane->Enemies[0].Get());
    ASSERT_NE(enemy, nullptr);
    Frames(1);
    Post(EventID::StopAndFight);
    Post(EventID::StopAndFight);  // a second call does not start a second loop
    EXPECT_TRUE(enemy->callAttack);
    std::set<std::string> seen;
    // 720 frames at 60 a second. Stepping them singly lets every animation name be caught, even a
    // short one.
    for (int f = 0; f < 60 * 12; ++f) {
        Frames(1);
        seen.insert(std::string(enemy->skeletonAnimation->CurrentAnimationName()));
    }
    // Twelve seconds at one pass every 1.9-2.15 s: six passes, so six blows.
    const int blows = Count(EventID::DameToHero);
    // A range, because the length of a pass varies: 12 / 2.15 is 5.6 passes and 12 / 1.9 is 6.3.
    EXPECT_GE(blows, 5);
    EXPECT_LE(blows, 7);
    EXPECT_EQ(Count(EventID::HitHeroMelee), blows);
    EXPECT_EQ(Sounds(SoundId::EnemyAttackSword), blows);
    for (const auto& e : posted_) {
        if (e.id == EventID::DameToHero) {
            EXPECT_EQ(std::get<float>(e.param), enemy->atk);
        }
    }
    EXPECT_TRUE(seen.count("idle")) << "idle is queued after each strike";
    // Each count is 0 or 1, so the sum is the number of different strikes seen.
    EXPECT_GE(seen.count("atk1") + seen.count("atk2") + seen.count("atk3"), 2u);

    Post(EventID::ShowClearStage);
    EXPECT_FALSE(enemy->attack);
    EXPECT_EQ(enemy->skeletonAnimation->CurrentAnimationName(), "idle");
    Seconds(6);
    EXPECT_EQ(Count(EventID::DameToHero), blows) << "the loop ended with the fight";
    Post(EventID::StopAndFight);
    Seconds(6);
    EXPECT_EQ(Count(EventID::DameToHero), blows) << "an enemy's loop starts once in its life";
}

struct FamilyCase {
    int kind;
    float v;
    const char* strike;
};

class StrikeChoiceTest : public AdventureFixture,
                         public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(StrikeChoiceTest, TheDrawPicksTheStrike) {
    LaneEnemy* lane = MakeLane();
    lane->SpawnEnemy(GetParam().kind, false, 1, 0);
    auto* enemy = dynamic_cast<EnemyMelee*>(lane->Enemies[0].Get());
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Choose(GetParam().v).animation, GetParam().strike);
}

// The limits belong to the lower strike: kind 0 needs more than 0.5 for atk1. Kinds 7 and 9 split
// the range in thirds, so 0.67 and 0.66 fall on different sides.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StrikeChoiceTest,
    ::testing::Values(FamilyCase{0, 0.51f, "atk1"}, FamilyCase{0, 0.5f, "atk2"},
                      FamilyCase{6, 0.9f, "atk1"}, FamilyCase{6, 0.1f, "atk2"},
                      FamilyCase{7, 0.67f, "atk1"}, FamilyCase{7, 0.66f, "atk2"},
                      FamilyCase{7, 0.33f, "atk3"}, FamilyCase{9, 0.34f, "atk2"},
                      FamilyCase{9, 0.0f, "atk3"}));

TEST_F(EnemyMeleeTest, ADeadEnemyStopsStriking) {
    LaneEnemy* lane = MakeLane();
    lane->SpawnEnemy(0, false, 1, 0);
    EnemyAdv* enemy = lane->Enemies[0].Get();
    Frames(1);
    Post(EventID::StopAndFight);
    // Posted before any frame passes, so the enemy dies after its loop has begun but before its
    // first atk event.
    Post(EventID::DameToLane1, fmt::format("c{}", enemy->starthp));
    ASSERT_TRUE(enemy->die);
    // Longer than two passes, so a loop that survived would have struck.
    Seconds(5);
    EXPECT_EQ(Count(EventID::DameToHero), 0) << "the strike in flight lands nothing";
}

}  // namespace
}  // namespace game
