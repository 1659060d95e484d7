// The stats tab: the level against its band, the stats with their boosters, the caption and the
// preview's skin, and Upgrade with its cap of five levels per experience level, its price and
// what a bought level tells the page.

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "game/adventure_ui/hero_progress_context.h"
#include "game/adventure_ui/ui_burst.h"
#include "game/data/data_tables.h"
#include "game/economy/booster_manager.h"
#include "hero_progress_fixture.h"

namespace game::test {
namespace {

using StatsTab = HeroProgressFixture;

// These bytes are #4CEF01 in hexadecimal, the colour the skill cards use in their "(active)" tag.
const engine::Color kGreen{76 / 255.0f, 239 / 255.0f, 1 / 255.0f, 1};

// One tab serves all the levels: the loop rewrites the stored level and calls LoadAndShowData, so
// a label left over from the previous level would show up as a mismatch.
TEST_F(StatsTab, ShowsTheLevelItsBandTheCaptionAndTheSkin) {
    struct Case {
        int level;
        const char* levelText;
        float fill;
        const char* caption;
        const char* skin;
    };
    // The band's end is the next multiple of 50 above the level, so 49 reads 49/50 but 50 reads
    // 50/100. The bar is the level over that end, not the progress inside the band: level 50 fills
    // half. The skin number is level / 50 + 1 in whole numbers, so 449 gives 8 + 1 = 9.
    // "Evolution" appears one level short of a new band.
    const Case cases[] = {
        {1, "Lv. 1/50", 1 / 50.0f, "Level up", "skin1"},
        {49, "Lv. 49/50", 49 / 50.0f, "Evolution", "skin1"},
        {50, "Lv. 50/100", 0.5f, "Level up", "skin2"},
        {449, "Lv. 449/450", 449 / 450.0f, "Evolution", "skin9"},
        {499, "Lv. 499/500", 499 / 500.0f, "Evolution", "skin10"},
        {549, "Lv. 549/550", 549 / 550.0f, "Level up", "skin11"},  // no evolution past 500
    };
    Profile(1, 200, 0);
    Stat& stat = MakeStatsTab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Store().SetInt(KeySave::LevelUpgradleHeroAdv, c.level);
        stat.LoadAndShowData();
        EXPECT_EQ(TextOf(stat.txtLevelHero), c.levelText);
        EXPECT_FLOAT_EQ(stat.ImgLevelBar->FillAmount(), c.fill);
        EXPECT_EQ(TextOf(stat.txtEvolution), c.caption);
        EXPECT_EQ(stat.skeletonGraphicHero->SkinName(), c.skin);
        // Expected values come from the hero table itself, so changed balance numbers do not break
        // the test.
        const HeroProperties& row = HeroRowAt(c.level);
        EXPECT_EQ(TextOf(stat.txtHP), hero_progress::NumberText(row.Hp));
        EXPECT_EQ(TextOf(stat.txtATK), hero_progress::NumberText(row.Atk));
        EXPECT_EQ(TextOf(stat.txtDEF), hero_progress::NumberText(row.Def));
        EXPECT_EQ(TextOf(stat.txtCRIT), hero_progress::NumberText(row.CritRate * 100) + "%");
        // The label shows the damage of a critical hit, the factor times the attack, not the
        // factor alone. The product is narrowed to float before it is turned into text.
        EXPECT_EQ(TextOf(stat.txtCRITDMG),
                  hero_progress::NumberText(static_cast<float>(row.CritDame * row.Atk)));
        EXPECT_EQ(TextOf(stat.txtPriceUpgrade),
                  fmt::format("{}", static_cast<int>(row.GoldUpgradle)));
    }
    // From 550 on the preview keeps the skin it wears.
    Store().SetInt(KeySave::LevelUpgradleHeroAdv, 560);
    // This relies on the loop having ended at 549, which left skin11 on. The whole-number rule
    // would ask for 12 at level 560.
    stat.LoadAndShowData();
    EXPECT_EQ(stat.skeletonGraphicHero->SkinName(), "skin11");
    EXPECT_EQ(TextOf(stat.txtLevelHero), "Lv. 560/600");
}

TEST_F(StatsTab, FirstLevelReadsItsRowAsThePlayerSeesIt) {
    Profile(1, 1, 0);
    Stat& stat = MakeStatsTab();
    const HeroProperties& row = HeroRowAt(1);
    // Whole numbers read without a fraction, the rate as a percentage, the price whole.
    EXPECT_EQ(TextOf(stat.txtHP), fmt::format("{}", static_cast<int>(row.Hp)));
    // The added 0.5 rounds to the nearest whole number. A rate times 100 can land just under it in
    // binary, and plain truncation would then read one too low.
    EXPECT_EQ(TextOf(stat.txtCRIT), fmt::format("{}%", static_cast<int>(row.CritRate * 100 + 0.5)));
    EXPECT_EQ(stat.price, static_cast<int>(row.GoldUpgradle));
    EXPECT_EQ(TextOf(stat.txtPriceUpgrade), fmt::format("{}", stat.price));
    EXPECT_EQ(TextOf(stat.txtLevelHero), "Lv. 1/50");
}

TEST_F(StatsTab, ARunningBoosterShowsItsStatTimesOnePointTwoRoundedHalfToEvenInGreen) {
    DataHeroAdv table;
    HeroProperties row;
    row.Atk = 12.5;
    row.Def = 18.75;  // x 1.2 = 22.5: the even neighbour is 22
    row.Hp = 1000;
    row.CritRate = 0.05;
    // Critical damage is 1.5 x 12.5 = 18.75. Under the attack booster a boosted attack of 15 would
    // give 22.5, so the label tells whether the booster leaked in.
    row.CritDame = 1.5;
    row.GoldUpgradle = 50;
    // Both rows are equal, so level 1 reads these numbers from either of them.
    table.listdataHero = {row, row};
    struct Case {
        BoosterType booster;
        const char *hp, *atk, *def;
    };
    // Rounding applies to the boosted stat alone: 12.5 x 1.2 gives 15, while an unboosted 12.5 or
    // 18.75 keeps its fraction.
    const Case cases[] = {
        {BoosterType::Atk, "1000", "15", "18.75"},
        {BoosterType::Def, "1000", "12.5", "22"},
        {BoosterType::Hp, "1200", "12.5", "18.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.booster));
        Restart();
        Profile(1, 1, 0);
        BoosterManager::StartOrLengthen(World(), c.booster);
        Stat& stat = MakeStatsTab();
        // The tab has already loaded once from its own table, so the replacement shows only after
        // the reload that follows.
        stat.dataHeroAdv = &table;
        stat.LoadAndShowData();
        EXPECT_EQ(TextOf(stat.txtHP), c.hp);
        EXPECT_EQ(TextOf(stat.txtATK), c.atk);
        EXPECT_EQ(TextOf(stat.txtDEF), c.def);
        for (auto* t : {stat.txtHP.Get(), stat.txtATK.Get(), stat.txtDEF.Get()}) {
            // A label counts as boosted when it belongs to the running booster; the other two must
            // stay white.
            const bool boosted = (t == stat.txtHP.Get() && c.booster == BoosterType::Hp) ||
                                 (t == stat.txtATK.Get() && c.booster == BoosterType::Atk) ||
                                 (t == stat.txtDEF.Get() && c.booster == BoosterType::Def);
            EXPECT_EQ(t->GetColor(), boosted ? kGreen : engine::Color(1, 1, 1, 1));
        }
        // The critical damage is the row's, never boosted.
        EXPECT_EQ(TextOf(stat.txtCRITDMG), "18.75");
    }
}

// Experience level 3 allows 3 x 5 = 15 hero levels. Level 14 may still step to 15, and at 15 the
// upgrade is refused although the coins would suffice.
TEST_F(StatsTab, UpgradeIsCappedAtFiveLevelsPerExperienceLevel) {
    struct Case {
        int level;
        bool bought;
    };
    for (const Case c : {Case{15, false}, Case{14, true}}) {
        SCOPED_TRACE(c.level);
        Restart();
        Profile(c.level, 3, 100000);
        Stat& stat = MakeStatsTab();
        // The price is read before the click, because a bought level brings the price of the next
        // one.
        const int price = stat.price;
        stat.BtnUpgrade->Click();
        if (c.bought) {
            EXPECT_EQ(Store().GetInt(KeySave::LevelUpgradleHeroAdv), c.level + 1);
            EXPECT_EQ(Store().GetInt(KeySave::Coins), 100000 - price);
            EXPECT_TRUE(Logged("idle_screen/click_stats_tab/click_upgrade_success_level"));
            EXPECT_TRUE(
                Logged(fmt::format("cash follow/system_subtration_coin_upgrade_hero/{}", price)));
            EXPECT_EQ(sounds_.Count(SoundId::Levelup), 1);
            EXPECT_TRUE(notices_.shown.empty());
        } else {
            EXPECT_EQ(Store().GetInt(KeySave::LevelUpgradleHeroAdv), c.level);
            EXPECT_EQ(Store().GetInt(KeySave::Coins), 100000);
            EXPECT_EQ(LastNotice(), "Not enough levels to Upgrade");
            EXPECT_TRUE(Logged("idle_screen/click_stats_tab/click_upgrade_fail_levelmax"));
            // A refusal must not post the event, since the skill cards refresh on it.
            EXPECT_EQ(Count(EventID::UpgradeHero), 0);
        }
    }
}

TEST_F(StatsTab, ThePriceIsPaidExactlyOrRefused) {
    struct Case {
        int coinsOverPrice;
        int levelAfter;
        const char* notice;
    };
    // Exactly the price buys level 8 and leaves 0. One coin less keeps level 7 and the coins
    // untouched.
    for (const Case c : {Case{0, 8, ""}, Case{-1, 7, "Not enough coins to Upgrade"}}) {
        SCOPED_TRACE(c.coinsOverPrice);
        Restart();
        const int price = static_cast<int>(HeroRowAt(7).GoldUpgradle);
        // Experience level 10 allows 50 hero levels, so coins are the one thing that can refuse
        // level 7.
        Profile(7, 10, price + c.coinsOverPrice);
        Stat& stat = MakeStatsTab();
        ASSERT_EQ(stat.price, price);
        stat.BtnUpgrade->Click();
        EXPECT_EQ(Store().GetInt(KeySave::LevelUpgradleHeroAdv), c.levelAfter);
        EXPECT_EQ(Store().GetInt(KeySave::Coins), c.levelAfter == 8 ? 0 : price - 1);
        EXPECT_EQ(LastNotice(), c.notice);
        if (c.levelAfter == 7) {
            EXPECT_TRUE(Logged("idle_screen/click_stats_tab/click_upgrade_fail_coin"));
        }
    }
}

TEST_F(StatsTab, TheStepInto50IsAnEvolutionThePageHearsOf) {
    Profile(49, 20, 100000);
    // The value 1 marks the tutorial step as waiting for an upgrade. The first purchase moves it
    // to 2, which is why the second posts no further DoneTut3.
    Store().SetInt(KeySave::TutIdleStep3, 1);
    Stat& stat = MakeStatsTab();
    EXPECT_EQ(TextOf(stat.txtEvolution), "Evolution");
    EXPECT_EQ(stat.skeletonGraphicHero->SkinName(), "skin1");
    stat.BtnUpgrade->Click();
    // The event carries the level reached, not the one left.
    EXPECT_EQ(IntParams(EventID::UpgradeHero), std::vector<int>{50});
    EXPECT_EQ(Count(EventID::UpdateUIAdv), 1);
    EXPECT_EQ(Count(EventID::UpdateUIMain), 1);
    EXPECT_EQ(stat.skeletonGraphicHero->SkinName(), "skin2");
    EXPECT_EQ(TextOf(stat.txtEvolution), "Level up");
    EXPECT_EQ(TextOf(stat.txtLevelHero), "Lv. 50/100");
    // The tutorial waited on this upgrade: its step is done, once.
    EXPECT_EQ(Store().GetInt(KeySave::TutIdleStep3), 2);
    EXPECT_EQ(Count(EventID::DoneTut3), 1);
    EXPECT_TRUE(Shown(stat.effPowerup.Get()));
    EXPECT_TRUE(stat.effUp->Playing());
    stat.BtnUpgrade->Click();
    EXPECT_EQ(Count(EventID::DoneTut3), 1);
    EXPECT_EQ(IntParams(EventID::UpgradeHero), (std::vector<int>{50, 51}));
}

TEST_F(StatsTab, UpgradeWaitsForTheTutorialsThirdStep) {
    Profile(3, 3, 100000);
    // The key is stored before the tab is made, so the button starts out refusing clicks. CallTut3
    // must release it on the live tab, without rebuilding it.
    Store().SetInt(KeySave::DoneTutIdleStep3, 0);
    Stat& stat = MakeStatsTab();
    EXPECT_FALSE(stat.BtnUpgrade->Click());
    EXPECT_EQ(Store().GetInt(KeySave::LevelUpgradleHeroAdv), 3);
    Post(EventID::CallTut3);
    EXPECT_TRUE(stat.BtnUpgrade->Click());
    EXPECT_EQ(Store().GetInt(KeySave::LevelUpgradleHeroAdv), 4);
}

TEST_F(StatsTab, AnExperienceLevelGainedShowsTheLevelUpOverlayForAMoment) {
    Profile(3, 3, 0);
    Stat& stat = MakeStatsTab();
    Post(EventID::ShowLevelUp);
    EXPECT_EQ(sounds_.Count(SoundId::Levelup), 1);
    EXPECT_TRUE(Shown(stat.effLevelup.Get()));
    // This overlay belongs to a bought hero level; gaining an experience level must not show it.
    EXPECT_FALSE(Shown(stat.effPowerup.Get()));
    // The extra 0.2 s keeps the check clear of the frame on which the overlay ends.
    Seconds(Stat::kOverlaySeconds + 0.2);
    EXPECT_FALSE(Shown(stat.effLevelup.Get()));
    EXPECT_FALSE(stat.effUp->Playing());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(StatsTab, ALevelGainedWhileTheBoostersTabShowsPassesQuietly) {
    Profile(3, 3, 0);
    Stat& stat = MakeStatsTab();
    // The parent is switched off, not tab_ itself, so the stats are hidden through the object
    // above them.
    tab_->Parent()->SetActive(false);  // the boosters tab is on screen during a fight
    // The capture has to exist before the event is posted, or an error logged by the handler would
    // be missed.
    engine::log::ScopedLogCapture log;
    Post(EventID::ShowLevelUp);
    Frames(2);
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::log::Level::Error) << line.text;
    EXPECT_EQ(sounds_.Count(SoundId::Levelup), 1);
    // The sound plays even while the tab is hidden, but the burst must not start there.
    EXPECT_FALSE(stat.effUp->Playing());
    tab_->Parent()->SetActive(true);
    // After the tab returns and the overlay's time has passed, nothing of the missed level-up may
    // remain on screen.
    Seconds(Stat::kOverlaySeconds + 0.2);
    EXPECT_FALSE(Shown(stat.effLevelup.Get()));
}

}  // namespace
}  // namespace game::test
