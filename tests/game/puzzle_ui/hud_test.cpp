// The puzzle HUD on the real puzzle scene: what it shows, the low-heart pulse, the notice
// strip, the level flow operations that spend or keep hearts, and the back key.

#include "game/puzzle_ui/ui_game_play_puzzle.h"

#include "engine/services/ad_overlay.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/text_input.h"
#include "game/core/shared_state.h"
#include "game/economy/heart_manager.h"
#include "game/puzzle/puzzle_manager.h"
#include "game/puzzle_ui/puzzle_ui_keys.h"
#include "puzzle_ui_fixture.h"

namespace game::testing {
namespace {

using HudTest = PuzzleUiGame;

// Plays the HUD of the puzzle scene through taps, bus events and a few direct calls, and reads
// back texts, visible panels, the store, the analytics log and the time scale. StartLevel writes
// level, hearts and coins to the store and loads the scene, so a test sets any other saved value
// or hook before it. Operations that may reload the scene are followed by a couple of frames, and
// objects are then looked up again by path. Several outcomes live in static flags or in the store,
// which outlast a scene.
TEST_F(HudTest, ShowsTheLevelHeartsAndCoinsOfTheRun) {
    StartLevel(7, 4, 321);
    EXPECT_EQ(TextOf("HudCanvas/txtLevel"), "Level 7");
    EXPECT_EQ(TextOf("TopBar/HeartGroup/txtHeart"), "4");
    EXPECT_EQ(TextOf("TopBar/CoinGroup/txtCoin"), "321");
    EXPECT_EQ(PuzzleManager::instance->level, 7);
    for (const char* panel : {"PanelWin", "PanelLose", "PanelPause", "PanelGetHeart", "PanelEnd",
                              "PanelRate", "PanelConfirmToAdv", "PanelMask"})
        EXPECT_FALSE(Showing(std::string("HudCanvas/") + panel)) << panel;
    // The level-jump tools are for testing builds only.
    EXPECT_FALSE(Showing("HudCanvas/DevTools"));
}

TEST_F(HudTest, DevToolsJumpToATypedLevelWithoutSpendingAHeart) {
    // Set before the scene loads, so the new HUD meets the hook from its first frame. The first
    // test leaves it alone and expects the tools hidden.
    hooks.devTools = true;
    StartLevel(3, 0);
    ASSERT_TRUE(Showing("HudCanvas/DevTools"));
    auto* input = Find("DevTools/inputField")->GetComponent<engine::TextInput>();
    // The text contains a digit on purpose: reading just the 1 out of it would jump to level 1.
    input->SetText("x1");
    Tap("DevTools/BtnLoadLevel");
    EXPECT_EQ(PuzzleManager::instance->level, 3) << "text that is no number does nothing";
    input->SetText("12");
    Tap("DevTools/BtnLoadLevel");
    Frames(2);
    EXPECT_EQ(PuzzleManager::instance->level, 12);
    EXPECT_EQ(Hearts(), 0);
    // Despite its name the button steps one level down, from 12 to 11.
    Tap("DevTools/BtnForward");
    Frames(2);
    EXPECT_EQ(PuzzleManager::instance->level, 11);
}

TEST_F(HudTest, HeartIconPulsesAtTwoHeartsOrFewer) {
    struct Case {
        int hearts;
        bool pulses;
    };
    // 2 and 3 are the two sides of the limit; 0 and 12 stand for the far ends.
    for (Case c : {Case{0, true}, Case{2, true}, Case{3, false}, Case{12, false}}) {
        StartLevel(1, c.hearts);
        engine::Object* icon = Find("HeartGroup/imgHeart");
        ASSERT_NE(icon, nullptr);
        // A quarter of a second is enough for the pulse to have grown the icon visibly. The check
        // is a bound of 1.05, since the exact size depends on the moment.
        Seconds(0.25);
        const float scale = icon->GetTransform().LocalScale().x;
        EXPECT_EQ(scale > 1.05f, c.pulses) << c.hearts << " hearts, scale " << scale;
    }
}

TEST_F(HudTest, NoticeSlidesAcrossAndHidesWhenDone) {
    StartLevel(16);
    Post(EventID::ShowNotiPuzzle, std::string("Stage 4 cleared on Adventure mode."));
    Frames(1);
    ASSERT_TRUE(Showing("HudCanvas/ImgPushNoti"));
    EXPECT_EQ(TextOf("ImgPushNoti/txtContentNoti"), "Stage 4 cleared on Adventure mode.");
    auto* hud = World().FindObjectOfType<UIGamePlayPuzzle>();
    EXPECT_TRUE(hud->isPushingNoti);
    Seconds(3.5);
    // Half of the slide puts the text near the middle of the strip, x = 0; the 40 units allow for
    // the extra frame and the step size.
    const float x = Find("ImgPushNoti/txtContentNoti")->GetTransform().LocalPosition().x;
    EXPECT_NEAR(x, 0, 40) << "halfway through its 7 seconds";
    // 7.2 s in all, just past the end of the slide.
    Seconds(3.7);
    EXPECT_FALSE(Showing("HudCanvas/ImgPushNoti"));
    EXPECT_FALSE(hud->isPushingNoti);
}

TEST_F(HudTest, AfkNoticeComesSometimesOnceTheChestHasFilledForTwelveHours) {
    struct Case {
        int minutesAgo;
        bool ever;
    };
    for (Case c : {Case{719, false}, Case{720, true}}) {
        engine::DateTime started = game->GetEngine().Calendar().Now();
        // The start time is moved back from the game's own calendar, which the fixture sets to a
        // fixed date. 720 minutes are 43200 s, exactly twelve hours, and 719 fall one minute
        // short.
        started.unixSeconds -= c.minutesAgo * 60;
        Store().SetString(KeySave::StartTimeAfk, engine::FormatDateTime(started));
        int shown = 0;
        // Each load makes a fresh draw. With a chance of 0.4, twenty loads without any notice come
        // up about once in 27,000 tries, and twenty with it far more rarely, so both bounds below
        // hold in practice.
        for (int run = 0; run < 20; ++run) {
            StartLevel(3);
            if (Showing("HudCanvas/ImgPushNoti")) {
                ++shown;
                EXPECT_EQ(TextOf("ImgPushNoti/txtContentNoti"), "Your AFK CHEST is full!!!");
            }
        }
        // Four runs in ten on average (a draw above 0.6).
        if (c.ever) {
            EXPECT_GT(shown, 0);
            EXPECT_LT(shown, 20);
        } else {
            EXPECT_EQ(shown, 0);
        }
    }
}

TEST_F(HudTest, ManualRestartCountsAsALossAndCostsAHeart) {
    StartLevel(4, 3);
    Tap("HudCanvas/BtnRestart");
    Frames(2);
    EXPECT_EQ(Hearts(), 2);
    // One counted loss reads as 0, not 1.
    EXPECT_EQ(Store().GetInt(KeySave::LoseNum), 0);
    EXPECT_TRUE(Logged("puzzle_gameplay", "click_button_gameplay", "replay_level"));
    EXPECT_EQ(PuzzleManager::instance->level, 4);
    EXPECT_EQ(TextOf("TopBar/HeartGroup/txtHeart"), "2") << "the reloaded HUD";
    // The flag is static and survives the reload. Left set, it would mark the new run as lost
    // before it began.
    EXPECT_FALSE(BoolLogicGame::isLose) << "cleared when the new HUD starts";
}

TEST_F(HudTest, ManualRestartWithNoHeartsOpensMoreHeartsAndStillCountsTheLoss) {
    StartLevel(4, 0);
    Tap("HudCanvas/BtnRestart");
    EXPECT_TRUE(Showing("HudCanvas/PanelGetHeart"));
    // The loss is counted even though the restart itself is held up for want of a heart.
    EXPECT_EQ(Store().GetInt(KeySave::LoseNum), 0);
    EXPECT_EQ(Hearts(), 0);
    EXPECT_EQ(World().Clock().TimeScale(), 0.0f) << "the more-hearts panel freezes the level";
}

TEST_F(HudTest, EscapeOpensPauseAndClosesTheTopPanel) {
    StartLevel(2);
    // The return value says whether the key was used: opening and closing the pause panel both
    // count, a press over a result panel does not.
    EXPECT_TRUE(PuzzleUiKeys::OnEscape(World()));
    EXPECT_TRUE(Showing("HudCanvas/PanelPause"));
    EXPECT_TRUE(Logged("puzzle_gameplay", "click_button_gameplay", "pause_level"));
    EXPECT_TRUE(PuzzleUiKeys::OnEscape(World()));
    EXPECT_FALSE(Showing("HudCanvas/PanelPause"));
    EXPECT_EQ(World().Clock().TimeScale(), 1.0f);

    HeroLoses();
    Frames(2);
    EXPECT_FALSE(PuzzleUiKeys::OnEscape(World())) << "no pause over a result panel";
    EXPECT_FALSE(Showing("HudCanvas/PanelPause"));
}

TEST_F(HudTest, PlainSpeedToggleSwitchesBetweenOneAndTwo) {
    StartLevel(2);
    auto* hud = World().FindObjectOfType<UIGamePlayPuzzle>();
    hud->X2SpeedOnOff();
    EXPECT_EQ(World().Clock().TimeScale(), 2.0f);
    EXPECT_TRUE(Logged("puzzle_gameplay", "click_button_gameplay", "speed_x2"));
    hud->X2SpeedOnOff();
    EXPECT_EQ(World().Clock().TimeScale(), 1.0f);
    // The toggle must not treat 0 as a speed to switch from, or it would set a frozen level moving
    // behind its panel.
    World().Clock().SetTimeScale(0);
    hud->X2SpeedOnOff();
    EXPECT_EQ(World().Clock().TimeScale(), 0.0f) << "a paused game is left paused";
}

TEST_F(HudTest, TheBannerLeavesTheBottomButtonsFreeToTap) {
    StartLevel(11);
    Seconds(2);  // the banner loads
    auto* ads = World().GetServices().Get<engine::AdService>();
    // Without a visible banner the comparisons below would prove nothing.
    ASSERT_TRUE(ads->IsBannerVisible());
    // Canvas y grows downwards, so the top of the banner is the canvas height less the banner
    // height, and a control clear of it has its lower edge at a smaller y.
    const float bannerTop = engine::kCanvasHeight - engine::AdOverlayLayout::kBannerHeight;
    for (const char* button :
         {"HudCanvas/BtnRestart", "HudCanvas/BtnX2Speed", "HudCanvas/BtnSkipLevel"}) {
        SCOPED_TRACE(button);
        // The raised look's shadow hangs below the face: all of it stays above the banner.
        for (const char* part : {"", "/Shadow"}) {
            auto* rect = Find(std::string(button) + part)->GetComponent<engine::RectTransform>();
            ASSERT_NE(rect, nullptr);
            EXPECT_LT(rect->CanvasRect().y + rect->CanvasRect().h, bannerTop) << part;
        }
        // A tap on the button's lowest row reaches the button, not the advert.
        const engine::Rect face = Find(button)->GetComponent<engine::RectTransform>()->CanvasRect();
        // Aims two units above the lower edge, halfway across. The button is found by path on each
        // pass because the restart tap can replace the scene and its objects.
        TapCanvas({face.x + face.w / 2, face.y + face.h - 2}, button);
    }
}

}  // namespace
}  // namespace game::testing
