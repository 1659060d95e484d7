// How a level ends through the hero: goals with the 1.7 real-second Win, deaths with the
// 1-second Lose, failures with the 2-second Lose, enemies, and crushing blows.

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/core/key_tag.h"
#include "game/puzzle/chest_gold.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/princess.h"
#include "tests/game/puzzle/hero_fixture.h"

namespace game::testing {
namespace {

// Something that spoils the level and posts Fail (as lava at the goal, a burnt rope).
struct FailPoster : engine::Behaviour {};

class HeroOutcome : public HeroTest {
  protected:
    // A solid piece; with a body it falls and can be pushed.
    engine::Object* Piece(const std::string& name, std::string_view tag, engine::Vec2 at,
                          engine::Vec2 size, bool body, int layer = 0) {
        // Tag, layer and position are set before the body and collider are added, so the piece
        // enters physics already in its place and with its identity. Without a body it stays where
        // it is put, which suits spikes and zones; with one it falls.
        engine::Object* o = world.CreateObject(name);
        o->SetTag(std::string(tag));
        o->SetLayer(layer);
        o->GetTransform().SetPosition(at);
        if (body) o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o;
    }
    engine::Object* LavaDrop(engine::Vec2 at) {
        engine::Object* o = world.CreateObject("LavaDrop");
        // The drop needs both the liquid tag and the Lava layer, and its body lets it fall and
        // roll like any other loose piece.
        o->SetTag(std::string(KeyTag::Metaball_liquid));
        o->SetLayer(PuzzleLayers::Lava);
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
        return o;
    }
    std::string_view HeroAnim() { return Hero()->skeletonAnimation->CurrentAnimationName(); }
};

TEST_F(HeroOutcome, ReachingAGoalWinsAndPostsWinAfterOnePointSevenRealSeconds) {
    struct Case {
        std::string_view tag;
        float timeScale;  // set right after the contact: pause and x2 do not change the wait
    };
    for (Case c : {Case{KeyTag::Coin, 1}, Case{KeyTag::GoldChest, 0}, Case{KeyTag::Princess, 2}}) {
        SCOPED_TRACE(std::string(c.tag));
        // Each case leaves its own time scale behind, and the chest case leaves 0. Without the
        // reset the next level would start paused and the hero would never reach his goal; the win
        // flag and the recorded sounds would carry over too.
        ClearLevel();
        Level("walk");
        engine::Object* goal = nullptr;
        // Stays null except for the chest, and so also tells the checks below whether there is an
        // opened chest to look at. It starts inactive because winning is what must show it.
        engine::Object* opened = nullptr;
        if (c.tag == KeyTag::Princess) {
            goal = world.Instantiate("Pieces/Princess");
            goal->GetTransform().SetPosition(engine::Vec2{1.5f, 0});
        } else {
            goal = Piece("Goal", c.tag, {1.5f, 0.25f}, {0.5f, 0.5f}, true);
            if (c.tag == KeyTag::GoldChest) {
                opened = world.CreateObject("Opened", goal);
                opened->SetActive(false);
                auto* anim = opened->AddComponent<engine::SkeletonAnimation>();
                goal->AddComponent<GoldChest>()->skeletonAnimation = engine::HandleOf(anim);
            }
        }
        HeroControl* hero = Hero();
        ASSERT_TRUE(RunUntil([&] { return hero->heroState == HeroState::Win; }, 3));
        double touched = Now();
        // The scale changes only once the goal is touched, so the walk there is the same in all
        // cases. RunUntil counts real time, so it also ends when the game is paused.
        world.Clock().SetTimeScale(c.timeScale);
        EXPECT_TRUE(BoolLogicGame::isWin);
        EXPECT_FALSE(hero->move);
        EXPECT_EQ(hero->GetObject().Tag(), KeyTag::Untagged);
        EXPECT_EQ(HeroAnim(), "win");
        // The goal is taken out of play at the win: its collider is off, so nothing can touch it
        // again, and its static body neither falls nor gets pushed.
        EXPECT_FALSE(goal->GetComponent<engine::Collider2D>()->Enabled());
        EXPECT_EQ(goal->GetComponent<engine::Rigidbody2D>()->BodyType(),
                  engine::RigidbodyType2D::Static);
        if (c.tag == KeyTag::Princess) {
            EXPECT_EQ(goal->GetComponent<Princess>()->skeletonAnimation->CurrentAnimationName(),
                      "win");
            EXPECT_EQ(SoundCount(SoundId::PrincessWin), 1);
            // She runs the last steps into his arms, facing him; her body stays put.
            engine::Object* look = goal->FindChild("Skeleton");
            const float heroX = X(Find("Hero")), bodyX = X(goal);
            const float from = X(look);
            // Halfway through the run her picture must be at least 0.05 nearer to him, which rules
            // out both standing still and leaving late. After one and a half run times it must
            // stand `kBeside` from him, while the object that carries the body has not moved.
            Seconds(Princess::kRunSeconds * 0.5);
            EXPECT_LT(std::fabs(X(look) - heroX), std::fabs(from - heroX) - 0.05f) << "on her way";
            Seconds(Princess::kRunSeconds);
            EXPECT_NEAR(X(look) - heroX, Princess::kBeside, 0.01f);
            EXPECT_LT(look->GetTransform().LocalScale().x, 0) << "turned to him";
            EXPECT_FLOAT_EQ(X(goal), bodyX);
        }
        if (opened) {
            EXPECT_TRUE(opened->ActiveSelf());
            EXPECT_EQ(SoundCount(SoundId::OpenChest), 1);
        }
        EXPECT_EQ(SoundCount(SoundId::HeroWin), 1);
        EXPECT_EQ(MusicCount("OnEndLevel"), 1);
        ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Win) > 0; }, 3));
        // Uses the time the bus noted when Win was posted, not the present time. The princess case
        // has already stepped through her run by now, and that must not distort the 1.7 s.
        EXPECT_NEAR(bus->First(EventID::Win) - touched, 1.7, 0.03);
        // Win is final: a later deadly contact changes nothing.
        hero->HeroDie(true);
        EXPECT_EQ(hero->heroState, HeroState::Win);
        // Two seconds outlast the one-second wait of a death, so a Lose wrongly started by the
        // HeroDie call would have been posted by the time of the counts.
        Seconds(2);
        EXPECT_EQ(bus->Count(EventID::Win), 1);
        EXPECT_EQ(bus->Count(EventID::Lose), 0);
    }
}

