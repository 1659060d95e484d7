// Rocks' tags following their speed, impact sounds and camera shakes, and the goals: the
// chest that opens and the darkening of a spoiled goal.

#include "engine/scene_rig/skeleton_animation.h"
#include "engine/sprite/sprite_renderer.h"
#include "game/core/key_tag.h"
#include "game/puzzle/box.h"
#include "game/puzzle/chest_gold.h"
#include "game/puzzle/coin_goal.h"
#include "game/puzzle/rock.h"
#include "pieces_fixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Drives rocks and crates with gravity off at chosen speeds, and calls the chest and goal code
// directly, then checks what comes out: tags, sounds, camera-shake events, sprites and colours.
// The tag tests share one helper that collects a tag per frame, while the impact tests start a
// body just above a surface and count the events of the hit. The goal tests let a frame run before
// calling the opening or darkening code. World, sounds and bus come from the shared pieces
// fixture.
class RockTest : public PiecesTest {
  protected:
    // A rock floating without gravity, driven at the speeds of the table one frame each.
    template <typename RockType>
    std::vector<std::string> TagsAtSpeeds(engine::Object* rock, const std::vector<float>& speeds) {
        rock->AddComponent<RockType>();
        auto* body = rock->GetComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        std::vector<std::string> tags;
        for (float s : speeds) {
            // Set anew before each frame, so the tag read below answers to this speed and not to
            // what the last step left of the one before.
            body->SetVelocity({s, 0});
            Frames(1);
            tags.push_back(rock->Tag());
        }
        return tags;
    }
};

TEST_F(RockTest, RockIsHurtingAbove1Point3BothWaysAndKeepsItsTemplateTagUntilTheFirstChange) {
    engine::Object* rock = Ball("Rock", {0, 5}, 0.3f, KeyTag::RockHurt);
    // The first speed, 0.2, is slow, yet the tag stays RockHurt because no limit has been crossed
    // yet. 1.4 and 1.35 are hurting, 1.3 itself is not, and 2.0 turns the tag back.
    auto tags = TagsAtSpeeds<Rock>(rock, {0.2f, 1.4f, 1.35f, 1.3f, 0.5f, 2.0f});
    EXPECT_EQ(tags, (std::vector<std::string>{"RockHurt", "RockHurt", "RockHurt", "RockNoHurt",
                                              "RockNoHurt", "RockHurt"}));
}

TEST_F(RockTest, LavaStoneStaysHurtingWhileSlowingUntil0Point4) {
    engine::Object* rock = Ball("Stone", {0, 5}, 0.3f, KeyTag::RockNoHurt);
    // Between the two limits the tag depends on history: 0.9 reads RockNoHurt at the start and at
    // the end, while 0.6 and 0.41 still read RockHurt because 1.2 came before them. 0.4 itself
    // already ends it.
    auto tags = TagsAtSpeeds<LavaRock>(rock, {0.9f, 1.2f, 0.6f, 0.41f, 0.4f, 0.9f});
    EXPECT_EQ(tags, (std::vector<std::string>{"RockNoHurt", "RockHurt", "RockHurt", "RockHurt",
                                              "RockNoHurt", "RockNoHurt"}));
}

TEST_F(RockTest, HardHitOnAPlatformShakesTheCameraButTheSameHitOnABoxDoesNot) {
    struct Case {
        const char* groundTag;
        float speed;
        int shakes;
        int drops;
    };
    for (const Case& c :
         {Case{"Platform", 2.0f, 1, 1}, Case{"Box", 2.0f, 0, 1}, Case{"Platform", 1.2f, 0, 0}}) {
        SCOPED_TRACE(std::string(c.groundTag) + " at " + std::to_string(c.speed));
        engine::Object* ground = Box("Ground", {0, -0.5f}, {6, 1});
        ground->SetTag(c.groundTag);
        engine::Object* rock = Ball("Rock", {0, 0.36f}, 0.3f, KeyTag::RockNoHurt);
        rock->AddComponent<Rock>();
        auto* body = rock->GetComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetVelocity({0, -c.speed});
        // The bus count runs on from case to case, so the shakes of this hit are a difference; the
        // sound list is simply emptied.
        int shakesBefore = bus->Count(EventID::ShakeCam);
        sounds.clear();
        Frames(10);
        EXPECT_EQ(bus->Count(EventID::ShakeCam) - shakesBefore, c.shakes);
        EXPECT_EQ(SoundCount(SoundId::RockDrop), c.drops);
        // The next case puts new pieces in the same places, so the old ones have to be gone first
        // or the rock would start inside another.
        world.Destroy(*rock);
        world.Destroy(*ground);
        Frames(1);
    }
}

TEST_F(RockTest, BoxThudsOnlyAbove1Point7) {
    Floor(0);
    // The two speeds lie on either side of the limit; a hit at exactly 1.7 is not covered.
    for (float speed : {1.6f, 2.0f}) {
        engine::Object* box = Crate("Box", {0, 0.26f}, {0.5f, 0.5f}, KeyTag::Box);
        box->AddComponent<game::Box>();
        auto* body = box->GetComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetVelocity({0, -speed});
        sounds.clear();
        Frames(5);
        EXPECT_EQ(SoundCount(SoundId::Box), speed > 1.7f ? 1 : 0) << speed;
        world.Destroy(*box);
        Frames(1);
    }
}

class GoalTest : public PiecesTest {};

TEST_F(GoalTest, OpeningTheChestHidesItsSpriteAndShowsTheOpeningAnimation) {
    engine::Object* chest = Box("Chest", {0, 0}, {1, 0.8f});
    chest->SetTag(std::string(KeyTag::GoldChest));
    auto* sprite = chest->AddComponent<engine::SpriteRenderer>();
    auto* gold = chest->AddComponent<GoldChest>();
    engine::Object* animObject = Marker("Open", {0, 0}, chest);
    gold->skeletonAnimation =
        engine::HandleOf(animObject->AddComponent<engine::SkeletonAnimation>());
    // Hidden before the first frame, so if it is active at the end, OpenChest must have shown it.
    animObject->SetActive(false);
    Frames(1);
    gold->OpenChest();
    EXPECT_FALSE(sprite->Enabled());
    EXPECT_TRUE(animObject->ActiveInHierarchy());
}

TEST_F(GoalTest, DarkenedGoalFadesToTheSpoiledColourInOneSecond) {
    engine::Object* coin = Box("Coins", {0, 0}, {1, 0.5f});
    coin->SetTag(std::string(KeyTag::Coin));
    auto* sprite = coin->AddComponent<engine::SpriteRenderer>();
    auto* shine = Marker("Shine", {0, 0.2f}, coin)->AddComponent<engine::SpriteRenderer>();
    Frames(1);
    DarkenGoal(*coin);
    Seconds(0.5);
    EXPECT_GT(sprite->GetColor().r, kSpoiledGoalColor.r + 0.01f);
    // Brings the total to 1.05 s, just past the one-second fade. The child sprite is checked with
    // the parent's, because darkening has to reach the goal's children too.
    Seconds(0.55);
    for (auto* s : {sprite, shine}) {
        EXPECT_NEAR(s->GetColor().r, 51 / 255.f, 1e-4);
        EXPECT_NEAR(s->GetColor().a, 185 / 255.f, 1e-4);
    }
}

}  // namespace
}  // namespace game::testing
