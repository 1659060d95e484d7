/*
 * Puts the hero template into the world and drives him through saved levels, bus events and
 * stepped time. His level is read from the settings as he starts, so these are written before he
 * is made. The attack loop makes a pass every 1.3 s, choosing a skill when it is unlocked, off
 * cooldown and paid for in mana, and a normal strike otherwise; the blow is posted as text when
 * the animation fires its atk event. Blows given and taken bring mana back. Lanes stop him and
 * send him on when they close, and the last test checks the art this relies on.
 */
#include "game/adventure/hero_adv.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/draw/draw_list.h"
#include "engine/rig/rig_data.h"
#include "engine/rig/rig_library.h"
#include "engine/rig/rig_player.h"
#include "engine/scene_particles/particle_system.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/sprite/text_mesh.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure/effect_hero.h"
#include "game/adventure/enemies_manager.h"
#include "game/adventure/enemy_adv.h"
#include "game/adventure/hero_range_attack.h"
#include "game/adventure/skill_hero.h"
#include "game/core/key_tag.h"
#include "game/economy/booster_manager.h"
#include "tests/game/adventure/adventure_fixture.h"

namespace game {
namespace {

using test::AdventureFixture;

class HeroAdvTest : public AdventureFixture {
  protected:
    void SetUp() override {
        AdventureFixture::SetUp();
        // The events go into the same posted_ list that the base fills, so an id listed here as
        // well as there would be counted twice.
        for (EventID id :
             {EventID::DameToLane1, EventID::DameToLane2, EventID::DameToLane3, EventID::HeroSkill1,
              EventID::HeroSkill2, EventID::HeroRun, EventID::HeroStop, EventID::StopAndFight,
              EventID::ShowLoseStageAdv, EventID::CountDownSkill1, EventID::CountDownSkill2,
              EventID::NewStage})  // and those the base records
            Bus()->RegisterListener(
                id, Listener(&lanePosts_, [this, id](engine::Component*, const EventParam& p) {
                    posted_.push_back({id, p});
                }));
    }

    // The hero template at upgrade level `level`, started.
    HeroAdv* MakeHero(int level) {
        // Written before the hero is made, because he loads his level on starting.
        engine::SettingsStore& store = game_->GetEngine().Store();
        store.SetInt(KeySave::LevelUpgradleHeroAdv, level);
        store.SetInt(KeySave::Skill1HeroLevel, 1);
        store.SetInt(KeySave::Skill2HeroLevel, 1);
        engine::Object* made = World().Instantiate("Adventure/Hero");
        EXPECT_NE(made, nullptr);
        HeroAdv* hero = made ? made->GetComponent<HeroAdv>() : nullptr;
        // Lets the hero start and load his stats; tests read them straight after this call.
        Frames(1);
        return hero;
    }
    // The template carries both the hit effects and the skill effects. It is separate from the
    // hero, so tests that need them make it themselves.
    engine::Object* MakeEffects() {
        engine::Object* made = World().Instantiate("Adventure/Effects");
        EXPECT_NE(made, nullptr);
        Frames(1);
        return made;
    }
    // Starts the attack loop on lane `lane` as the range does.
    void StartFighting(HeroAdv* hero, int lane) {
        // Lanes count from 0 here and from 1 in the events: lane 0 is struck through DameToLane1.
        // Both fields are set before Attack, whose first pass begins at once.
        hero->fightCurrentLane = lane;
        hero->attack = true;
        hero->Attack();
    }
    // Only for events that carry text: std::get throws if the parameter holds another type.
    std::vector<std::string> Texts(EventID id) const {
        std::vector<std::string> out;
        for (const auto& e : posted_)
            if (e.id == id) out.push_back(std::get<std::string>(e.param));
        return out;
    }
    std::string_view Animation(HeroAdv* hero) const {
        return hero->skeletonAnimation->CurrentAnimationName();
    }
    // Row 0 belongs to level 1, so level must be at least 1.
    const HeroProperties& HeroRow(int level) const {
        return Tables().heroProperties.listdataHero.at(level - 1);
    }