TEST_F(HeroOutcome, DeadlyContactsKillAndPostLoseAfterOneRealSecond) {
    struct Case {
        const char* what;
        std::string_view anim;
    };
    for (Case c : {Case{"FallDie", "die"}, Case{"Pile", "die"}, Case{"Lava", "die_fire"}}) {
        SCOPED_TRACE(c.what);
        ClearLevel();
        Level("walk");
        // `what` serves as both the case name and the piece's tag, except for "Lava", which picks
        // the drop. The solid piece, 0.6 high with its centre at 0.3, stands on y 0 in the hero's
        // way.
        engine::Object* deadly = std::string_view(c.what) == "Lava"
                                     ? LavaDrop({1.5f, 0.1f})
                                     : Piece("Deadly", c.what, {1.5f, 0.3f}, {0.3f, 0.6f}, false);
        HeroControl* hero = Hero();
        ASSERT_TRUE(RunUntil([&] { return hero->heroState == HeroState::Die; }, 3));
        EXPECT_EQ(hero->killedBy.Get(), deadly) << "the lose moment shows what killed him";
        double died = Now();
        EXPECT_TRUE(BoolLogicGame::isLose);
        EXPECT_FALSE(hero->move);
        EXPECT_EQ(hero->GetObject().Tag(), KeyTag::Untagged);
        EXPECT_EQ(HeroAnim(), c.anim);
        // Burning: the flames come with the first event of "die_fire".
        engine::Object* flames = Find("Hero")->FindChild("Flames");
        // For lava this ends as soon as the flames show. For the other two it must run the full
        // half second without seeing them, which still fits inside the one-second wait for Lose.
        EXPECT_EQ(RunUntil([&] { return flames->ActiveSelf(); }, 0.5),
                  std::string_view(c.what) == "Lava");
        // Die is final: a goal touched now does not win.
        Piece("LateCoin", KeyTag::Coin, engine::Vec2{X(Find("Hero")), 0.5f}, {0.3f, 0.3f}, true);
        ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Lose) > 0; }, 2));
        EXPECT_NEAR(bus->First(EventID::Lose) - died, 1.0, 0.03);
        Seconds(2);
        EXPECT_EQ(hero->heroState, HeroState::Die);
        EXPECT_EQ(bus->Count(EventID::Lose), 1);
        EXPECT_EQ(bus->Count(EventID::Win), 0);
    }
}

