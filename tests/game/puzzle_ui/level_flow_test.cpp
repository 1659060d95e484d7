// Level flow on the real puzzle scene: skipping by rewarded video, the rate panel at the first
// win from level 10, the adventure invitation at level 25, and pause with x2 speed.

#include <fmt/format.h>

#include "engine/ui/canvas.h"
#include "game/economy/btn_x2_speed_puzzle.h"
#include "game/puzzle/puzzle_manager.h"
#include "game/puzzle_ui/ui_game_play_puzzle.h"
#include "puzzle_ui_fixture.h"

namespace game::testing {
namespace {

using LevelFlow = PuzzleUiGame;

// Follows a player through whole stretches of the puzzle scene: skip, win, invitation and pause. A
// test seeds the store, loads a level, then taps controls or posts the hero's win, and steps time
// up to and past the moment a panel is due. Results are read from the panels, the saved keys, the
// loaded level or scene and the clock. Rewarded videos are completed or abandoned by hand through
// the desktop ad service, so their outcome is decided by the test.
TEST_F(LevelFlow, SkipByACompletedVideoPaysTheLevelAndLoadsTheNext) {
    StartLevel(8, 3, 50);
    Seconds(1.1);
    Tap("HudCanvas/BtnSkipLevel");
    ASSERT_TRUE(Ads().IsShowingRewardedVideo());
    EXPECT_TRUE(Logged("ads_all_game", "ads_click", "ads_skip_gameplay_puzzle"));
    EXPECT_TRUE(Logged("puzzle_gameplay", "click_button_gameplay", "skip_level"));
    Ads().CompleteVideoNow();
    Frames(2);
    // The skipped level pays the gold listed for it, on top of the 50 the player had.
    EXPECT_EQ(Coins(), 50 + Gold(8));
    EXPECT_EQ(Store().GetInt(KeySave::CurrentLevel), 9);
    EXPECT_EQ(PuzzleManager::instance->level, 9);
    EXPECT_EQ(Hearts(), 3);
    // -1 is the counter with no loss on it; the HUD tests read 0 after a single one.
    EXPECT_EQ(Store().GetInt(KeySave::LoseNum), -1);
    EXPECT_EQ(Ads().InterstitialCounter(), 0) << "no interstitial below level 12";
    EXPECT_TRUE(Logged("ads_all_game", "ads_click_complete", "ads_skip_gameplay_puzzle"));
}

TEST_F(LevelFlow, SkipWithNoHeartsGrantsOneAndAnAbandonedVideoNothing) {
    StartLevel(5, 0, 0);
    Seconds(1.1);
    Tap("HudCanvas/BtnSkipLevel");
    // Giving up the video leaves level and coins untouched, and the button can be used again for
    // the second attempt.
    Ads().AbandonVideoNow();
    Frames(2);
    EXPECT_EQ(PuzzleManager::instance->level, 5);
    EXPECT_EQ(Coins(), 0);
    Seconds(1.1);
    Tap("HudCanvas/BtnSkipLevel");
    Ads().CompleteVideoNow();
    Frames(2);
    // The player had none, so this heart comes from the skip. In the test above, with three
    // hearts, the count stays at three.
    EXPECT_EQ(Hearts(), 1);
    EXPECT_EQ(PuzzleManager::instance->level, 6);
}

TEST_F(LevelFlow, RatePanelOpensOnceAtTheFirstWinFromLevelTen) {
    StartLevel(9);
    HeroWins();
    Seconds(2);
    EXPECT_FALSE(Showing("HudCanvas/PanelRate"));
    // A win below level 10 must not write the key either, or the offer would be used up before it
    // was ever shown.
    EXPECT_FALSE(Store().HasKey(KeySave::ShowRate));

    StartLevel(10);
    HeroWins();
    // 1.4 s and then 1.6 s enclose the delay of 1.5 s, so a panel that came too early fails as
    // well as one that came too late.
    Seconds(1.4);
    EXPECT_FALSE(Showing("HudCanvas/PanelRate"));
    Seconds(0.2);
    EXPECT_TRUE(Showing("HudCanvas/PanelRate")) << "1.5 real seconds after the win";
    EXPECT_EQ(Store().GetInt(KeySave::ShowRate), 1);
    Tap("PanelRate/Box/btnClose");
    EXPECT_FALSE(Showing("HudCanvas/PanelRate"));

    StartLevel(11);
    HeroWins();
    Seconds(2);
    EXPECT_FALSE(Showing("HudCanvas/PanelRate")) << "offered once in the game's life";
}

TEST_F(LevelFlow, ContinuingAtTheInvitationReenablesNext) {
    // Without this key the win at level 25 would be the first from level 10 on, and the rate panel
    // would open as well and get in the way of the invitation.
    Store().SetInt(KeySave::ShowRate, 1);  // rated at an earlier level
    StartLevel(25);
    HeroWins();
    Frames(2);
    auto* next = Find("PanelWin/Box/btnNext")->GetComponent<engine::Button>();
    EXPECT_FALSE(next->Interactable()) << "next waits for the answer";
    Seconds(1.6);
    ASSERT_TRUE(Showing("HudCanvas/PanelConfirmToAdv"));
    Tap("PanelConfirmToAdv/Box/btnContinePuzzle");
    EXPECT_FALSE(Showing("HudCanvas/PanelConfirmToAdv"));
    EXPECT_TRUE(next->Interactable());
    // The key is written on accepting, as the next test shows. Its absence after a refusal is what
    // leaves room for another invitation.
    EXPECT_FALSE(Store().HasKey(KeySave::StartTutorial)) << "the invitation comes back at 45";
    Tap("PanelWin/Box/btnNext");
    Frames(2);
    EXPECT_EQ(PuzzleManager::instance->level, 26);
}

TEST_F(LevelFlow, AcceptingTheInvitationLeavesOnlyTheHomeButtonToPress) {
    Store().SetInt(KeySave::ShowRate, 1);
    StartLevel(25);
    HeroWins();
    Seconds(1.6);
    Tap("PanelConfirmToAdv/Box/btnPlayAdv");
    EXPECT_TRUE(Showing("HudCanvas/PanelMask"));
    EXPECT_TRUE(Showing("HudCanvas/MaskTut"));
    EXPECT_TRUE(Showing("btnHome/CircleFollow"));
    EXPECT_TRUE(Showing("btnHome/hand"));
    EXPECT_TRUE(Showing("btnHome/txtUnlock"));
    EXPECT_EQ(Store().GetInt(KeySave::StartTutorial), 1);
    auto* canvas = Find("PanelWin/Box/btnHome")->GetComponent<engine::Canvas>();
    // Its own sorting lets the home button be drawn and pressed above the mask, though its panel
    // lies beneath.
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingLayerName(), "b");

