// The adventure tour on the home scene: when it starts, what each step lifts and points at,
// the saved steps, and a relaunch in the middle.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/adventure_ui/tut_adv_manager.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/economy/coin_manager.h"
#include "game/ui_util/noti_rw.h"
#include "tests/game/shell/home_scene_fixture.h"

namespace game {
namespace {

constexpr const char* kAdventureTab = "MainCanvas/TabBar/btnAdventure";
constexpr const char* kPuzzleButton = "MainCanvas/Home/BtnStartPuzzle";
constexpr const char* kFight = "MainCanvas/Adventure/Hud/BtnFight";
constexpr const char* kGift = "MainCanvas/Adventure/Panels/PanelDoneTut";
constexpr const char* kUpgrade = "MainCanvas/Adventure/StatsTab/StatsTabContent/Stat/BtnUpgrade";

class Tour : public testing::HomeScene {
  protected:
    Tour() { tapSettleFrames = 10; }
    // A player who has just accepted the adventure from the puzzle win panel.
    void LaunchOffered(int level = 26) {
        Launch([level](engine::SettingsStore& s) {
            s.SetInt(KeySave::CurrentLevel, level);
            s.SetInt(KeySave::StartTutorial, 1);
        });
    }
    TutAdvManager* Manager() { return Get<TutAdvManager>("MainCanvas/TutAdv"); }
    std::string Pointed() {
        TutAdvManager* m = Manager();
        engine::Object* o = m ? m->Pointed() : nullptr;
        return o ? o->Name() : "";
    }
    bool Lifted(const std::string& path) {
        auto* canvas = Get<engine::Canvas>(path);
        return canvas && canvas->OverrideSorting() && canvas->SortingLayerName() == "b";
    }
    bool MasksShown() {
        return Shown("MainCanvas/TutAdv/PanelMask") && Shown("MainCanvas/TutAdv/MaskTut") &&
               Shown("MainCanvas/TutAdv/Pointer/CircleFollow") &&
               Shown("MainCanvas/TutAdv/Pointer/hand");
    }
    bool PuzzleButtonTakesTaps() {
        auto* b = Get<engine::Button>(kPuzzleButton);
        return b && b->Interactable();
    }
    void Post(EventID id) { EventDispatcher::Instance(World())->PostEvent(id, nullptr); }
    // Step 1 done on the adventure page, step 2 pointing at Fight.
    void ReachStepTwo() {
        LaunchOffered();
        ASSERT_TRUE(Tap(kAdventureTab));
        Seconds(1.1);
        ASSERT_EQ(Pointed(), "BtnFight");
    }
};

TEST_F(Tour, StepOneShowsOnceThePuzzleLevelReachedIsAbove25) {
    struct Case {
        int level;
        bool shown;
    };
    for (const Case c : {Case{25, false}, Case{26, true}}) {
        SCOPED_TRACE(fmt::format("level {}", c.level));
        LaunchOffered(c.level);
        EXPECT_EQ(MasksShown(), c.shown);
        EXPECT_EQ(Shown("MainCanvas/TutAdv/Pointer/txtBtnAdventure"), c.shown);
        EXPECT_EQ(Lifted(kAdventureTab), c.shown);
        EXPECT_EQ(PuzzleButtonTakesTaps(), !c.shown);
        EXPECT_EQ(Key(KeySave::StartTutorial), c.shown ? 2 : 1);
        EXPECT_EQ(Key(KeySave::TutIdleStep1), c.shown ? 1 : 0);
        // The next case starts afresh; the game goes first, as it may still be writing there.
        game.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

TEST_F(Tour, StepOneRingsThePointedTabAndTheMaskTakesEveryOtherTap) {
    LaunchOffered();
    ASSERT_EQ(Pointed(), "btnAdventure");
    const engine::Vec2 tab = Get<engine::RectTransform>(kAdventureTab)->CanvasCenter();
    auto* ring = Get<engine::RectTransform>("MainCanvas/TutAdv/Pointer/CircleFollow");
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->CanvasCenter().x, tab.x, 0.5f);
    EXPECT_NEAR(ring->CanvasCenter().y, tab.y, 0.5f);
    EXPECT_FLOAT_EQ(ring->GetObject().GetTransform().LocalScale().x, 1.7f);
    // The hand's fingertip: 0.5 world units right of the tab and 0.2 below, 100 canvas units
    // to the world unit.
    auto* hand = Get<engine::RectTransform>("MainCanvas/TutAdv/Pointer/hand");
    EXPECT_NEAR(hand->PivotCanvasPosition().x, tab.x + 50, 0.5f);
    EXPECT_NEAR(hand->PivotCanvasPosition().y, tab.y + 20, 0.5f);
    // The home tab and the puzzle button lie under the mask.
    EXPECT_FALSE(Tap("MainCanvas/TabBar/btnHome"));
    EXPECT_FALSE(Tap("MainCanvas/Home/BtnStartPuzzle"));
    EXPECT_EQ(Pointed(), "btnAdventure");
}

TEST_F(Tour, OpeningTheAdventurePageEndsStepOneAndPointsAtFightASecondLater) {
    LaunchOffered();
    ASSERT_TRUE(Tap(kAdventureTab));
    EXPECT_FALSE(MasksShown());
    EXPECT_FALSE(Lifted(kAdventureTab));
    EXPECT_EQ(Pointed(), "");
    EXPECT_EQ(Key(KeySave::DoneTutIdleStep1), 1);
    EXPECT_EQ(Key(KeySave::TutIdleStep1), 2);
    Seconds(0.7);
    EXPECT_EQ(Pointed(), "");
    Seconds(0.3);
    EXPECT_EQ(Pointed(), "BtnFight");
    EXPECT_TRUE(MasksShown());
    EXPECT_TRUE(Shown("MainCanvas/TutAdv/Pointer/txtBtnFight"));
    EXPECT_EQ(Key(KeySave::TutIdleStep3), 1);
    EXPECT_FALSE(PuzzleButtonTakesTaps());
}

TEST_F(Tour, AFightPressedBeforeStepTwoShowsLeavesNoMaskBehind) {
    LaunchOffered();
    ASSERT_TRUE(Tap(kAdventureTab));
    Seconds(0.3);  // the page has slid in; the tour waits its second
    ASSERT_TRUE(Tap(kFight));
    Seconds(1);
    EXPECT_EQ(Key(KeySave::DoneTutIdleStep2), 1);
    EXPECT_EQ(Pointed(), "");
    EXPECT_FALSE(MasksShown());
    EXPECT_FALSE(Lifted(kFight));
}

TEST_F(Tour, FightEndsStepTwoAndTheFirstRewardStartsStepThreeOnTheStatsTab) {
    ReachStepTwo();
    EXPECT_TRUE(Lifted(kFight));
    // The tab bar and the page around Fight lie under the mask.
    EXPECT_FALSE(Tap("MainCanvas/TabBar/btnHome"));
    ASSERT_TRUE(Tap(kFight));
    EXPECT_FALSE(MasksShown());
    EXPECT_FALSE(Lifted(kFight));
    EXPECT_EQ(Pointed(), "");
    EXPECT_EQ(Key(KeySave::DoneTutIdleStep2), 1);
    EXPECT_EQ(Key(KeySave::TutIdleStep3), 2);
    EXPECT_FALSE(PuzzleButtonTakesTaps());  // until the tour is over

    // The stage-cleared panel's collect calls the third step.
    ASSERT_FALSE(Shown("MainCanvas/Adventure/StatsTab"));
    Post(EventID::CallTut3);
    EXPECT_TRUE(Shown("MainCanvas/Adventure/StatsTab"));  // the stats tab pressed from code
    EXPECT_TRUE(MasksShown());
    EXPECT_TRUE(Shown("MainCanvas/TutAdv/Pointer/txtBtnUpgrade"));
    EXPECT_EQ(Pointed(), "BtnUpgrade");
    EXPECT_EQ(Key(KeySave::TutIdleStep3), 1);

    // A relaunch before the Upgrade: the Adventure tab first, then Upgrade again.
    Launch();
    EXPECT_EQ(Pointed(), "btnAdventure");
    ASSERT_TRUE(Tap(kAdventureTab));
    EXPECT_EQ(Pointed(), "BtnUpgrade");
    EXPECT_TRUE(Shown("MainCanvas/Adventure/StatsTab"));
}

TEST_F(Tour, TheEndOfStepThreeCompletesTheTourAndOpensTheGift) {
    struct Case {
        bool video;
        int coins;
    };
    for (const Case c : {Case{false, 50000}, Case{true, 150000}}) {
        SCOPED_TRACE(c.video ? "video" : "collect");
        ReachStepTwo();
        ASSERT_TRUE(Tap(kFight));
        Post(EventID::CallTut3);
        ASSERT_EQ(Pointed(), "BtnUpgrade");
        EXPECT_TRUE(Lifted(kUpgrade));
        // A refused Upgrade (too few coins) leaves the step showing.
        CoinManager::SaveCoin(World(), 0);
        ASSERT_TRUE(Tap(kUpgrade));
        EXPECT_EQ(Pointed(), "BtnUpgrade");
        EXPECT_TRUE(MasksShown());
        EXPECT_EQ(Key(KeySave::DoneTutIdleStep3), 0);
        EXPECT_FALSE(Shown(kGift));
        // A successful one ends the tour.
        CoinManager::SaveCoin(World(), 1000);
        ASSERT_TRUE(Tap(kUpgrade));
        EXPECT_EQ(Key(KeySave::LevelUpgradleHeroAdv), 2);
        EXPECT_EQ(Pointed(), "");
        EXPECT_FALSE(Lifted(kUpgrade));
        EXPECT_FALSE(MasksShown());
        EXPECT_TRUE(PuzzleButtonTakesTaps());
        EXPECT_EQ(Key(KeySave::DoneTutIdleStep3), 1);
        EXPECT_EQ(Key(KeySave::TutIdleComplete), 1);
        ASSERT_TRUE(Shown(kGift));
        EXPECT_TRUE(Shown(std::string(kGift) + "/Box/btnCollectX3"));
        Seconds(2.7);  // (the tap settled for 10 frames since the gift opened)
        EXPECT_FALSE(Shown(std::string(kGift) + "/Box/btnCollect"));
        Seconds(0.2);
        EXPECT_TRUE(Shown(std::string(kGift) + "/Box/btnCollect"));

        const int before = CoinManager::GetCoin(World());
        if (c.video) {
            ASSERT_NE(Ads(), nullptr);
            ASSERT_TRUE(Ads()->IsRewardedVideoAvailable());
            ASSERT_TRUE(Tap(std::string(kGift) + "/Box/btnCollectX3", 1));
            Ads()->AbandonVideoNow();  // an unfinished video pays nothing
            Frames(2);
            EXPECT_EQ(CoinManager::GetCoin(World()), before);
            ASSERT_TRUE(Shown(kGift));
            for (int i = 0; i < 600 && !Ads()->IsRewardedVideoAvailable(); ++i) Frames(1);
            ASSERT_TRUE(Tap(std::string(kGift) + "/Box/btnCollectX3", 1));
            Ads()->CompleteVideoNow();
            Frames(2);
        } else {
            ASSERT_TRUE(Tap(std::string(kGift) + "/Box/btnCollect", 1));
        }
        EXPECT_EQ(CoinManager::GetCoin(World()), before + c.coins);
        EXPECT_EQ(TextOf("NotiRW/txtNum"), fmt::format("+{}", c.coins));
        EXPECT_FALSE(Shown(kGift));
        // The next case starts afresh; the game goes first, as it may still be writing there.
        game.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

TEST_F(Tour, ARelaunchGoesOnWithTheStepReached) {
    LaunchOffered();
    ASSERT_TRUE(Tap(kAdventureTab));
    Seconds(1.1);
    ASSERT_EQ(Pointed(), "BtnFight");

    Launch();  // the app closed during step 2: home opens on the home page
    EXPECT_EQ(Pointed(), "btnAdventure");
    EXPECT_TRUE(Lifted(kAdventureTab));
    EXPECT_FALSE(PuzzleButtonTakesTaps());
    ASSERT_TRUE(Tap(kAdventureTab));
    Seconds(1.1);
    EXPECT_EQ(Pointed(), "BtnFight");
    EXPECT_FALSE(Lifted(kAdventureTab));
    EXPECT_EQ(Key(KeySave::StartTutorial), 2);
}

}  // namespace
}  // namespace game
