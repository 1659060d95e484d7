// The adventure page's HUD on the real home scene: its texts on first play and per battle
// state, Fight, Stop and Auto, and the panels it opens.

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure/hero_adv.h"
#include "game/economy/booster_manager.h"
#include "game/economy/icon_booster.h"
#include "tests/game/adventure_ui/adventure_page_fixture.h"

namespace game::test {
namespace {

// Launch without a callback writes just CurrentLevel and LevelUpgradleHeroAdv, so the stage, the
// rates and the experience level checked here all come from the first-play path.
TEST_F(AdventurePage, FirstPlayShowsStageOneAndHidesAuto) {
    Launch();  // "AdvState" never written: the controller posts FirstPlay
    EXPECT_EQ(TextOf(hud->txtStage), "STAGE 1");
    EXPECT_EQ(TextOf(hud->txtStageCur), "STAGE 1");
    EXPECT_EQ(TextOf(hud->txtStageCur1), "STAGE 1");
    EXPECT_EQ(TextOf(hud->txtExpPermin), "0/Min");
    EXPECT_EQ(TextOf(hud->txtCoinPermin), "0/Min");
    EXPECT_EQ(TextOf(hud->txtLevelExpHero), "Lv 1");
    EXPECT_EQ(TextOf(hud->txtExpLevelHero), "0/10");
    EXPECT_FALSE(Shown(hud->toggleAuto));
    EXPECT_TRUE(Shown(hud->BtnFight));
    // The fallback of 0 differs from the expected 1, so this fails unless first play really stored
    // the level; the "Lv 1" text alone would not prove that.
    EXPECT_EQ(Store().GetInt(KeySave::LevelExpHeroAdv, 0), 1);
}

// Two stage numbers are on screen: txtStage gives the next one to fight, CurStage + 1, and the
// txtStageCur pair gives the one in progress. With CurStage 4 that is 5 and 4; pressing Fight
// moves the pair on to 5.
TEST_F(AdventurePage, AFightShowsTheStageAboutToBeFought) {
    Launch([](engine::SettingsStore& s) {
        s.SetInt(KeySave::AdvState, 1);
        s.SetInt(KeySave::CurStage, 4);
        s.SetInt(KeySave::LastStage, 4);
        s.SetInt(KeySave::LevelExpHeroAdv, 2);
        s.SetInt(KeySave::LevelUpgradleHeroAdv, 20);
    });
    // A single fight of stage 4 was under way (written after the start, which would drop it).
    Store().SetInt(KeySave::AdvState, 2);
    // Writing the store does not redraw the HUD, so the event asks for it. The checks follow
    // without a frame between, which means the refresh has to happen inside the post.
    Post(EventID::UpdateUIAdv);
    EXPECT_EQ(TextOf(hud->txtStage), "STAGE 5");
    EXPECT_EQ(TextOf(hud->txtStageCur), "FIGHT STAGE 4");
    EXPECT_EQ(TextOf(hud->txtStageCur1), "FIGHT STAGE 4");
    EXPECT_EQ(TextOf(hud->txtLevelExpHero), "Lv 2");
    // The rates are the stage's row, written as the numbers they are.
    const StageProperties& row =
        AdventureManager::instance.In(World()).handle->dataStage->listdataStage[3];
    // The list counts from zero, so the row for stage 4 is at index 3. Reading the expected rates
    // from the data keeps the test valid when the stage table is rebalanced.
    EXPECT_EQ(TextOf(hud->txtCoinPermin), fmt::format("{}/Min", row.GoldPerMin));
    EXPECT_EQ(TextOf(hud->txtExpPermin), fmt::format("{}/Min", row.ExpPerMin));

    // Auto was left off, so this click starts a single fight; the auto-fight test below covers the
    // other branch, where Stop appears.
    ASSERT_TRUE(hud->BtnFight->Click());
    EXPECT_EQ(TextOf(hud->txtStageCur), "FIGHT STAGE 5");
    EXPECT_EQ(TextOf(hud->txtStageCur1), "FIGHT STAGE 5");
    EXPECT_FALSE(Shown(hud->BtnFight));
    EXPECT_FALSE(Shown(hud->toggleAuto));
    EXPECT_FALSE(Shown(hud->BtnStop)) << "a single fight offers no Stop";
    EXPECT_EQ(sounds.Count(SoundId::Fight), 1);
    // Fight pressed the boosters tab: its page shows and its click is logged.
    EXPECT_EQ(Count(analytics.texts, "idle_screen/click_idle_screen/click_boosterup_tab"), 1);
    ASSERT_NE(ObjectNamed("BoosterTab"), nullptr);
    EXPECT_TRUE(ObjectNamed("BoosterTab")->ActiveSelf());
    EXPECT_FALSE(ObjectNamed("StatsTab")->ActiveSelf());
}

// UpdateTextStage takes the stage from its argument and the wording from the stored AdvState. The
// profile holds stage 2 while 3 is passed, so a line built from CurStage would be caught.
TEST_F(AdventurePage, TheStageLinesFollowTheBattleState) {
    Launch([](engine::SettingsStore& s) {
        s.SetInt(KeySave::AdvState, 1);
        s.SetInt(KeySave::CurStage, 2);
        s.SetInt(KeySave::LastStage, 2);
    });
    struct Case {
        int advState;
        const char* line;
    } cases[] = {
        {0, "as before"}, {1, "TRAINING STAGE 3"}, {2, "FIGHT STAGE 3"}, {3, "FIGHT STAGE 3"}};
    for (const Case& c : cases) {
        // The marker is put back for every case because states 2 and 3 expect the same words:
        // without it, a call that did nothing for state 3 would pass on the text left by state 2.
        // For state 0 the marker must survive.
        hud->txtStageCur->SetText("as before");
        hud->txtStageCur1->SetText("as before");
        Store().SetInt(KeySave::AdvState, c.advState);
        hud->UpdateTextStage(3);
        EXPECT_EQ(TextOf(hud->txtStageCur), c.line) << "AdvState " << c.advState;
        EXPECT_EQ(TextOf(hud->txtStageCur1), c.line) << "AdvState " << c.advState;
    }
}

TEST_F(AdventurePage, AutoFightOffersStopWhichLetsTheStageFinish) {
    Launch([](engine::SettingsStore& s) {
        s.SetInt(KeySave::AdvState, 1);
        s.SetInt(KeySave::CurStage, 1);
        s.SetInt(KeySave::LastStage, 1);
    });
    // Setting the toggle also sets hud->autofight through its change handler. It has to come
    // before the Fight click, which picks auto fight (AdvState 3) on the strength of it.
    hud->toggleAuto->SetIsOn(true);
    EXPECT_TRUE(hud->autofight);
    ASSERT_TRUE(hud->BtnFight->Click());
    EXPECT_EQ(Store().GetInt(KeySave::AdvState, 0), 3);
    ASSERT_TRUE(Shown(hud->BtnStop));
    EXPECT_TRUE(hud->BtnStop->Interactable());
    EXPECT_EQ(TextOf(hud->txtStop), "STOP");
    EXPECT_EQ(TextOf(hud->txtStop1), "STOP");

    // Stop does not break off the battle. It turns Auto off and lowers AdvState from 3 to 2, the
    // single-fight state, so the running stage is played out and no further one follows; the
    // disabled button shows the waiting text meanwhile.
    ASSERT_TRUE(hud->BtnStop->Click());
    EXPECT_FALSE(hud->BtnStop->Interactable());
    EXPECT_EQ(TextOf(hud->txtStop), "Wait for comlete stage...");
    EXPECT_EQ(TextOf(hud->txtStop1), "Wait for comlete stage...");
    EXPECT_FALSE(hud->toggleAuto->IsOn());
    EXPECT_FALSE(hud->autofight);
    EXPECT_EQ(Store().GetInt(KeySave::AdvState, 0), 2);

    hud->ShowBtnfight();  // a result panel closes
    EXPECT_TRUE(Shown(hud->BtnFight));
    EXPECT_TRUE(Shown(hud->toggleAuto));
    EXPECT_FALSE(Shown(hud->BtnStop));
}

// A player at stage 200 has no stage 201 to fight, and the start of the scene alone must hide both
// controls: the test posts no event.
TEST_F(AdventurePage, TheLastStageHidesFightAndAuto) {
    Launch([](engine::SettingsStore& s) {
        s.SetInt(KeySave::AdvState, 1);
        s.SetInt(KeySave::CurStage, 200);
        s.SetInt(KeySave::LastStage, 200);
    });
    EXPECT_FALSE(Shown(hud->BtnFight));
    EXPECT_FALSE(Shown(hud->toggleAuto));
}

// The cases sit around both conditions: 100 and 450 are multiples of 50 below the limit, 120 fails
// on the multiple (120 = 2 * 50 + 20), and 500 and 550 are multiples that fail on the limit, 500
// being exactly on it.
TEST_F(AdventurePage, EvolutionOpensOnlyAtMultiplesOfFiftyBelowFiveHundred) {
    LaunchInTraining(1);
    engine::Object* panel = StandInPanel(hud->PanelEvolHero, "EvolStandIn");
    struct Case {
        int level;
        bool opens;
    } cases[] = {{100, true}, {500, false}, {120, false}, {450, true}, {550, false}};
    for (const Case& c : cases) {
        // Both resets matter, since an opened panel stays open and the level stays stored: after
        // the case of 100, the refused 500 would otherwise find an active panel and a level of
        // 100.
        panel->SetActive(false);
        hud->levelupgradeHero = 0;
        Post(EventID::UpgradeHero, c.level);
        EXPECT_EQ(panel->ActiveSelf(), c.opens) << "level " << c.level;
        EXPECT_EQ(hud->levelupgradeHero, c.opens ? c.level : 0) << "level " << c.level;
    }
}

TEST_F(AdventurePage, TheChestOpensOnlyWithARewardWaiting) {
    LaunchInTraining(1);
    engine::Object* panel = StandInPanel(hud->PanelRWAfk, "AfkStandIn");
    AdventureManager* manager = AdventureManager::instance.In(World()).handle.Get();
    ASSERT_NE(manager, nullptr);

    // The flag is set by hand and the call follows with no frame between, so the outcome rests on
    // the flag and not on how long the chest has been filling.
    manager->getRWafkOK = false;
    hud->ShowPanelRWAfk();
    EXPECT_FALSE(panel->ActiveSelf());
    // Stops the test if no notice came, because back() on an empty vector is undefined.
    ASSERT_FALSE(notices.shown.empty());
    EXPECT_EQ(notices.shown.back(), "AFK Reward not ready now!");
    EXPECT_EQ(sounds.Count(SoundId::ChestAfk), 0);

    manager->getRWafkOK = true;
    hud->ShowPanelRWAfk();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(sounds.Count(SoundId::ChestAfk), 1);
    EXPECT_EQ(Count(analytics.texts, "idle_screen/click_idle_screen/click_chest_afk"), 1);
}

TEST_F(AdventurePage, PanelsOpenOnTheirEventsAndAnUnboundOneIsNamed) {
    LaunchInTraining(1);
    engine::Object* cleared = StandInPanel(hud->PanelClearStage, "ClearStandIn");
    engine::Object* lost = StandInPanel(hud->PanelLoseAdv, "LoseStandIn");
    engine::Object* skill = StandInPanel(hud->PanelUnlockSkill, "SkillStandIn");

    Post(EventID::ShowClearStage);
    // The two steps bracket the delay: 1.1 s falls just short of 1.2 s, and 1.1 + 0.2 = 1.3 s is
    // just past it.
    Seconds(1.1);
    EXPECT_FALSE(cleared->ActiveSelf()) << "the cleared panel waits 1.2 s of real time";
    Seconds(0.2);
    EXPECT_TRUE(cleared->ActiveSelf());

    Post(EventID::ShowLoseStageAdv);
    EXPECT_TRUE(lost->ActiveSelf()) << "the lost panel opens at once";

    // The event's parameter carries the skill number, which the HUD keeps in unlockSkillnum.
    Post(EventID::ShowPanelUnlockSkill, 2);
    EXPECT_TRUE(skill->ActiveSelf());
    EXPECT_EQ(hud->unlockSkillnum, 2);

    // An empty handle plays the part of a panel the scene did not bind; the call must then log the
    // field's name and not crash. The capture has to exist before the call to catch that line.
    hud->PanelDoneTut = {};
    engine::log::ScopedLogCapture capture;
    hud->ShowPanelDoneTut();
    EXPECT_TRUE(capture.Contains("PanelDoneTut")) << "an unbound panel is named in the log";
}

TEST_F(AdventurePage, BoosterIconsShowTheMinutesLeftAndDimWhenTheBuffEnds) {
    LaunchInTraining(1);
    BoosterManager::StartOrLengthen(World(), BoosterType::Atk);  // 900 s from now
    // 900 s less 120 s leaves 780 s, shown as 13 min. The jump moves the calendar without
    // redrawing the icons, so a beat of their loop has to pass before the checks.
    game_->GetEngine().AdvanceCalendar(120);
    Seconds(2.1);  // one loop beat
    IconBooster* atk = hud->boosteratk.Get();
    IconBooster* def = hud->boosterdef.Get();
    ASSERT_NE(atk, nullptr);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(atk->txtMinNum, "13 min");
    EXPECT_EQ(atk->imgBooster.color.a, 1.0f);
    // Defence was not started, so its icon shows the idle look that the attack icon must take on
    // once its own buff has run out.
    EXPECT_EQ(def->txtMinNum, "0 min");
    EXPECT_LT(def->imgBooster.color.a, 0.5f);
    // What the player sees: the icon's own text.
    engine::Object* icon = ObjectNamed("IconAtk");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponentsInChildren<engine::Text>().at(0)->GetText(), "13 min");

