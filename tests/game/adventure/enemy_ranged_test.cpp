#include "game/adventure/enemy_ranged.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider2d.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/sprite/sprite_renderer.h"
#include "game/adventure/enemies_manager.h"
#include "game/adventure/enemy_melee.h"
#include "game/core/key_tag.h"
#include "tests/game/adventure/adventure_fixture.h"

namespace game {
namespace {

using test::AdventureFixture;

// The real lanes template with its block at rest at x 5 and a hero stand-in (tagged "Hero",
// a box the size of the hero's body) standing 3 units in front of the first lane.
class RangedFixture : public AdventureFixture {
  protected:
    void SetUp() override {
        // Comes first, because the world used below belongs to the base fixture.
        AdventureFixture::SetUp();
        engine::Object* block = World().Instantiate("Adventure/Lanes");
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so manager_ is
        // not used while null.
        ASSERT_NE(block, nullptr);
        manager_ = block->GetComponent<EnemiesManager>();
        hero_ = World().CreateObject("HeroStandIn");
        hero_->SetTag(std::string(KeyTag::HeroTag));
        auto* body = hero_->AddComponent<engine::BoxCollider2D>();
        body->SetSize({0.6f, 1.5f});
        body->SetOffset({0, 0.75f});
        hero_->GetTransform().SetPosition(engine::Vec2{2, 0});
        // The hero is handed over before the first frame and the reset, so the lanes have a target
        // from the start.
        manager_->Hero = hero_->GetHandle();
        Frames(1);
        manager_->ResetAll();
        // Has to follow the reset for the block to stay at rest, three units from the hero.
        manager_->run = false;
    }
    EnemyAdv* Spawn(int kind, int pos = 0) {
        manager_->Lane(0)->SpawnEnemy(kind, false, 3, pos);
        return manager_->Lane(0)->Enemies[pos].Get();
    }
    // Null for the melee kinds, which the test of all kinds uses to tell them apart.
    static EnemyProjectile* ProjectileOf(EnemyAdv* enemy) {
        return enemy->GetObject().GetComponentInChildren<EnemyProjectile>(true);
    }
    // One enabled renderer is enough to count as shown; hidden means that all of them are off.
    static bool Shown(EnemyProjectile* p) {
        bool shown = false;
        for (auto* s : p->GetObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            shown |= s->Enabled();
        return shown;
    }
    // Steps frames until `done` or `seconds` have passed; the time it took.
    template <typename F>
    double StepUntil(F done, double seconds) {
        // The condition is tested before the first frame, so the result is 0 if it already holds.
        // A timeout is visible only in the returned time, so callers check the outcome themselves.
        double t = 0;
        while (!done() && t < seconds) {
            Frames(1);
            t += 1.0 / 60;
        }
        return t;
    }

    EnemiesManager* manager_ = nullptr;
    engine::Object* hero_ = nullptr;
};

TEST_F(RangedFixture, EveryKindLoadsWithItsBehaviourAndRangedKindsWithTheirProjectile) {
    struct Kind {
        int kind;
        bool (*is)(EnemyAdv*);
    };
    const Kind kinds[] = {
        {0, [](EnemyAdv* e) { return dynamic_cast<Enemy0*>(e) != nullptr; }},
        {1, [](EnemyAdv* e) { return dynamic_cast<Enemy0*>(e) != nullptr; }},
        {2,
         [](EnemyAdv* e) {
             // The cast is tested before the handle is read, so an enemy of another class gives
             // false and no null access.
             return dynamic_cast<Enemy2*>(e) && dynamic_cast<Enemy2*>(e)->arrowEnemy2;
         }},
        {3,
         [](EnemyAdv* e) {
             return dynamic_cast<Enemy2*>(e) && dynamic_cast<Enemy2*>(e)->arrowEnemy2;
         }},
        {4,
         [](EnemyAdv* e) {
             return dynamic_cast<Enemy4*>(e) && dynamic_cast<Enemy4*>(e)->rockEnemy4;
         }},
        {5,
         [](EnemyAdv* e) {
             return dynamic_cast<Enemy5*>(e) && dynamic_cast<Enemy5*>(e)->arrowEnemy5;
         }},
        {6, [](EnemyAdv* e) { return dynamic_cast<Enemy6*>(e) != nullptr; }},
        {7, [](EnemyAdv* e) { return dynamic_cast<Enemy7*>(e) != nullptr; }},
        {8,
         [](EnemyAdv* e) {
             return dynamic_cast<Enemy8*>(e) && dynamic_cast<Enemy8*>(e)->bulletEnemy8;
         }},
        {9, [](EnemyAdv* e) { return dynamic_cast<Enemy9*>(e) != nullptr; }},
    };
    for (const Kind& k : kinds) {
        LaneEnemy* lane = manager_->Lane(k.kind % 3);
        // Ten kinds share three lanes, so slot 0 must be emptied first: kind 3 goes where kind 0
        // stood.
        lane->ResetLane();
        lane->SpawnEnemy(k.kind, false, 1, 0);
        EnemyAdv* enemy = lane->Enemies[0].Get();
        ASSERT_NE(enemy, nullptr) << "kind " << k.kind;
        EXPECT_EQ(static_cast<int>(enemy->enemyNumber), k.kind);
        EXPECT_TRUE(k.is(enemy)) << "kind " << k.kind;
        // Index 0 is the row of level 1, the level spawned above.
        EXPECT_FLOAT_EQ(enemy->starthp, Tables().enemyProperties[k.kind].listdata.at(0).Hp);
        if (EnemyProjectile* p = ProjectileOf(enemy)) {
            Frames(1);
            EXPECT_FALSE(Shown(p)) << "kind " << k.kind << ": the projectile rests hidden";
            EXPECT_EQ(p->owner.Get(), enemy);
        }
    }
}

// The hit event tells which effect the hero shows, and the sound serves as the count of shots
// fired.
struct ShotCase {
    int kind;
    EventID hit;
    SoundId sound;
};

class ShotTest : public RangedFixture, public ::testing::WithParamInterface<ShotCase> {};

// Changes the attack in mid-flight to see when it is read, then lets the loop run to compare shots
// with blows.
TEST_P(ShotTest, EachShotLandsOneBlowWithTheAttackAtTheMomentOfTheHit) {
    const ShotCase& c = GetParam();
    EnemyAdv* enemy = Spawn(c.kind);
    ASSERT_NE(enemy, nullptr);
    EnemyProjectile* p = ProjectileOf(enemy);
    ASSERT_NE(p, nullptr);
    // A local position, so it is later compared with the projectile's local position and not its
    // place in the world.
    const engine::Vec3 rest = p->startPos;
    Frames(1);
    Post(EventID::StopAndFight);
    StepUntil([&] { return Sounds(c.sound) == 1; }, 2);
    ASSERT_EQ(Sounds(c.sound), 1) << "the strike's atk event shoots";
    EXPECT_TRUE(Shown(p));
    // The hero's feet are at y 0, so the target's height is the aim offset itself.
    EXPECT_NEAR(p->target.y, p->Flight().aimOffset, 1e-4) << "aimed above the hero's feet";
    enemy->atk = 42.5f;  // what the hit carries is the attack when it lands
    StepUntil([&] { return Count(EventID::DameToHero) > 0; }, 1);
    ASSERT_EQ(Count(EventID::DameToHero), 1);
    EXPECT_EQ(Count(c.hit), 1);
    for (const auto& e : posted_) {
        if (e.id == EventID::DameToHero) {
            EXPECT_FLOAT_EQ(std::get<float>(e.param), 42.5f);
        }
    }
    EXPECT_TRUE(p->onTarget);
    EXPECT_FALSE(Shown(p));
    Seconds(0.25);
    EXPECT_FALSE(p->onTarget);
    EXPECT_EQ(p->GetTransform().LocalPosition(), rest) << "back at rest 0.2 s after the hit";
    // The hero stays in the way, yet every shot lands once.
    const int shots = Sounds(c.sound);
    Seconds(8);
    EXPECT_GE(Sounds(c.sound), shots + 2);
    // The numbers must match exactly: a shot that struck twice in passing through the box, or one
    // that missed, would break this.
    EXPECT_EQ(Count(EventID::DameToHero), Sounds(c.sound));
    EXPECT_EQ(Count(c.hit), Sounds(c.sound));
    EXPECT_EQ(Count(EventID::HitHeroMelee), 0);
}

// Kind 8 alone has a hit event of its own. The last argument names each test after its kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShotTest,
    ::testing::Values(ShotCase{2, EventID::HitHeroRanged, SoundId::Enemy2_3Hit},
                      ShotCase{3, EventID::HitHeroRanged, SoundId::Enemy2_3Hit},
                      ShotCase{4, EventID::HitHeroRanged, SoundId::Enemy4Shoot},
                      ShotCase{5, EventID::HitHeroRanged, SoundId::Enemy5Shoot},
                      ShotCase{8, EventID::HitByEnemy8, SoundId::Enemy8Atk}),
    [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

// Both shots leave for the spot where the hero stands; he is then moved away so that neither can
// touch him.
TEST_F(RangedFixture, AMissedArrowStaysAtItsTargetAndAMissedRockReturnsWhenItsFallEnds) {
    EnemyAdv* archer = Spawn(2, 0);
    EnemyAdv* thrower = Spawn(4, 1);
    EnemyProjectile* arrow = ProjectileOf(archer);
    EnemyProjectile* rock = ProjectileOf(thrower);
    Frames(1);
    Post(EventID::StopAndFight);
    // Waits until both are in the air, since moving the hero earlier would change where they aim.
    StepUntil([&] { return Shown(arrow) && Shown(rock); }, 2);
    ASSERT_TRUE(Shown(arrow));
    ASSERT_TRUE(Shown(rock));
    hero_->GetTransform().SetPosition(engine::Vec2{-20, 0});  // walked on, out of the way
    const double rockFlight = StepUntil([&] { return !Shown(rock); }, 1);
    // Both left within a frame of each other; the rock comes back as its fall ends (0.4 s).
    EXPECT_NEAR(rockFlight, 0.4, 0.1);
    EXPECT_EQ(rock->GetTransform().LocalPosition(), rock->startPos);
    EXPECT_FALSE(rock->onTarget);
    // Gives the arrow time to finish its flight as well before its resting place is checked.
    Seconds(0.2);
    EXPECT_EQ(Count(EventID::DameToHero), 0);
    EXPECT_TRUE(Shown(arrow)) << "a missed arrow stays visible at its target";
    // The target is a point in the world, whereas the rock's rest above is local to its thrower.
    EXPECT_NEAR(arrow->GetTransform().Position().x, arrow->target.x, 1e-3);
    EXPECT_NEAR(arrow->GetTransform().Position().y, arrow->target.y, 1e-3);
}

TEST_F(RangedFixture, NoLanesHeroNoShot) {
    EnemyAdv* archer = Spawn(2);
    EnemyProjectile* arrow = ProjectileOf(archer);
    Frames(1);
    manager_->Hero = {};
    const engine::Vec3 before = arrow->GetTransform().LocalPosition();
    // Called directly, without a strike, so the empty hero handle is the one thing that can hold
    // the shot back.
    arrow->Shoot();
    Seconds(0.6);
    EXPECT_FALSE(Shown(arrow));
    EXPECT_EQ(arrow->GetTransform().LocalPosition(), before);
    EXPECT_EQ(Count(EventID::DameToHero), 0);
}

}  // namespace
}  // namespace game
