// The princess: what kills her, the 0.7 real-second Lose, and what does not harm her.

#include "game/puzzle/princess.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/core/key_tag.h"
#include "tests/game/puzzle/hero_fixture.h"

namespace game::testing {
namespace {

// Puts a fresh princess into the rebuilt "held" level, then either sends tagged bodies at her or
// calls PrincessDie directly. The outcome is read from her animation, the sound count and the time
// of the first Lose on the bus. PlaceHer has to run before the princess or her object is used, and
// the table test runs it again for each case.
class PrincessDeath : public HeroTest {
  protected:
    Princess* princess = nullptr;
    engine::Object* her = nullptr;

    // The princess alone on a floor (the hero held far away).
    void PlaceHer() {
        // The old level goes first, because the table test expects one death sound and a fresh
        // Lose for each case.
        ClearLevel();
        Level("held");
        her = world.Instantiate("Pieces/Princess");
        // The coordinates of the pieces in the tests are chosen around this point.
        her->GetTransform().SetPosition(engine::Vec2{4, 0});
        princess = her->GetComponent<Princess>();
        Frames(2);
    }
    engine::Object* Piece(std::string_view tag, engine::Vec2 at, engine::Vec2 size, int layer = 0) {
        engine::Object* o = world.CreateObject("Piece");
        // Tag and layer are set before the body and collider exist, so the first contact already
        // sees the right ones.
        o->SetTag(std::string(tag));
        o->SetLayer(layer);
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o;
    }
};

TEST_F(PrincessDeath, DeadlyThingsKillHerAndLoseFollowsInPointSevenRealSeconds) {
    struct Case {
        const char* what;
        std::string_view tag;
        engine::Vec2 at;
        engine::Vec2 velocity;
        int layer;
    };
    // The first four start to her right and move left: the lava drop is 0.5 away at 3 units a
    // second, so its centre would reach hers in about 0.17 s. The box starts above her with no
    // speed and has to fall.
    const Case cases[] = {
        {"lava drop", KeyTag::Metaball_liquid, {4.5f, 0.3f}, {-3, 0}, PuzzleLayers::Lava},
        {"spike", KeyTag::Pile, {4.6f, 0.3f}, {-3, 0}, 0},
        {"deadly floor", KeyTag::FallDie, {4.6f, 0.3f}, {-3, 0}, 0},
        {"rolling rock", KeyTag::RockHurt, {4.8f, 0.3f}, {-4, 0}, PuzzleLayers::Heavy},
        {"box on her head", KeyTag::Box, {4, 2.5f}, {0, 0}, PuzzleLayers::Heavy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceHer();
        engine::Object* piece = Piece(c.tag, c.at, {0.25f, 0.25f}, c.layer);
        piece->GetComponent<engine::Rigidbody2D>()->SetVelocity(c.velocity);
        ASSERT_TRUE(RunUntil(
            [&] { return princess->skeletonAnimation->CurrentAnimationName() == "die"; }, 2));
        // Taken on the frame where the death animation is first seen, so it can trail the blow
        // slightly; the 0.03 tolerance below leaves room for that.
        double hit = Now();
        world.Clock().SetTimeScale(0);  // paused: the wait is in real time
        EXPECT_EQ(SoundCount(SoundId::PrincessDie), 1);
        ASSERT_TRUE(RunUntil([&] { return bus->Count(EventID::Lose) > 0; }, 2));
        EXPECT_NEAR(bus->First(EventID::Lose) - hit, 0.7, 0.03);
        EXPECT_FALSE(her->ActiveSelf());
        EXPECT_FALSE(BoolLogicGame::isLose) << "her death does not mark the level lost";
    }
}

TEST_F(PrincessDeath, RestingRocksAndBoxesBesideHerAreHarmless) {
    PlaceHer();
    // Both pieces are 0.25 wide with centres 0.45 from hers, so their near sides are 0.325 from
    // her centre. They start almost on the ground and get no velocity.
    Piece(KeyTag::RockNoHurt, {4.45f, 0.13f}, {0.25f, 0.25f}, PuzzleLayers::Heavy);
    Piece(KeyTag::Box, {3.55f, 0.13f}, {0.25f, 0.25f}, PuzzleLayers::Heavy);
    Seconds(2);
    EXPECT_TRUE(her->ActiveSelf());
    EXPECT_EQ(bus->Count(EventID::Lose), 0);
}

TEST_F(PrincessDeath, ASecondBlowWhileDyingReplaysTheDeathButLoseIsPostedOnce) {
    PlaceHer();
    princess->PrincessDie();
    double first = Now();
    Seconds(0.3);
    // At 0.3 s the first wait is still running. A second wait of 0.7 s would end at 1.0 s, and the
    // 2 s step below passes both moments.
    princess->PrincessDie();
    EXPECT_EQ(SoundCount(SoundId::PrincessDie), 2);
    Seconds(2);
    // The first sequence removes her; the second, hosted by her, ends with her.
    EXPECT_EQ(bus->Count(EventID::Lose), 1);
    // Measured from the first call, so a second blow must not restart or delay the wait.
    EXPECT_NEAR(bus->First(EventID::Lose) - first, 0.7, 0.03);
    princess->PrincessDie();  // gone: refused (and logged)
    Seconds(1);
    EXPECT_EQ(bus->Count(EventID::Lose), 1);
}

}  // namespace
}  // namespace game::testing
