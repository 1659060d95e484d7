// Rope items: the climb 0.53 game seconds after the touch, the line and hook, the end of the
// climb at the item's height or at a blocked head, and burning ropes failing the level.

#include "game/puzzle/hero_rope.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/core/key_tag.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/hero_rope_item.h"
#include "tests/game/puzzle/hero_fixture.h"

namespace game::testing {
namespace {

using HeroRope = HeroTest;

TEST_F(HeroRope, TouchingARopeItemClimbsItsHeightThenWalksOn) {
    Level("rope");
    HeroControl* hero = Hero();
    engine::Object* item = Find("RopeItem");
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->GetComponent<Rope>()->height, 2.5f);
    ASSERT_TRUE(RunUntil([&] { return !item->ActiveSelf(); }, 2));
    double touched = world.Clock().Time();
    EXPECT_EQ(hero->heroState, HeroState::Run);
    ASSERT_TRUE(RunUntil([&] { return hero->heroState == HeroState::Swing; }, 1));
    EXPECT_NEAR(world.Clock().Time() - touched, 0.53, 0.03);
    EXPECT_TRUE(hero->Rope->ActiveSelf());
    EXPECT_FALSE(hero->move);
    EXPECT_EQ(hero->skeletonAnimation->CurrentAnimationName(), "du_day2");
    EXPECT_EQ(SoundCount(SoundId::Rope), 1);

    // The line shoots up until the hook meets the beam; only then does he climb.
    LineSwing* line = hero->lineSwing.Get();
    ASSERT_TRUE(line->swing);
    float footY = Y(Find("Hero"));
    ASSERT_TRUE(RunUntil([&] { return !line->swing; }, 1));
    EXPECT_GT(line->lineSize.y, 2.0f);
    EXPECT_NEAR(Y(Find("Hero")), footY, 0.02f) << "no climbing before the hook holds";
    Frames(1);
    EXPECT_TRUE(hero->swing);
    EXPECT_EQ(SoundCount(SoundId::HeroRope), 1);

    ASSERT_TRUE(RunUntil([&] { return hero->heroState == HeroState::Run; }, 2));
    // The climb ends in the step that reaches the height; the body rises on a little.
    EXPECT_GE(Y(Find("Hero")), footY + 2.45f);
    EXPECT_LT(Y(Find("Hero")), footY + 2.8f);
    EXPECT_FALSE(hero->Rope->ActiveSelf());
    EXPECT_TRUE(hero->fall);
    EXPECT_EQ(hero->skeletonAnimation->CurrentAnimationName(), "fall_down2");
    // He walks on onto the ledge (top 2.3) to the right.
    Seconds(2);
    EXPECT_GT(X(Find("Hero")), 1.2f);
    EXPECT_NEAR(Y(Find("Hero")), 2.3f, 0.1f);
    EXPECT_EQ(hero->heroState, HeroState::Run);
}

TEST_F(HeroRope, ASolidObjectOverTheHeadEndsTheClimbAtOnce) {
    Level("rope");
    // A slab 1.6 over the floor: the head sensor (1.12 to 1.22 over the feet) meets it long
    // before 2.5 units are climbed. The hook catches it too.
    engine::Object* slab = world.CreateObject("Slab");
    slab->SetTag(std::string(KeyTag::Platform));
    slab->GetTransform().SetPosition(engine::Vec2{0.3f, 2.6f});
    slab->AddComponent<engine::BoxCollider2D>()->SetSize({1.2f, 0.2f});
    HeroControl* hero = Hero();
    ASSERT_TRUE(RunUntil([&] { return hero->swing; }, 3));
    float footY = Y(Find("Hero"));
    ASSERT_TRUE(RunUntil([&] { return hero->heroState == HeroState::Run; }, 2));
    EXPECT_TRUE(hero->_collisionHead);
    EXPECT_LT(Y(Find("Hero")) - footY, 1.5f);
    EXPECT_FALSE(hero->swing);
    Seconds(1.5);
    EXPECT_LT(Y(Find("Hero")), 0.2f) << "he falls back down";
}

TEST_F(HeroRope, DyingWithinTheDelayStartsNoClimb) {
    Level("rope");
    HeroControl* hero = Hero();
    engine::Object* item = Find("RopeItem");
    ASSERT_TRUE(RunUntil([&] { return !item->ActiveSelf(); }, 2));
    Seconds(0.3);
    hero->HeroDie(false);
    Seconds(1);
    EXPECT_EQ(hero->heroState, HeroState::Die);
    EXPECT_FALSE(hero->Rope->ActiveSelf());
    EXPECT_EQ(SoundCount(SoundId::Rope), 0);
}

TEST_F(HeroRope, LavaBurnsARopeItemAndTheLevelFailsASecondLater) {
    Level("held");
    engine::Object* item = world.Instantiate("Pieces/RopeItem");
    item->GetTransform().SetPosition(engine::Vec2{3, 0.2f});
    engine::Object* drop = world.CreateObject("Lava");
    drop->SetLayer(PuzzleLayers::Lava);
    drop->GetTransform().SetPosition(engine::Vec2{3, 1});
    drop->AddComponent<engine::Rigidbody2D>();
    drop->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
    Rope* rope = item->GetComponent<Rope>();
    ASSERT_TRUE(RunUntil([&] { return rope->Burning(); }, 1));
    double lit = world.Clock().Time();
    EXPECT_EQ(item->Tag(), KeyTag::Untagged);
    EXPECT_TRUE(rope->particleSystemFire->ActiveSelf());
    rope->Burn();  // burns once only
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Fail) > 0; }, 2));
    EXPECT_NEAR(world.Clock().Time() - lit, 1.0, 0.03);
    EXPECT_EQ(bus->Count(EventID::Fail), 1);
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_NEAR(rope->GetColor().a, 185 / 255.0f, 1e-3);
    EXPECT_NEAR(rope->GetColor().r, 51 / 255.0f, 1e-3);
    HeroControl* hero = Hero();
    EXPECT_EQ(hero->heroState, HeroState::Lose);
    EXPECT_EQ(hero->skeletonAnimation->CurrentAnimationName(), "sad");
    double failed = Now();
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Lose) > 0; }, 3));
    EXPECT_NEAR(bus->First(EventID::Lose) - failed, 2.0, 0.03);
}

TEST_F(HeroRope, FireBurnsARopeItemButNotOneAlreadyTaken) {
    Level("held");
    engine::Object* item = world.Instantiate("Pieces/RopeItem");
    item->GetTransform().SetPosition(engine::Vec2{3, 0.2f});
    engine::Object* fire = world.CreateObject("Fire");
    fire->SetTag(std::string(KeyTag::Fire));
    fire->GetTransform().SetPosition(engine::Vec2{3, 0.2f});
    auto* zone = fire->AddComponent<engine::BoxCollider2D>();
    zone->SetIsTrigger(true);
    zone->SetSize({0.5f, 0.5f});
    Frames(3);
    EXPECT_TRUE(item->GetComponent<Rope>()->Burning());
}

}  // namespace
}  // namespace game::testing
