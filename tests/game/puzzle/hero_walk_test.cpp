// The hero on his own: held until released, walking, turning at marked walls, falling off
// ledges, and the stuck-walker alternation.

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/store/settings_store.h"
#include "game/core/key_save.h"
#include "game/puzzle/hero_control.h"
#include "tests/game/puzzle/hero_fixture.h"

namespace game::testing {
namespace {

using HeroWalk = HeroTest;

// Loads a named level, steps the world by frames or seconds, and reads the hero's public fields
// and position back. Level comes first, since Hero and Find look up what it made, and obstacles
// are added before time runs. RunUntil takes a limit in seconds and is asserted, so later checks
// do not run on a state that was not reached. In the held level he waits for an OpenHero event; in
// the walk and ledge levels he sets off unasked.
TEST_F(HeroWalk, HeldHeroStandsInRunUntilOpenHero) {
    Level("held");
    HeroControl* hero = Hero();
    ASSERT_NE(hero, nullptr);
    Seconds(1);
    // heroState is Run even while he is held, so his position is what tells waiting from walking.
    EXPECT_EQ(hero->heroState, HeroState::Run);
    EXPECT_NEAR(X(Find("Hero")), 0, 0.01);
    EventDispatcherExtension::PostEvent(hero, EventID::OpenHero);
    Seconds(1);
    EXPECT_TRUE(hero->move);
    EXPECT_GT(X(Find("Hero")), 0.8);
    EXPECT_EQ(hero->skeletonAnimation->CurrentAnimationName(), "run");
    EXPECT_EQ(hero->skeletonAnimation->SkinName(), "skin1");
}

TEST_F(HeroWalk, WearsTheLookTheAdventureHeroReached) {
    for (int skin : {2, 6, 11}) {
        SCOPED_TRACE(skin);
        // The number must be stored before the level loads, because the hero is dressed without
        // further calls; ClearLevel then lets the next round start with a new hero.
        engine.Store().SetInt(KeySave::CurSkinHero, skin);
        Level("held");
        EXPECT_EQ(Hero()->skeletonAnimation->SkinName(), "skin" + std::to_string(skin));
        ClearLevel();
    }
}

TEST_F(HeroWalk, WalksByPhysicsOnGroundAndTurnsAtTheMarkedWall) {
    Level("walk");
    HeroControl* hero = Hero();
    engine::Object* body = Find("Hero");
    ASSERT_TRUE(RunUntil([&] { return hero->movebyphysics; }, 0.5));
    EXPECT_FALSE(hero->fall);
    // 1.3 units per second by physics: the wall at 3.3 is met in about 2.3 seconds.
    ASSERT_TRUE(RunUntil([&] { return hero->isMoveLeft; }, 3.5));
    float turnedAt = X(body);
    // The wall at 3.3 less 0.25 gives 3.05 for his centre, so turning anywhere from 2.90 to 3.20
    // passes.
    EXPECT_NEAR(turnedAt, 3.3f - 0.25f, 0.15f);
    EXPECT_LT(hero->skeletonAnimation->GetTransform().LocalScale().x, 0);
    EXPECT_NEAR(hero->Rope->GetTransform().LocalPosition().x, -0.392f, 1e-4);
    Seconds(1);
    EXPECT_LT(X(body), turnedAt - 1.0f);
    EXPECT_TRUE(hero->isMoveLeft);  // the wall turned him once, not back and forth
}

TEST_F(HeroWalk, FallsOffALedgeAndWalksOnAfterLanding) {
    Level("ledge");
    HeroControl* hero = Hero();
    engine::Object* body = Find("Hero");
    ASSERT_TRUE(RunUntil([&] { return hero->fall; }, 2));
    EXPECT_GT(X(body), 0.9f);
    EXPECT_FALSE(hero->movebyphysics);
    EXPECT_EQ(hero->skeletonAnimation->CurrentAnimationName(), "fall_down2");
    // Both conditions are needed: a cleared fall flag alone could also be met up on the ledge, and
    // a low position alone while he is still dropping.
    ASSERT_TRUE(RunUntil([&] { return !hero->fall && Y(body) < 0.1f; }, 2));
    EXPECT_EQ(SoundCount(SoundId::CharDrop), 1) << "the landing thud";
    Seconds(0.5);
    EXPECT_TRUE(hero->movebyphysics);
    EXPECT_EQ(hero->skeletonAnimation->CurrentAnimationName(), "run");
    EXPECT_EQ(hero->heroState, HeroState::Run);
}

TEST_F(HeroWalk, PushingABoxPlaysThePushingRun) {
    Level("walk");
    engine::Object* box = world.CreateObject("Box");
    box->SetTag("Box");
    box->SetLayer(PuzzleLayers::Heavy);
    box->GetTransform().SetPosition(engine::Vec2{1.2f, 0.25f});
    box->AddComponent<engine::Rigidbody2D>();
    box->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    HeroControl* hero = Hero();
    ASSERT_TRUE(RunUntil([&] { return hero->push; }, 2));
    Frames(2);
    EXPECT_EQ(hero->skeletonAnimation->CurrentAnimationName(), "run_day");
    float boxX = X(box);
    Seconds(0.5);
    EXPECT_GT(X(box), boxX + 0.1f) << "the box is pushed along";
}

TEST_F(HeroWalk, StuckWalkerAlternatesBetweenPositionAndPhysics) {
    Level("walk");
    // A solid block in his way that is not a turning wall.
    engine::Object* block = world.CreateObject("Block");
    block->GetTransform().SetPosition(engine::Vec2{1.5f, 0.5f});
    block->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 1});
    HeroControl* hero = Hero();
    // Gives him time to reach the block, whose near face is at 1.3, so that the samples below
    // start when he is already stuck.
    Seconds(2);
    std::vector<bool> modes;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        modes.push_back(hero->movebyphysics);
    }
    // Eight samples have seven neighbouring pairs, so at least six switches allows one pair
    // without a change.
    int switches = 0;
    for (size_t i = 1; i < modes.size(); ++i) switches += modes[i] != modes[i - 1];
    EXPECT_GE(switches, 6) << "walking mode should flip nearly every step while stuck";
    // 1.5 less half the block's width is its near face at 1.3; neither walking mode may carry his
    // centre past it.
    EXPECT_LT(X(Find("Hero")), 1.5f - 0.2f);
}

}  // namespace
}  // namespace game::testing