    // The mask takes the tap meant for next; the lifted home button is still pressed.
    auto hit = pointer->Tap(engine::PointerAt::Object("PanelWin/Box/btnNext"));
    ASSERT_TRUE(hit.has_value());
    // The raw pointer is used here because the Tap helper fails when another element takes the
    // tap, which is just what is wanted. The comparison is with the button's Face child, the part
    // a direct tap would hit.
    EXPECT_NE(hit->object.Get(), Find("PanelWin/Box/btnNext/Face"));
    EXPECT_EQ(World().SceneName(), "GamePlayPuzzle");
    Tap("PanelWin/Box/btnHome");
    Frames(2);
    EXPECT_EQ(World().SceneName(), "MainMenu");
    EXPECT_EQ(Hearts(), 5);
}

TEST_F(LevelFlow, PauseFreezesTheLevelEndsX2SpeedAndResumesAtNormalSpeed) {
    Store().SetInt(KeySave::X2PuzzleNum, 20);
    StartLevel(3);
    Tap("HudCanvas/BtnX2Speed");
    EXPECT_EQ(World().Clock().TimeScale(), 2.0f);
    // Turning the speed on takes one from the 20 saved uses, and the label follows.
    EXPECT_EQ(Store().GetInt(KeySave::X2PuzzleNum), 19);
    EXPECT_EQ(TextOf("BtnX2Speed/txtNum"), "19");

    Tap("TopBar/BtnPause");
    ASSERT_TRUE(Showing("HudCanvas/PanelPause"));
    EXPECT_EQ(World().Clock().TimeScale(), 0.0f);
    const double gameTime = World().Clock().Time();
    Seconds(1);
    // Seconds steps the engine, but at time scale 0 the game clock must not gain anything, hence
    // the exact comparison.
    EXPECT_EQ(World().Clock().Time(), gameTime) << "nothing moves while paused";
    EXPECT_FALSE(Find("HudCanvas/BtnX2Speed")->GetComponent<BtnX2SpeedPuzzle>()->active);

    Tap("PanelPause/Box/btnResume");
    EXPECT_FALSE(Showing("HudCanvas/PanelPause"));
    EXPECT_EQ(World().Clock().TimeScale(), 1.0f) << "x2 stays off after the pause";
    Seconds(0.5);
    EXPECT_GT(World().Clock().Time(), gameTime);
}

TEST_F(LevelFlow, PauseCloseButtonsAndHomeSpendNoHeart) {
    StartLevel(3, 2);
    Tap("TopBar/BtnPause");
    Tap("PanelPause/Box/btnClose");
    EXPECT_FALSE(Showing("HudCanvas/PanelPause"));
    EXPECT_EQ(World().Clock().TimeScale(), 1.0f);
    Tap("TopBar/BtnPause");
    // A point outside the box lands on the backdrop, which closes the panel just as its close
    // button does.
    TapCanvas({540, 120}, "PanelPause/Backdrop");  // beside the box
    EXPECT_FALSE(Showing("HudCanvas/PanelPause"));
    EXPECT_EQ(World().Clock().TimeScale(), 1.0f);
    Tap("TopBar/BtnPause");
    Tap("PanelPause/Box/btnHome");
    Frames(2);
    EXPECT_EQ(World().SceneName(), "MainMenu");
    // Leaving through the pause panel has to undo the freeze, or the main menu would start with
    // its clock stopped.
    EXPECT_EQ(World().Clock().TimeScale(), 1.0f);
    EXPECT_EQ(Hearts(), 2);
}

}  // namespace
}  // namespace game::testing