    // Only the address is used, so the value never changes.
    int lanePosts_ = 0;  // the key of this fixture's listeners
};

TEST_F(HeroAdvTest, StatsOfTheUpgradeLevelAndSkillsUnlockAt30And100) {
    struct Case {
        int level;
        bool skill1, skill2;
    };
    // Each limit is tried from both sides: 29 and 30 for the first skill, 99 and 100 for the
    // second.
    for (Case c : {Case{29, false, false}, Case{30, true, false}, Case{99, true, false},
                   Case{100, true, true}}) {
        SCOPED_TRACE(c.level);
        HeroAdv* hero = MakeHero(c.level);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->level, c.level);
        EXPECT_FLOAT_EQ(hero->atk, HeroRow(c.level).Atk);
        EXPECT_FLOAT_EQ(hero->hp, HeroRow(c.level).Hp);
        EXPECT_FLOAT_EQ(hero->starthp, HeroRow(c.level).Hp);
        EXPECT_FLOAT_EQ(hero->def, HeroRow(c.level).Def);
        // Despite its name this is the factor applied to a critical strike, not the chance of one.
        EXPECT_FLOAT_EQ(hero->critRateDame, HeroRow(c.level).CritDame);
        EXPECT_EQ(hero->isSkill1unlock, c.skill1);
        EXPECT_EQ(hero->isSkill2unlock, c.skill2);
        EXPECT_EQ(hero->level_skill1, 1);
    }
}

TEST_F(HeroAdvTest, FirstPlaySetsUpLevelOneAndSavesTheUpgradeAndSkillLevels) {
    engine::SettingsStore& store = game_->GetEngine().Store();
    // The missing key is what makes this a first play. MakeHero would write it, so the hero is
    // instantiated by hand.
    store.DeleteKey(KeySave::LevelUpgradleHeroAdv);
    engine::Object* made = World().Instantiate("Adventure/Hero");
    ASSERT_NE(made, nullptr);
    HeroAdv* hero = made->GetComponent<HeroAdv>();
    Frames(1);
    EXPECT_EQ(hero->level, 0) << "nothing to load before the first play";
    Post(EventID::FirstPlay);
    EXPECT_EQ(hero->level, 1);
    EXPECT_FLOAT_EQ(hero->hp, HeroRow(1).Hp);
    EXPECT_FLOAT_EQ(hero->atk, HeroRow(1).Atk);
    // Checks the store as well as the hero, since the next start loads from there.
    EXPECT_EQ(store.GetInt(KeySave::LevelUpgradleHeroAdv), 1);
    EXPECT_EQ(store.GetInt(KeySave::Skill1HeroLevel), 1);
    EXPECT_EQ(store.GetInt(KeySave::Skill2HeroLevel), 1);
    EXPECT_EQ(store.GetInt(KeySave::CurSkinHero), 1);
    EXPECT_EQ(hero->skeletonAnimation->SkinName(), "skin1");
    EXPECT_EQ(store.PendingChanges(), 0u) << "saved at once";
}

TEST_F(HeroAdvTest, ABlowAboveTheDefenceCostsTheDifferenceAnyOtherAFlat10) {
    HeroAdv* hero = MakeHero(10);
    // With defence 25, a blow of 30 takes 5, but one of 25 or 20 takes the flat 10. A blow just
    // above the defence therefore hurts less than a weaker one.
    struct Case {
        float blow, taken;
        const char* shown;
    };
    // 27.2 - 25 is 2.1999989 as a float: it still reads as the blow the player saw.
    for (Case c : {Case{27.2f, 2.2f, "-2.2"}, Case{30, 5, "-5"}, Case{25, 10, "-10"},
                   Case{20, 10, "-10"}, Case{37.5f, 12.5f, "-12.5"}}) {
        SCOPED_TRACE(c.blow);
        // No time passes between cases, so the number of the case before would still be up and the
        // next blow would take another text of the pool.
        for (auto& t : hero->textDame) t->GetObject().SetActive(false);
        // Defence and health are set by hand to make the expected numbers independent of the stats
        // table.
        hero->def = 25;
        hero->hp = 100;
        const float mana = hero->mana;
        Post(EventID::DameToHero, c.blow);
        EXPECT_FLOAT_EQ(hero->hp, 100 - c.taken);
        EXPECT_FLOAT_EQ(hero->mana, mana + 1);
        EXPECT_EQ(hero->textDame[0]->text, c.shown);
        EXPECT_TRUE(hero->textDame[0]->GetObject().ActiveSelf());
    }
    EXPECT_EQ(Sounds(SoundId::HeroAdvHurt), 5);
    // The number rises and fades, then rests hidden again where it started.
    const engine::Vec3 rest = hero->textDame[0]->GetTransform().LocalPosition();
    Seconds(0.5);
    EXPECT_GT(hero->textDame[0]->GetTransform().LocalPosition().y, rest.y);
    Seconds(0.6);
    EXPECT_FALSE(hero->textDame[0]->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(hero->textDame[0]->GetTransform().LocalPosition().y, rest.y);
    // With every text of the pool busy the blow still costs health.
    for (int i = 0; i < 5; ++i) Post(EventID::DameToHero, 30.f);
    // The last case left 87.5. Five blows of 30 against defence 25 take 5 each, which leaves 62.5.
    EXPECT_FLOAT_EQ(hero->hp, 100 - 12.5f - 25);
}

TEST_F(HeroAdvTest, UpgradingKeepsTheDamageTakenAndDressesTheNewLevel) {
    HeroAdv* hero = MakeHero(40);
    // Set by hand so that the damage taken is 300 whatever the table says for level 40.
    hero->starthp = 1000;
    hero->hp = 700;
    Post(EventID::UpgradeHero, 60);
    const float full = HeroRow(60).Hp;
    EXPECT_FLOAT_EQ(hero->starthp, full);
    EXPECT_FLOAT_EQ(hero->hp, full - 300) << "1000 -> 1200 at 700 gives 900";
    EXPECT_FLOAT_EQ(hero->atk, HeroRow(60).Atk);
    EXPECT_EQ(hero->level, 60);
    // Level 60 lies in the second band of 50 levels.
    EXPECT_EQ(hero->skeletonAnimation->SkinName(), "skin2");
    // Never above full health: a hero who took less damage than the raise is simply full.
    hero->starthp = 100;
    hero->hp = 100;
    Post(EventID::UpgradeHero, 61);
    EXPECT_FLOAT_EQ(hero->hp, HeroRow(61).Hp);
}

TEST_F(HeroAdvTest, SkinGrowsEvery50LevelsAndStaysFrom550On) {
    HeroAdv* hero = MakeHero(1);
    struct Case {
        int level;
        const char* skin;
        int saved;
    };
    // The skin number is the level divided by 50, rounded down, plus 1: 49 gives 1, 50 gives 2 and
    // 549 gives 11.
    for (Case c : {Case{1, "skin1", 1}, Case{49, "skin1", 1}, Case{50, "skin2", 2},
                   Case{549, "skin11", 11}, Case{550, "skin11", 11}, Case{600, "skin11", 11}}) {
        SCOPED_TRACE(c.level);
        hero->LoadSkin(c.level);
        EXPECT_EQ(hero->skeletonAnimation->SkinName(), c.skin);
        EXPECT_EQ(game_->GetEngine().Store().GetInt(KeySave::CurSkinHero), c.saved);
    }
    // The cases at 550 and 600 follow 549 and cannot tell "use the last skin" from "change
    // nothing". Starting from skin3 does: level 551 leaves it on.
    hero->LoadSkin(100);
    hero->LoadSkin(551);
    EXPECT_EQ(hero->skeletonAnimation->SkinName(), "skin3") << "from 550 on the skin stays";
}

TEST_F(HeroAdvTest, ABoosterRaisesItsStatOnceUntilTheStatsAreReloaded) {
    HeroAdv* hero = MakeHero(10);
    const float atk = hero->atk, def = hero->def;
    // The booster has to be running before the event is posted, because the event raises only a
    // stat whose booster runs.
    BoosterManager::StartOrLengthen(World(), BoosterType::Atk);
    Post(EventID::BuffAtk);
    EXPECT_FLOAT_EQ(hero->atk, atk * 1.2f);
    EXPECT_FLOAT_EQ(hero->startatk, atk * 1.2f);
    EXPECT_FLOAT_EQ(hero->def, def) << "only the running booster raises its stat";
    BoosterManager::StartOrLengthen(World(), BoosterType::Atk);
    Post(EventID::BuffAtk);
    // Applied twice it would be 1.44 times the attack.
    EXPECT_FLOAT_EQ(hero->atk, atk * 1.2f) << "a second use adds nothing while applied";
    // Loading puts the stats back to the table's values and then applies the running booster, so
    // the result is again 1.2 times and not 1.44.
    hero->LoadData(10);
    EXPECT_FLOAT_EQ(hero->atk, atk * 1.2f) << "reloaded while it runs: raised again once";
    BoosterManager::StartOrLengthen(World(), BoosterType::Hp);
    Post(EventID::BuffHp);
    EXPECT_FLOAT_EQ(hero->hp, HeroRow(10).Hp * 1.2f);
    // Full health rises together with current health, so the bar stays full.
    EXPECT_FLOAT_EQ(hero->starthp, HeroRow(10).Hp * 1.2f);
}

class TrainingHeroTest : public HeroAdvTest {
  protected:
    // State 1 is training; the constructor runs before SetUp, so the mode is known by then.
    TrainingHeroTest() { advState_ = 1; }
};

TEST_F(TrainingHeroTest, BlowsGiveManaButNoDamageAndTheHitsStillShow) {
    HeroAdv* hero = MakeHero(10);
    engine::Object* effects = MakeEffects();
    auto* effectHero = effects->GetComponent<EffectHero>();
    const float hp = hero->hp;
    // Far more than the hero's defence, so any damage let through would show in his health.
    Post(EventID::DameToHero, 500.f);
    Post(EventID::HitHeroMelee);
    EXPECT_FLOAT_EQ(hero->hp, hp);
    // The mana comes from the damage event; the hit event, which only shows an effect, adds none.
    EXPECT_FLOAT_EQ(hero->mana, 1);
    EXPECT_FALSE(hero->die);
    EXPECT_FALSE(hero->textDame[0]->GetObject().ActiveSelf());
    EXPECT_TRUE(effectHero->effhitMelee->IsPlaying());
    Post(EventID::HitHeroRanged);
    EXPECT_TRUE(effectHero->effhitRanged->IsPlaying());
    Post(EventID::HitByEnemy8);
    engine::SkeletonAnimation* blast = effectHero->skeletonAnimationHitByEnemy8.Get();
    EXPECT_TRUE(blast->GetObject().ActiveSelf());
    EXPECT_EQ(blast->CurrentAnimationName(), "no");
    Seconds(0.7);
    EXPECT_FALSE(blast->GetObject().ActiveSelf()) << "hidden once it has played";
    // The effects ride with the hero.
    hero->GetTransform().SetLocalPosition(engine::Vec2{3, 1});
    // The effects are a separate object and take over the hero's position on the next frame.
    Frames(1);
    EXPECT_FLOAT_EQ(effects->GetTransform().Position().x, hero->GetTransform().Position().x);
    Post(EventID::BuffDef);
    EXPECT_TRUE(effectHero->effDefUp->IsPlaying());
}

TEST_F(TrainingHeroTest, AResumeHidesTheBarsAndWaitsForTheSceneStart) {
    HeroAdv* hero = MakeHero(10);
    AdventureManager* manager = AdventureManager::instance.In(World()).handle.Get();
    ASSERT_NE(manager, nullptr) << "the home scene's battle controller";
    // Nearly dead, so that the refill to full health can be seen.
    hero->hp = 1;
    hero->HpBar->GetObject().Parent()->SetActive(true);  // shown by an earlier fight
    // This flag makes the first resume wait; without it the hero would set off at once.
    manager->NewLoadScene = true;
    Post(EventID::ContinueFightAfk);
    EXPECT_FLOAT_EQ(hero->hp, hero->starthp) << "full health";
    EXPECT_TRUE(hero->run);
    EXPECT_FALSE(hero->HpBar->GetObject().Parent()->ActiveSelf());
    // Together with the 0.3 s below this closes in on the delay: nothing at 3.1 s, posted by 3.4
    // s.
    Seconds(3.1);
    EXPECT_EQ(Count(EventID::HeroRun), 0);
    Seconds(0.3);
    EXPECT_EQ(Count(EventID::HeroRun), 1);
    // Cleared by the wait, which is why the next resume has none.
    EXPECT_FALSE(manager->NewLoadScene);
    EXPECT_GT(hero->GetTransform().LocalPosition().x, 5) << "walked on meanwhile";
    EXPECT_EQ(Animation(hero), "run_riu");
    // Later resumes go at once.
    hero->run = false;
    Post(EventID::ContinueFightAfk);
    // Checked without stepping time, so the event must be posted during the call itself.
    EXPECT_EQ(Count(EventID::HeroRun), 2);
}

TEST_F(HeroAdvTest, FightShowsTheBarsAndPostsHeroRunAfter325s) {
    HeroAdv* hero = MakeHero(10);
    Post(EventID::Fight);
    EXPECT_TRUE(hero->run);
    EXPECT_TRUE(hero->HpBar->GetObject().Parent()->ActiveSelf());
    EXPECT_TRUE(hero->manaBar->GetObject().Parent()->ActiveSelf());
    // 3.2 s is just short of the delay and the next 0.1 s passes it.
    Seconds(3.2);
    EXPECT_EQ(Count(EventID::HeroRun), 0);
    Seconds(0.1);
    EXPECT_EQ(Count(EventID::HeroRun), 1);
    // Stops the walk and puts the hero back at his starting place, from which the next approach
    // begins.
    hero->ResetHero();
    EXPECT_EQ(Count(EventID::HeroStop), 1);
    EXPECT_FALSE(hero->run);
    EXPECT_FLOAT_EQ(hero->GetTransform().LocalPosition().x, -5);
    EXPECT_FLOAT_EQ(hero->GetTransform().LocalPosition().y, -1.37f);
}

TEST_F(HeroAdvTest, FortyManaCastsSkill1OnceThenNormalStrikesUntilCooldownAndMana) {
    HeroAdv* hero = MakeHero(30);
    MakeEffects();
    ASSERT_TRUE(hero->isSkill1unlock);
    // Set before the loop starts, because the first pass already decides whether to cast.
    hero->mana = 40;
    StartFighting(hero, 0);
    EXPECT_EQ(Animation(hero), "skill1");
    // The price is paid and the cooldown started at the cast, before any time has passed and
    // before the blow lands.
    EXPECT_FLOAT_EQ(hero->mana, 0);
    EXPECT_FLOAT_EQ(hero->CountDownSkill1, 10);
    EXPECT_EQ(Count(EventID::CountDownSkill1), 1);
    Seconds(1.0);
    // A skill's blow is marked critical although no chance is involved. The text is built from the
    // same float product as the hero's, so the strings can be compared exactly.
    const std::string skillText = fmt::format("c{}", hero->atk * 2.2f);
    ASSERT_EQ(Texts(EventID::DameToLane1), std::vector<std::string>{skillText});
    EXPECT_EQ(Count(EventID::HeroSkill1), 1);
    EXPECT_EQ(Sounds(SoundId::Skill1), 1);
    // The skill-1 effect plays at its point, then hides.
    auto* skills = World().FindObjectOfType<SkillHero>();
    EXPECT_TRUE(skills->skeletonAnimationSkill1->GetObject().ActiveSelf());
    // Normal strikes while the cooldown runs, even with mana back.
    hero->mana = 40;
    // Brings the time to 9.5 s, half a second before the cooldown ends.
    Seconds(8.5);
    EXPECT_EQ(Count(EventID::HeroSkill1), 1);
    EXPECT_FALSE(skills->skeletonAnimationSkill1->GetObject().ActiveSelf());
    const auto strikes = Texts(EventID::DameToLane1);
    EXPECT_GE(strikes.size(), 6u);
    // Starts at 1 because the first entry is the skill's blow. Each later one must be the plain
    // attack or the attack times the critical factor.
    for (size_t i = 1; i < strikes.size(); ++i)
        EXPECT_TRUE(strikes[i] == fmt::format("{}", hero->atk) ||
                    strikes[i] == fmt::format("c{}", hero->atk * hero->critRateDame))
            << strikes[i];
    EXPECT_GT(Sounds(SoundId::HeroAtk1) + Sounds(SoundId::HeroAtk2), 0);
    // Cooldown over (at 10 s) and 40 mana: the next pass (10.4 s) casts again.
    Seconds(0.7);
    EXPECT_EQ(hero->CountDownSkill1, 0);
    // At 10.2 s the cooldown is over but nothing is cast yet: the choice is made only when a pass
    // begins.
    EXPECT_EQ(Count(EventID::CountDownSkill1), 1);
    // Reaches 10.6 s, just after the ninth pass at 8 * 1.3 = 10.4 s.
    Seconds(0.4);
    EXPECT_EQ(Count(EventID::CountDownSkill1), 2);
    EXPECT_EQ(Animation(hero), "skill1");
}

TEST_F(HeroAdvTest, Skill2HitsAllThreeLanesSkill1OnlyTheLaneInFront) {
    HeroAdv* hero = MakeHero(100);
    engine::Object* effects = MakeEffects();
    ASSERT_TRUE(hero->isSkill2unlock);
    // Enough for both casts: skill 1 takes 40 and the remaining 60 goes to skill 2.
    hero->mana = 100;
    StartFighting(hero, 1);
    Seconds(0.9);  // skill 1's blow lands at 0.6 s
    EXPECT_EQ(Texts(EventID::DameToLane1).size(), 0u);
    EXPECT_EQ(Texts(EventID::DameToLane2).size(), 1u);
    EXPECT_EQ(Texts(EventID::DameToLane3).size(), 0u);
    // Brings the time to 2.4 s, past the second blow at 1.3 + 0.9 = 2.2 s and before the next pass
    // at 2.6 s.
    Seconds(1.5);  // skill 2 is cast at 1.3 s and lands 0.9 s later
    EXPECT_EQ(Animation(hero), "skill3");
    EXPECT_EQ(Count(EventID::HeroSkill2), 1);
    const std::string text = fmt::format("c{}", hero->atk * 2.5f);
    EXPECT_EQ(Texts(EventID::DameToLane1), std::vector<std::string>{text});
    // This lane already holds the text of skill 1, so only its last entry belongs to skill 2.
    EXPECT_EQ(Texts(EventID::DameToLane2).back(), text);
    EXPECT_EQ(Texts(EventID::DameToLane3), std::vector<std::string>{text});
    EXPECT_FLOAT_EQ(hero->mana, 0);
    // One effect, at the skill-2 point.
    auto* skills = effects->GetComponent<SkillHero>();
    engine::Object& flame = skills->skeletonAnimationSkill2->GetObject();
    EXPECT_TRUE(flame.ActiveSelf());
    EXPECT_EQ(skills->skeletonAnimationSkill2->CurrentAnimationName(), "skill2");
    EXPECT_FLOAT_EQ(flame.GetTransform().Position().x,
                    skills->PointSkill2->GetTransform().Position().x);
}

TEST_F(HeroAdvTest, OneBlowOnALaneOfThreeGivesThreeMana) {
    LaneEnemy* lane = MakeLane(0);
    for (int p = 0; p < 3; ++p) lane->SpawnEnemy(9, true, 30, p);  // bosses: they survive
    // Level 10 is below both unlock levels, so the hero has nothing but normal strikes.
    HeroAdv* hero = MakeHero(10);
    StartFighting(hero, 0);
    Seconds(0.7);  // both strikes land before 0.5 s
    ASSERT_EQ(Texts(EventID::DameToLane1).size(), 1u);
    // One blow was posted, and each of the three enemies it hit gave one mana.
    EXPECT_FLOAT_EQ(hero->mana, 3);
    for (int p = 0; p < 3; ++p) EXPECT_LT(lane->Enemies[p]->hp, lane->Enemies[p]->starthp);
}

TEST_F(HeroAdvTest, AboutOneNormalStrikeInSixIsCritical) {
    // At level 10 no skill is unlocked; skill blows also start with "c" and would be taken for
    // critical strikes below.
    HeroAdv* hero = MakeHero(10);
    StartFighting(hero, 2);
    // 150 passes of 1.3 s, which leaves some slack to the 140 strikes asked for.
    Seconds(1.3 * 150);
    const auto strikes = Texts(EventID::DameToLane3);
    ASSERT_GE(strikes.size(), 140u);
    int crits = 0;
    for (const auto& s : strikes) crits += s.front() == 'c';
    const double share = static_cast<double>(crits) / static_cast<double>(strikes.size());
    // One in six is about 0.167. With 150 strikes the expected number is 25 and the two limits
    // stand for 12 and 39, wide enough for chance.
    EXPECT_GT(share, 0.08);
    EXPECT_LT(share, 0.26);
    // Each critical strike plays this sound in place of a normal one, so the two counts must
    // agree.
    EXPECT_EQ(Sounds(SoundId::HeroAtkCrit), crits);
    EXPECT_GT(Sounds(SoundId::HeroAtk1), 0);
    EXPECT_GT(Sounds(SoundId::HeroAtk2), 0);
}

TEST_F(HeroAdvTest, DeathIsALossWithinOneStageOfLastStageAndAClearBeyond) {
    struct Case {
        int curStage, lastStage;
        EventID outcome;
    };
    // Stage 8 is one beyond the last stage of 7 and still counts as a loss; stage 9 is two beyond
    // and ends as a clear.
    for (Case c : {Case{8, 7, EventID::ShowLoseStageAdv}, Case{9, 7, EventID::ShowClearStage}}) {
        SCOPED_TRACE(c.curStage);
        // Events are counted per case. The sounds are not reset, which is why the check after the
        // loop expects 2.
        posted_.clear();
        // The page's stage-lost panel of the case before has put the battle back in training.
        game_->GetEngine().Store().SetInt(KeySave::AdvState, advState_);
        game_->GetEngine().Store().SetInt(KeySave::CurStage, c.curStage);
        game_->GetEngine().Store().SetInt(KeySave::LastStage, c.lastStage);
        HeroAdv* hero = MakeHero(10);
        StartFighting(hero, 0);
        hero->hp = 5;
        // Costs 50 with only 5 health left, so the health must be held at 0.
        Post(EventID::DameToHero, hero->def + 50);
        EXPECT_TRUE(hero->die);
        EXPECT_FALSE(hero->attack);
        EXPECT_FLOAT_EQ(hero->hp, 0);
        EXPECT_EQ(Count(c.outcome), 1);
        // Exactly one of the two outcomes may be posted; the line before alone would not notice
        // both.
        EXPECT_EQ(Count(EventID::ShowLoseStageAdv) + Count(EventID::ShowClearStage), 1);
        EXPECT_EQ(Animation(hero), "die_riu");
        // More than two passes of the attack loop, enough for it to strike had it gone on.
        Seconds(3);
        EXPECT_EQ(Texts(EventID::DameToLane1).size(), 0u) << "the dead strike no more";
        // Otherwise this hero would still be listening and would answer the blow meant for the
        // next case's hero.
        World().DestroyImmediate(hero->GetObject());
    }
    EXPECT_EQ(Sounds(SoundId::HeroAdvDie), 2);
}

// The mode and the lanes still open decide what follows when a lane closes: a win pose that ends
// the walk, or walking on, with or without a new stage.
struct LeaveCase {
    int advState;
    int lanesLeft;
    bool wins;
    bool nextStage;
};

class HeroRangeTest : public HeroAdvTest, public ::testing::WithParamInterface<LeaveCase> {
  protected:
    // GoogleTest sets the parameter before it constructs the fixture, so it can be read here.
    HeroRangeTest() { advState_ = GetParam().advState; }
};

TEST_P(HeroRangeTest, ALaneStopsTheWalkingHeroAndItsClosingSendsHimOn) {
    HeroAdv* hero = MakeHero(10);
    // The real block of lanes ahead of the hero, its first two lanes already closed.
    engine::Object* block = World().Instantiate("Adventure/Lanes");
    ASSERT_NE(block, nullptr);
    block->GetTransform().SetPosition(hero->GetTransform().Position() + engine::Vec3{3, 0, 0});
    auto* lanes = block->GetComponent<EnemiesManager>();
    Frames(1);
    lanes->Lane(0)->ClearLane(false);
    lanes->Lane(1)->ClearLane(false);
    LaneEnemy* lane = lanes->Lane(2);
    // Written after the two closings so that it holds the case's number, whatever they did to it.
    lanes->laneNum = GetParam().lanesLeft;
    Frames(2);
    // The walk is started directly, without the delay that a Fight event would bring.
    hero->run = true;
    Seconds(5);
    ASSERT_FALSE(hero->run) << "stopped at the lane";
    // Just before the lane's front enemy, within reach of the blade.
    const float gap = lane->GetTransform().Position().x - hero->GetTransform().Position().x;
    // Too small a gap would mean he ran into the enemy, too large a one that he stopped out of
    // reach.
    EXPECT_GT(gap, 0.9f);
    EXPECT_LT(gap, 1.6f);
    EXPECT_TRUE(hero->attack);
    EXPECT_EQ(hero->fightCurrentLane, 2);
    EXPECT_EQ(Count(EventID::StopAndFight), 1);
    EXPECT_EQ(Count(EventID::HeroStop), 1);
    const float stoppedAt = hero->GetTransform().Position().x;
    Seconds(0.5);
    // Half a second later he must not have moved, so he has truly stopped and is not just slowing
    // down.
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().x, stoppedAt);

    lane->ClearLane(false);
    Frames(3);
    // Modes 1 and 3 send him on within three frames. Modes 0 and 2 wait a little first, so nothing
    // has been posted yet.
    const bool atOnce = GetParam().advState == 1 || GetParam().advState == 3;
    EXPECT_EQ(Count(EventID::HeroRun), atOnce ? 1 : 0);
    Seconds(0.15);
    // He either walks on or stands in the win pose, so the two checks are opposites.
    EXPECT_EQ(hero->run, !GetParam().wins);
    EXPECT_EQ(Animation(hero) == "win_riu", GetParam().wins);
    // The total since the lane closed: in modes 1 and 3 the event counted above must not come a
    // second time.
    EXPECT_EQ(Count(EventID::HeroRun), GetParam().wins ? 0 : 1);
    EXPECT_EQ(Count(EventID::NewStage), GetParam().nextStage ? 1 : 0);
    EXPECT_EQ(Count(EventID::UpdateUIAdv), GetParam().nextStage ? 1 : 0);
    EXPECT_EQ(Sounds(SoundId::HeroWin), GetParam().wins ? 1 : 0);
}

// With no lane left, modes 0 and 2 end in a win, mode 3 goes on to a new stage and mode 1 simply
// walks on. With a lane left, modes 2 and 3 both just send him on.
INSTANTIATE_TEST_SUITE_P(
    Modes, HeroRangeTest,
    ::testing::Values(LeaveCase{2, 0, true, false}, LeaveCase{2, 1, false, false},
                      LeaveCase{0, 0, true, false}, LeaveCase{3, 0, false, true},
                      LeaveCase{3, 1, false, false}, LeaveCase{1, 0, false, false}));

// Needs no world or fixture: it reads the rigs from the source tree and looks up by name what the
// battle plays.
TEST(HeroArt, TheAdventureRigsHoldEveryAnimationAndSkinTheBattlePlays) {
    engine::RigLibrary rigs{std::filesystem::path(LATCH_SOURCE_DIR) / "assets"};
    auto hero = rigs.Get("rigs/adv_hero");
    ASSERT_NE(hero, nullptr);
    for (const char* a : {"run_riu", "idle_riu", "die_riu", "win_riu"})
        EXPECT_NE(hero->FindAnimation(a), nullptr) << a;
    // Each strike lands its blow on an "atk" event and ends before its queued idle.
    struct Strike {
        const char* name;
        float idleAfter;
    };
    // The second number is the moment, in seconds, when the queued idle takes over.
    for (Strike s : {Strike{"atk1", 1.1f}, Strike{"atk2", 1.033f}, Strike{"skill1", 1.067f},
                     Strike{"skill3", 1.6f}}) {
        SCOPED_TRACE(s.name);
        const engine::AnimationData* a = hero->FindAnimation(s.name);
        ASSERT_NE(a, nullptr);
        // Just one, since a second atk event would land a second blow in the same strike.
        ASSERT_EQ(a->events.size(), 1u);
        EXPECT_EQ(a->events[0].name, "atk");
        // A longer strike would be cut short by the idle.
        EXPECT_LE(a->duration, s.idleAfter);
    }
    // Every 50 levels the look grows grander: each skin keeps what the one before wears and
    // adds to it, on the adventure hero and on the puzzle hero alike.
    size_t before = 0, first = 0;
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(i);
        const std::string skin = fmt::format("skin{}", i);
        ASSERT_NE(hero->FindSkin(skin), nullptr);
        // Both rigs need all eleven names, as the same skin number dresses either hero.
        ASSERT_NE(rigs.Get("rigs/hero")->FindSkin(skin), nullptr);
        engine::RigPlayer player(hero);
        player.SetSkin(skin);
        player.SetAnimation(0, "idle_riu", true);
        // Moves the animation on before drawing, so every skin is counted in the same pose.
        player.Update(0.1f);
        engine::DrawList list;
        player.Draw(list, {}, 0, 0);
        // The number of shapes drawn serves as the measure of how much a skin wears.
        const size_t shapes = list.Shapes().size();
        // Equal is allowed from one skin to the next; the growth as a whole is checked after the
        // loop.
        EXPECT_GE(shapes, before);
        if (i == 1) first = shapes;
        before = shapes;
    }
    EXPECT_GE(before, first + 8) << "the last skin wears far more than the first";
    // The effects are rigs of their own. The names "skill2" and "no" are those the tests above
    // find playing on the live effects.
    for (auto [rig, animation] :
         {std::pair{"hero_skill1", "skill1"}, std::pair{"hero_skill2", "skill2"},
          std::pair{"hit_enemy8", "no"}}) {
        auto data = rigs.Get(fmt::format("rigs/{}", rig));
        ASSERT_NE(data, nullptr) << rig;
        EXPECT_NE(data->FindAnimation(animation), nullptr) << rig;
    }
}

}  // namespace
}  // namespace game
