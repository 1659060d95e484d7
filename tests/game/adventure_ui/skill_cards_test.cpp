// The two skill cards: locked below their level and announced once when they open, their
// colour-tagged lines, the upgrade with its limits and "Max", and the cooldown dial of a cast.

#include "game/adventure/adventure_store.h"
#include "hero_progress_fixture.h"

namespace game::test {
namespace {

using SkillCards = HeroProgressFixture;

// The profile is saved before the stats tab is made, because the cards settle their lock state as
// the tab starts. Hero level 29 puts the threshold one real upgrade away, so the opening arrives
// through the Upgrade button and its event, not through a refresh made by hand.
TEST_F(SkillCards, TheFirstOpensAt30AndIsAnnouncedOnlyOnce) {
    Profile(29, 10, 100000);
    Stat& stat = MakeStatsTab();
    SkillItem& thunder = Card(1);
    SkillItem& flame = Card(2);
    EXPECT_FALSE(thunder.unlocked);
    EXPECT_TRUE(Shown(thunder.ObjLock.Get()));
    EXPECT_FALSE(Shown(thunder.ObjUnLocked.Get()));
    EXPECT_FALSE(flame.unlocked);
    EXPECT_EQ(Count(EventID::ShowPanelUnlockSkill), 0);

    stat.BtnUpgrade->Click();  // 29 -> 30: the cards hear UpgradeHero
    EXPECT_TRUE(thunder.unlocked);
    EXPECT_FALSE(Shown(thunder.ObjLock.Get()));
    EXPECT_TRUE(Shown(thunder.ObjUnLocked.Get()));
    EXPECT_FALSE(flame.unlocked);
    // The event carries the card's number, so the exact list {1} proves both which card spoke and
    // that it spoke once.
    EXPECT_EQ(IntParams(EventID::ShowPanelUnlockSkill), std::vector<int>{1});
    EXPECT_TRUE(Store().HasKey(KeySave::ShowUnlockSkill1));

    // Two routes lead to a refresh, a direct call and a further bought level. With the key already
    // stored, neither may post the event again.
    thunder.GetSetStt();
    stat.BtnUpgrade->Click();  // 31: refreshed again, not announced again
    EXPECT_EQ(Count(EventID::ShowPanelUnlockSkill), 1);
}

TEST_F(SkillCards, TheSecondOpensAt100) {
    // Without this key the first card, which is open at level 100 too, would announce itself
    // alongside the second.
    Store().SetInt(KeySave::ShowUnlockSkill1, 1);  // announced long ago
    Profile(100, 30, 0);
    MakeStatsTab();
    EXPECT_TRUE(Card(1).unlocked);
    EXPECT_TRUE(Card(2).unlocked);
    // Announced as the tab started with the scene: the page's panel shows it.
    EXPECT_TRUE(Store().HasKey(KeySave::ShowUnlockSkill2));
    EXPECT_EQ(Hud().unlockSkillnum, 2);
    EXPECT_TRUE(PagePanel<PanelUnlockSkill>("PanelUnlockSkill").GetObject().ActiveSelf());
    Card(2).GetSetStt();
    EXPECT_EQ(Count(EventID::ShowPanelUnlockSkill), 0);
}

TEST_F(SkillCards, LinesAreWrittenWithTheirColourTags) {
    Profile(120, 30, 0, 1, 2);
    MakeStatsTab();
    SkillItem& thunder = Card(1);
    // skill1.csv level 1: mana 40, cooldown 10, damage 2.2, price 500; level 2 damage 2.3.
    EXPECT_EQ(TextOf(thunder.txtSkillName), "Thunder Strike Lv1<#4CEF01>(active)");
    // Damage is a factor in the table and a percentage on the card: 2.2 reads 220%, and the next
    // row's 2.3 gives the 230% of the next-level line.
    EXPECT_EQ(TextOf(thunder.txtSkillDame),
              "Strike a thunder<#D7DF28> Deal 220% <#FFFFFF>damage to nearby enemies.");
    EXPECT_EQ(TextOf(thunder.txtSkillMana), "Required Mana: <#42A2E1>40 mana");
    EXPECT_EQ(TextOf(thunder.txtSkillCountDown), "Count Down: <#42A2E1>10 seconds");
    EXPECT_EQ(TextOf(thunder.txtSkillNextLevel), "Next level: <#EE2F2D>Deal 230% <#FFFFFF>damage");
    EXPECT_EQ(TextOf(thunder.txtPriceUpgrade), "500");
    EXPECT_FLOAT_EQ(thunder.countdowntTime, 10);
    SkillItem& flame = Card(2);
    // skill2.csv level 2: mana 59, cooldown 14.7, damage 2.65, price 2500; level 3 damage 2.8.
    EXPECT_EQ(TextOf(flame.txtSkillName), "Flame Slash Lv2<#4CEF01>(active)");
    EXPECT_EQ(TextOf(flame.txtSkillDame), "<#D7DF28>Deal 265% <#FFFFFF>damage to all enemies.");
    EXPECT_EQ(TextOf(flame.txtSkillMana), "Required Mana: <#42A2E1>59 mana");
    EXPECT_EQ(TextOf(flame.txtSkillCountDown), "Count Down: <#42A2E1>14.7 seconds");
    EXPECT_EQ(TextOf(flame.txtSkillNextLevel), "Next level: <#EE2F2D>Deal 280% <#FFFFFF>damage");
    EXPECT_EQ(TextOf(flame.txtPriceUpgrade), "2500");
    // What the player reads: the tags are colours, not letters.
    EXPECT_EQ(flame.txtSkillDame->PlainText(), "Deal 265% damage to all enemies.");
}

// A purchase needs a skill level below the hero's and coins for the full price. A refusal must
// leave both the skill level and the coins as they were.
TEST_F(SkillCards, UpgradeNeverPassesTheHeroNorTheCoins) {
    struct Case {
        int hero, skill, coins;
        int skillAfter, coinsAfter;
        const char* notice;
    };
    // Equal levels already refuse: hero 5 with skill 5 fails despite 100000 coins. The last two
    // rows bracket the price of 500: 499 buys nothing, and 500 is spent down to exactly 0.
    const Case cases[] = {
        {5, 5, 100000, 5, 100000, "Hero level is not enough"},
        {12, 12, 100000, 12, 100000, "Hero level is not enough"},
        {30, 1, 499, 1, 499, "Not Enough coins"},
        {30, 1, 500, 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hero " << c.hero << " skill " << c.skill);
        Restart();
        Profile(c.hero, 10, c.coins, c.skill);
        MakeStatsTab();
        SkillItem& thunder = Card(1);
        // The method is called directly, not through the button, so the refusal has to come from
        // the upgrade itself whatever state the button is in.
        thunder.UpgragdeSkill();
        EXPECT_EQ(Store().GetInt(KeySave::Skill1HeroLevel), c.skillAfter);
        EXPECT_EQ(Store().GetInt(KeySave::Coins), c.coinsAfter);
        EXPECT_EQ(LastNotice(), c.notice);
        const bool bought = c.skillAfter > c.skill;
        EXPECT_EQ(sounds_.Count(SoundId::Levelup), bought ? 1 : 0);
        EXPECT_EQ(Count(EventID::UpdateUIAdv), bought ? 1 : 0);
        if (bought) {
            EXPECT_EQ(TextOf(thunder.txtSkillName), "Thunder Strike Lv2<#4CEF01>(active)");
            EXPECT_EQ(TextOf(thunder.txtPriceUpgrade), "625");
        }
    }
}

TEST_F(SkillCards, AtTheLastLevelTheCardShowsMax) {
    // Hero level 200 and ten million coins rule out the other two refusals, leaving the end of the
    // skill table as the limit.
    Profile(200, 50, 10000000, 20, 19);
    MakeStatsTab();
    SkillItem& thunder = Card(1);
    ASSERT_EQ(thunder.maxlevel, 20);
    EXPECT_EQ(TextOf(thunder.txtPriceUpgrade), "Max");
    EXPECT_FALSE(thunder.btnUpgradeSkill->Interactable());
    EXPECT_FALSE(thunder.btnUpgradeSkill->Click());
    // The next-level line repeats the damage of the level reached.
    const std::string damage = TextOf(thunder.txtSkillDame);
    // Adding 5 skips "Deal " itself and the cut at '%' leaves the bare number: "Deal 220% " would
    // give "220".
    const std::string shown = damage.substr(damage.find("Deal ") + 5);
    EXPECT_EQ(
        TextOf(thunder.txtSkillNextLevel),
        "Next level: <#EE2F2D>Deal " + shown.substr(0, shown.find('%')) + "% <#FFFFFF>damage");
    SkillItem& flame = Card(2);
    EXPECT_NE(TextOf(flame.txtPriceUpgrade), "Max");
    EXPECT_TRUE(flame.btnUpgradeSkill->Interactable());
    flame.UpgragdeSkill();  // 19 -> 20
    EXPECT_EQ(TextOf(flame.txtPriceUpgrade), "Max");
    EXPECT_FALSE(flame.btnUpgradeSkill->Interactable());
}

TEST_F(SkillCards, ACastRunsTheDialOnlyWhileAFightRuns) {
    Profile(120, 30, 0);
    MakeStatsTab();
    SkillItem& thunder = Card(1);
    SkillItem& flame = Card(2);
    // The same event is posted in both states, so the battle state alone decides whether the dial
    // starts.
    SaveAdvState(World(), 1);  // training
    Post(EventID::CountDownSkill1);
    EXPECT_FALSE(Shown(thunder.imgCountDown));
    EXPECT_FALSE(Shown(thunder.txtCountTime));

    SaveAdvState(World(), 2);
    Post(EventID::CountDownSkill1);
    ASSERT_TRUE(Shown(thunder.imgCountDown));
    EXPECT_TRUE(Shown(thunder.txtCountTime));
    EXPECT_EQ(TextOf(thunder.txtCountTime), "10");
    EXPECT_FLOAT_EQ(thunder.imgCountDown->FillAmount(), 1);
    EXPECT_FALSE(Shown(flame.imgCountDown));  // the other skill was not cast

    // The dial steps 1/16 s at a time; its text is the time left rounded, a half to the even
    // neighbour.
    for (int i = 0; i < 1200 && thunder.countTime > 4.5f; ++i) Frames(1);
    // Steps of 1/16 are exact in binary, so 88 of them take 10 to exactly 4.5. The loop's bound of
    // 1200 frames makes a stalled dial fail here instead of hanging.
    ASSERT_FLOAT_EQ(thunder.countTime, 4.5f);
    EXPECT_EQ(TextOf(thunder.txtCountTime), "4");
    EXPECT_FLOAT_EQ(thunder.imgCountDown->FillAmount(), 0.45f);
    // 3.5 is a tie as well, and its even neighbour is again 4. Rounding halves up would have shown
    // 5 at 4.5.
    for (int i = 0; i < 1200 && thunder.countTime > 3.5f; ++i) Frames(1);
    EXPECT_EQ(TextOf(thunder.txtCountTime), "4");
    Seconds(3.5);
    EXPECT_TRUE(Shown(thunder.imgCountDown));
    Seconds(0.5);
    EXPECT_FALSE(Shown(thunder.imgCountDown));
    EXPECT_FALSE(Shown(thunder.txtCountTime));
    EXPECT_FALSE(thunder.DialRunning());
}

TEST_F(SkillCards, ADialHiddenWithItsTabGoesOnWhenTheTabShowsAgain) {
    Profile(120, 30, 0);
    MakeStatsTab();
    SkillItem& thunder = Card(1);
    SaveAdvState(World(), 3);
    Post(EventID::CountDownSkill1);
    Seconds(2);
    tab_->SetActive(false);  // the boosters tab is on screen
    // Hidden time counts: 10 less 2 on screen and 3 hidden leaves 5. The tolerance below covers
    // the frame steps.
    Seconds(3);
    tab_->SetActive(true);
    Frames(1);
    EXPECT_TRUE(thunder.DialRunning());
    EXPECT_NEAR(thunder.countTime, 5, 0.2);
    EXPECT_EQ(TextOf(thunder.txtCountTime), "5");
    tab_->SetActive(false);
    // Six seconds outlast the 5 that were left. No frame runs after the tab returns, so the
    // expired dial must be gone at once.
    Seconds(6);
    tab_->SetActive(true);
    EXPECT_FALSE(thunder.DialRunning());
    EXPECT_FALSE(Shown(thunder.imgCountDown));
}

}  // namespace
}  // namespace game::test