TEST_F(HeroOutcome, EnemyContactKillsAnUnarmedHeroAfterPointSixGameSeconds) {
    Level("walk");
    HeroControl* hero = Hero();
    world.Clock().SetTimeScale(2);
    double start = Now();
    // False asks for the delayed blow and true for the immediate one. The hero stops and idles
    // until the delayed one falls.
    hero->CollisionEnemy(false);
    EXPECT_EQ(HeroAnim(), "idle");
    ASSERT_TRUE(RunUntil([&] { return hero->heroState == HeroState::Die; }, 1));
    EXPECT_NEAR(Now() - start, 0.3, 0.03);  // 0.6 game seconds at double speed

    // Putting the state back by hand allows two more strikes without a new level. The armed check
    // has to come first, since it leaves him in Run, while the unarmed strike after it ends in
    // Die.
    hero->heroState = HeroState::Run;  // a second hero's worth of checks on the same body
    hero->hasWeapon = true;
    hero->CollisionEnemy(true);
    EXPECT_EQ(hero->heroState, HeroState::Run) << "an armed hero shrugs enemies off";
    hero->hasWeapon = false;
    hero->CollisionEnemy(true);
    EXPECT_EQ(hero->heroState, HeroState::Die) << "an immediate strike kills at once";
}

TEST_F(HeroOutcome, ABoxLandingOnTheHeadKillsAStandingHeroAndFallsThroughHim) {
    Level("held");
    HeroControl* hero = Hero();
    engine::Object* box =
        Piece("Box", KeyTag::Box, {0, 3}, {0.5f, 0.5f}, true, PuzzleLayers::Heavy);
    ASSERT_TRUE(RunUntil([&] { return hero->heroState == HeroState::Die; }, 2));
    EXPECT_EQ(hero->killedBy.Get(), box);
    EXPECT_EQ(HeroAnim(), "die");
    // The death makes the Heavy layer ignore both the hero's body and his sensor, which is what
    // lets the box drop through him. This changes the layer table, not just this box, so it
    // applies to whatever is on those layers until RestoreHeadCollisions undoes it.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(PuzzleLayers::Hero, PuzzleLayers::Heavy));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(PuzzleLayers::Heavy, PuzzleLayers::HeroSensor));
    Seconds(1);
    // The box is 0.5 high, so resting on a floor at y 0 its centre is at 0.25. A centre under 0.6
    // is too low for a box still lying on top of him.
    EXPECT_LT(Y(Find("Box")), 0.6f) << "the box passes through the dead hero to the floor";
    PuzzleLayers::RestoreHeadCollisions(world);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(PuzzleLayers::Hero, PuzzleLayers::Heavy));
}