    // 120 + 780 = 900 s, the whole length of the buff, so the next beat finds it over.
    game_->GetEngine().AdvanceCalendar(780);
    Seconds(2.1);
    EXPECT_EQ(atk->txtMinNum, "0 min");
    EXPECT_LT(atk->imgBooster.color.a, 0.5f);
    // The fallback of -1 tells a stored 0 from a missing key: the ended buff must leave the key
    // written as 0.
    EXPECT_EQ(Store().GetInt(KeySave::TimeBoosterAtk, -1), 0) << "the ended buff is cleared";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The boosters tab's rows as the player taps them: the real buttons reach the rows, the use
// caption counts down, the buff reaches the hero and shows on the HUD at once.
TEST_F(AdventurePage, TheBoostersTabUsesABoosterTheHeroFeelsAndTheHudShows) {
    Launch([](engine::SettingsStore& s) {
        s.SetInt(KeySave::AdvState, 1);
        s.SetInt(KeySave::CurStage, 3);
        s.SetInt(KeySave::LastStage, 3);
        s.SetInt(KeySave::BoosterHp, 3);
    });
    // The tab must be open before the buttons are checked, as ActiveInHierarchy is false for
    // anything under a hidden parent.
    ASSERT_TRUE(hud->BtnBoosterTab->Click());
    Frames(1);
    engine::Object* row = ObjectNamed("BoosterHp");
    ASSERT_NE(row, nullptr);
    // Looks a button up by name within this row. The true argument includes inactive objects,
    // without which btnGetByVideo, hidden while boosters are owned, would not be found.
    auto button = [&](const char* name) {
        for (engine::Button* b : row->GetComponentsInChildren<engine::Button>(true))
            if (b->GetObject().Name() == name) return b;
        // The cast gives both returns the type engine::Button*; a bare nullptr would make the
        // lambda's deduced return types clash.
        return static_cast<engine::Button*>(nullptr);
    };
    engine::Button* use = button("btnUse");
    engine::Button* video = button("btnGetByVideo");
    ASSERT_TRUE(use && video);
    EXPECT_TRUE(use->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(video->GetObject().ActiveInHierarchy());
    engine::Text* caption = use->GetObject().GetComponentsInChildren<engine::Text>().at(0);
    EXPECT_EQ(caption->GetText(), "Use(3)");

    HeroAdv* hero = World().FindObjectOfType<HeroAdv>();
    ASSERT_NE(hero, nullptr);
    // Checked before the click so that the true further down can be put down to this use.
    EXPECT_FALSE(hero->usedBoosterHp);
    ASSERT_TRUE(use->Click());
    Frames(1);
    EXPECT_EQ(caption->GetText(), "Use(2)");
    EXPECT_EQ(Store().GetInt(KeySave::BoosterHp, 0), 2);
    EXPECT_TRUE(hero->usedBoosterHp);
    EXPECT_EQ(hud->boosterhp->txtMinNum, "15 min") << "shown at once, not at the next beat";
    EXPECT_EQ(sounds.Count(SoundId::BuffHp), 1);

    // The last two: the row then offers the video.
    ASSERT_TRUE(use->Click());
    ASSERT_TRUE(use->Click());
    Frames(1);
    // Three uses have brought the count from 3 to 0, which swaps the Use button for the video one.
    EXPECT_FALSE(use->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(video->GetObject().ActiveInHierarchy());
    // Three uses of 15 min add up to 45; if a use restarted the buff, this would read 15 min.
    EXPECT_EQ(hud->boosterhp->txtMinNum, "45 min") << "each use lengthens the same run";
}

}  // namespace
}  // namespace game::test
