/*
 * Spawns enemies into lane slots, posts blows on the event bus and checks what each enemy does
 * with its health, damage number, sounds and lane. A blow travels as text, with a leading "c"
 * marking a critical one, and DameToLane1 goes to lane index 0, DameToLane2 to index 1. Enemies
 * answer for themselves, so one post can hurt or kill several, while the lane counts the living
 * and closes when that count reaches 0. Tests that post blows step one frame after spawning first.
 * Enemy pointers are good only until the lane is reset, which destroys the enemies.
 */
#include "game/adventure/enemy_adv.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene_rig/skeleton_animation.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/sprite/text_mesh.h"
#include "game/adventure/enemy_melee.h"
#include "tests/game/adventure/adventure_fixture.h"

namespace game {
namespace {

using test::AdventureFixture;

class EnemyAdvTest : public AdventureFixture {
  protected:
    // Returns what the slot's handle resolves to. The lane keeps the enemy, so the pointer is only
    // borrowed.
    EnemyAdv* Spawn(LaneEnemy* lane, int kind, bool boss, int level, int pos) {
        lane->SpawnEnemy(kind, boss, level, pos);
        return lane->Enemies[pos].Get();
    }
    // Levels count from 1 and rows from 0: level 5 reads index 4.
    const EnemyProperties& Row(int kind, int level) const {
        return Tables().enemyProperties[kind].listdata.at(level - 1);
    }
};

// Both enemies have the same kind and level, so the boss flag alone accounts for the doubled
// health and the larger scale.
TEST_F(EnemyAdvTest, StatsComeFromTheKindsTableAndABossHasTwiceTheHealthAtScale13) {
    LaneEnemy* lane = MakeLane();
    EnemyAdv* boss = Spawn(lane, 7, true, 5, 0);
    EnemyAdv* plain = Spawn(lane, 7, false, 5, 1);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(plain, nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(boss->starthp, 2 * Row(7, 5).Hp);
    EXPECT_FLOAT_EQ(boss->hp, boss->starthp);
    EXPECT_FLOAT_EQ(boss->atk, Row(7, 5).Atk);
    EXPECT_FLOAT_EQ(boss->GetTransform().LocalScale().x, 1.3f);
    EXPECT_TRUE(boss->bossMark->ActiveSelf()) << "a boss carries its mark";
    EXPECT_FALSE(plain->bossMark->ActiveSelf());
    EXPECT_FLOAT_EQ(plain->starthp, Row(7, 5).Hp);
    EXPECT_FLOAT_EQ(plain->GetTransform().LocalScale().x, 1.f);
    EXPECT_EQ(lane->CurrentNumEnemy, 2);
    // Kinds 1 and 3 have no class of their own: kind 1's template carries kind 0's.
    EnemyAdv* cousin = Spawn(lane, 1, false, 2, 2);
    ASSERT_NE(dynamic_cast<Enemy0*>(cousin), nullptr);
    // The class is shared with kind 0 but the numbers are not: the stats row follows the spawned
    // kind, 1.
    EXPECT_FLOAT_EQ(cousin->starthp, Row(1, 2).Hp);
    // The enemy was spawned at level 2, so a text showing its own level would read "2" and fail
    // here.
    EXPECT_EQ(cousin->textLevel->text, "7") << "the level text shows the stage fought";
}

// The flag must agree with the leading "c" of the text, because the test also uses it as the
// number of characters to skip before parsing.
struct DamageCase {
    const char* text;
    const char* shown;
    bool crit;
};

class DamageTextTest : public EnemyAdvTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTextTest, ShowsTheRoundedBlowThenFadesBackToRest) {
    LaneEnemy* lane = MakeLane();
    EnemyAdv* enemy = Spawn(lane, 9, true, 30, 0);  // a boss: a blow does not kill it
    Frames(1);
    const float before = enemy->hp;
    engine::TextMesh* text = enemy->textDame.Get();
    // Taken before the blow, since the number moves afterwards; both height checks below compare
    // with it.
    const engine::Vec2 rest = enemy->v;
    Post(EventID::DameToLane1, std::string(GetParam().text));
    // The flag converts to 1 or 0, so "c37.5" is parsed from its second character and "12.5" from
    // its first. Health loses the exact 37.5 even though the number shown is rounded to 38.
    EXPECT_NEAR(enemy->hp, before - std::stof(std::string(GetParam().text).substr(GetParam().crit)),
                1e-3);
    EXPECT_EQ(text->text, GetParam().shown);
    EXPECT_TRUE(text->GetObject().ActiveSelf());
    const engine::Color c = text->GetColor();
    // Green is enough to tell the two colours apart: it is 0 in red and 1 in white.
    EXPECT_EQ(c.g, GetParam().crit ? 0.f : 1.f) << "red for a critical blow, white otherwise";
    EXPECT_FLOAT_EQ(text->GetTransform().LocalScale().x, GetParam().crit ? 1.6f : 1.f);
    Seconds(0.35);
    EXPECT_GT(text->GetTransform().LocalPosition().y, rest.y) << "the number rises";
    Seconds(0.5);
    EXPECT_FALSE(text->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(text->GetTransform().LocalPosition().y, rest.y);
    // Scale and colour must be back at rest too, or a plain blow after a critical one would start
    // large and red.
    EXPECT_FLOAT_EQ(text->GetTransform().LocalScale().x, 1.f);
    EXPECT_EQ(text->GetColor().g, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Blows, DamageTextTest,
                         ::testing::Values(DamageCase{"c37.5", "-38", true},
                                           DamageCase{"12.5", "-12", false},
                                           DamageCase{"3.5", "-4", false},
                                           DamageCase{"c0.4", "-0", true}));

TEST_F(EnemyAdvTest, OneLaneBlowOnALaneOfThreeGivesThreeManaAndTheOtherLanesNothing) {
    LaneEnemy* first = MakeLane(0);
    LaneEnemy* second = MakeLane(1);
    for (int p = 0; p < 3; ++p) Spawn(first, 0, false, 1, p);
    EnemyAdv* other = Spawn(second, 6, false, 1, 0);
    Frames(1);
    const float otherHp = other->hp;
    Post(EventID::DameToLane1, std::string("1"));
    // Mana is posted by each enemy hit, not once for the blow.
    EXPECT_EQ(Count(EventID::AddMana), 3);
    EXPECT_FLOAT_EQ(other->hp, otherHp);
    Post(EventID::DameToLane2, std::string("1"));
    // The count runs on from the first blow: 3 plus the single enemy of the second lane.
    EXPECT_EQ(Count(EventID::AddMana), 4);
    EXPECT_LT(other->hp, otherHp);
}

TEST_F(EnemyAdvTest, TheLastDeathClosesTheLaneOnceAndTheDeadIgnoreLaterBlows) {
    LaneEnemy* lane = MakeLane();
    EnemyAdv* a = Spawn(lane, 0, false, 1, 0);
    EnemyAdv* b = Spawn(lane, 7, false, 1, 1);
    Frames(1);
    // The sum of both full healths is enough for either enemy, so a single post kills both.
    const std::string kill = fmt::format("c{}", Row(7, 1).Hp + Row(0, 1).Hp);
    Post(EventID::DameToLane1, std::string("1"));  // both hurt, neither dead
    // Two enemies are hurt but one sound plays, because kind 7 has none for being hurt.
    EXPECT_EQ(Sounds(SoundId::Enemy0_1_2_3Hurt), 1);
    EXPECT_EQ(lane->CurrentNumEnemy, 2);
    Post(EventID::DameToLane1, kill);
    EXPECT_TRUE(a->die);
    EXPECT_TRUE(b->die);
    EXPECT_EQ(lane->CurrentNumEnemy, 0);
    // Both die of the same blow, yet the lane closes once, when its count reaches 0.
    EXPECT_EQ(Count(EventID::ClearLane), 1);
    EXPECT_FALSE(lane->Box()->Enabled()) << "the hero's range sees the lane go";
    EXPECT_EQ(Sounds(SoundId::Enemy0_1_2_3Die), 1);
    EXPECT_EQ(Sounds(SoundId::EnemyDie), 1);
    EXPECT_EQ(a->skeletonAnimation->CurrentAnimationName(), "die");
    // The blow is larger than the health left, so without a floor at 0 this would be negative.
    EXPECT_FLOAT_EQ(a->hp, 0) << "shown as an empty bar";

    // Dead but still in its slot: another blow changes nothing.
    const int mana = Count(EventID::AddMana);
    Post(EventID::DameToLane1, std::string("5"));
    EXPECT_EQ(Count(EventID::AddMana), mana);
    EXPECT_EQ(Count(EventID::ClearLane), 1);
    EXPECT_EQ(lane->CurrentNumEnemy, 0);

    Seconds(2.6);
    EXPECT_FALSE(a->skeletonAnimation->GetObject().ActiveSelf()) << "hidden 2.5 s after death";
    EXPECT_FALSE(a->shadow->ActiveSelf());
    EXPECT_TRUE(a->GetObject().ActiveSelf()) << "the enemy stays in its slot";

    // Destroyed by the lane's reset: the bus still names them, and nothing happens.
    lane->ResetLane();
    // From here on a and b point to destroyed enemies and must not be used.
    EXPECT_FALSE(lane->Enemies[0]);
    EXPECT_TRUE(lane->Box()->Enabled());
    Post(EventID::DameToLane1, kill);
    Post(EventID::StopAndFight);
    Post(EventID::EnemyRun);
    Frames(5);
    EXPECT_EQ(Count(EventID::AddMana), mana);
    EXPECT_EQ(Count(EventID::ClearLane), 1);
    EXPECT_EQ(Count(EventID::DameToHero), 0);
}

TEST_F(EnemyAdvTest, HurtSoundsByKind) {
    LaneEnemy* lane = MakeLane();
    Spawn(lane, 6, true, 20, 0);
    Spawn(lane, 7, true, 20, 1);
    Frames(1);
    Post(EventID::DameToLane1, std::string("1"));
    EXPECT_EQ(Sounds(SoundId::Enemy6Hurt), 1);
    // The whole list is counted, so a sound of another id would fail here too.
    EXPECT_EQ(sounds_.played.size(), 1u) << "kind 7 has no hurt sound";
}

class TrainingEnemyTest : public EnemyAdvTest {
  protected:
    // State 1 is training. It is set in the constructor because GoogleTest runs that before SetUp.
    TrainingEnemyTest() { advState_ = 1; }
};

TEST_F(TrainingEnemyTest, TakesBlowsAndDiesButShowsNeitherBarNorNumbers) {
    LaneEnemy* lane = MakeLane();
    EnemyAdv* enemy = Spawn(lane, 0, false, 1, 0);
    Frames(1);
    EXPECT_FALSE(enemy->HpBar->GetObject().Parent()->ActiveSelf());
    const engine::Vec2 full = enemy->HpBar->Size();
    Post(EventID::DameToLane1, std::string("1"));
    EXPECT_LT(enemy->hp, enemy->starthp);
    EXPECT_FALSE(enemy->textDame->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(enemy->HpBar->Size().x, full.x) << "the bar is not refreshed";
    // One point is already gone, so a blow of the full starting health is sure to kill.
    Post(EventID::DameToLane1, fmt::format("c{}", enemy->starthp));
    EXPECT_TRUE(enemy->die);
    EXPECT_EQ(Count(EventID::ClearLane), 1);
}

}  // namespace
}  // namespace game