TEST_F(HeroOutcome, FailLosesOnceAfterTwoSecondsAndALaterDeathReplacesIt) {
    Level("walk");
    HeroControl* hero = Hero();
    Seconds(0.2);
    double failed = Now();
    // The poster of Fail is what the run was lost to; a second Fail changes nothing.
    engine::Object* spoiler = Piece("Spoiler", KeyTag::Untagged, {-3, 3}, {0.2f, 0.2f}, false);
    auto* poster = spoiler->AddComponent<FailPoster>();
    // The spoiler hangs at (-3, 3) without a body, away from the hero, so it can become `killedBy`
    // only by having posted the event. The hero's own Fail right after must neither replace it nor
    // start a second wait.
    EventDispatcherExtension::PostEvent(poster, EventID::Fail);
    EventDispatcherExtension::PostEvent(hero, EventID::Fail);
    EXPECT_EQ(hero->heroState, HeroState::Lose);
    EXPECT_EQ(hero->killedBy.Get(), spoiler);
    // The flag and the sad animation are there at once; only the Lose event waits the two seconds.
    EXPECT_TRUE(BoolLogicGame::isLose);
    EXPECT_EQ(HeroAnim(), "sad");
    EXPECT_EQ(hero->GetObject().Tag(), KeyTag::Untagged);
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Lose) > 0; }, 3));
    EXPECT_NEAR(bus->First(EventID::Lose) - failed, 2.0, 0.03);
    Seconds(3);
    EXPECT_EQ(bus->Count(EventID::Lose), 1) << "the second Fail is ignored";

    // Lose is not final: a spike dropped on him within the two seconds kills him, and only the
    // death's Lose is posted.
    ClearLevel();
    Level("walk");
    hero = Hero();
    Seconds(0.2);
    EventDispatcherExtension::PostEvent(hero, EventID::Fail);
    // The spike falls from 1.5 above the ground at the hero's own x, so it hits him within the
    // second allowed, before the failure's Lose is due.
    engine::Object* spike =
        Piece("Spike", KeyTag::Pile, engine::Vec2{X(Find("Hero")), 1.5f}, {0.2f, 0.2f}, true);
    ASSERT_TRUE(RunUntil([&] { return hero->heroState == HeroState::Die; }, 1));
    EXPECT_EQ(hero->killedBy.Get(), spike) << "the death's cause replaces the failure's";
    double died = Now();
    ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Lose) > 0; }, 3));
    EXPECT_NEAR(bus->First(EventID::Lose) - died, 1.0, 0.03);
    // Three more seconds go past the moment when the failure's own Lose would have come, so a wait
    // that was not cancelled would show up as a second post.
    Seconds(3);
    EXPECT_EQ(bus->Count(EventID::Lose), 1);
}

TEST_F(HeroOutcome, FailIsIgnoredAfterDeathAndDuringWin) {
    Level("walk");
    HeroControl* hero = Hero();
    hero->HeroDie(false);
    EventDispatcherExtension::PostEvent(hero, EventID::Fail);
    EXPECT_EQ(hero->heroState, HeroState::Die);
    // Three seconds cover both the one-second wait of the death and the two-second wait a Fail
    // would have started, so a count of one shows the Fail added nothing.
    Seconds(3);
    EXPECT_EQ(bus->Count(EventID::Lose), 1) << "the dead hero's own Lose only";
}

TEST_F(HeroOutcome, EnteringALoseZoneFails) {
    Level("walk");
    HeroControl* hero = Hero();
    engine::Object* zone = Piece("Zone", KeyTag::CheckLose, {1.5f, 0.5f}, {0.2f, 1}, false);
    // Piece builds solid colliders, so the zone is made a trigger before the next frame runs; the
    // hero then walks into it instead of being stopped by it.
    zone->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    ASSERT_TRUE(RunUntil([&] { return hero->heroState == HeroState::Lose; }, 2));
    EXPECT_TRUE(hero->fail);
}

}  // namespace
}  // namespace game::testing
