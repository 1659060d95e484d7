// Every screen the player meets, laid out headless with the renderer's own text measure: no two
// texts overlap, no text leaves its box or its panel, and no text lies over a control it is not
// part of. Panels are looked at in the states where they changed (a reward rising, a page
// turned, feedback typed), since that is where texts used to collide.
//
// LATCH_LAYOUT_SHOTS=DIR also saves each state as DIR/<state>.png, to look at.

#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/ui/layout_check.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_system.h"
#include "engine/window/screenshot.h"
#include "game/puzzle_ui/ui_game_play_puzzle.h"
#include "puzzle_ui_fixture.h"

namespace game::testing {
namespace {

struct ScreenLayout : PuzzleUiGame {
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::Renderer> bigRenderer;  // 1080 x 1920, for the saved shots only

    void SetUp() override {
        PuzzleUiGame::SetUp();
        renderer = engine::Renderer::CreateOffscreen({});
        ASSERT_TRUE(renderer && renderer->HasFont()) << "the game's font is needed to measure";
    }

    // Checks the screen as it is drawn now.
    void ExpectReadable(const std::string& state) {
        SCOPED_TRACE(state);
        engine::UiSystem* ui = engine::UiSystem::Of(World());
        ASSERT_NE(ui, nullptr);
        const engine::TextMeasure measure = [this](std::string_view text, float size) {
            return renderer->MeasureText(text, size);
        };
        const std::vector<engine::UiElement> elements = ui->CollectElements();
        ASSERT_FALSE(elements.empty());
        for (const engine::LayoutFault& fault : engine::FindLayoutFaults(elements, measure))
            ADD_FAILURE() << engine::DescribeLayoutFault(fault);
        if (const char* dir = std::getenv("LATCH_LAYOUT_SHOTS")) {
            engine::DrawWorld(World(), *renderer);
            renderer->SavePNG(std::filesystem::path(dir) / (state + ".png"));
            // And at the phone's full size, where thin outlines and small texts look different.
            if (!bigRenderer)
                bigRenderer = engine::Renderer::CreateOffscreen({.width = 1080, .height = 1920});
            if (bigRenderer) {
                engine::DrawWorld(World(), *bigRenderer);
                bigRenderer->SavePNG(std::filesystem::path(dir) / (state + "@1080.png"));
            }
        }
    }
    // Looks at the screen every `step` seconds for `seconds` (a notice on its way).
    void ExpectReadableFor(const std::string& state, double seconds, double step = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += step) {
            Seconds(step);
            ExpectReadable(fmt::format("{}-{:.1f}s", state, t + step));
        }
    }
    // Lets the advertising service load a video (in real time, a few frames).
    void LoadVideo() {
        for (int i = 0; i < 600 && !Ads().IsRewardedVideoAvailable(); ++i) Frames(1);
        ASSERT_TRUE(Ads().IsRewardedVideoAvailable());
    }
    UIGamePlayPuzzle& Hud() { return *World().FindObjectOfType<UIGamePlayPuzzle>(); }
};

TEST_F(ScreenLayout, PuzzleScreenPausedAndLost) {
    StartLevel(14, 5, 1234567);
    ExpectReadable("level14");
    Tap("TopBar/BtnPause");
    ExpectReadable("pause");
    Tap("PanelPause/Box/btnResume");
    HeroLoses();
    Frames(2);
    ExpectReadable("lose");
    Store().SetInt(KeySave::Heart, 0);
    Post(EventID::UpdateUIGamePlay);
    Frames(1);
    ExpectReadable("lose-no-hearts");
}

TEST_F(ScreenLayout, WinPanelWhileItsCoinsRiseAndWhenTheyAreDoubled) {
    StartLevel(7, 5, 990);
    HeroWins();
    Frames(1);
    ExpectReadable("win");
    ExpectReadableFor("win-coins-rising", 2.2);
    LoadVideo();
    Tap("PanelWin/Box/btnX2");
    Ads().CompleteVideoNow();
    Frames(1);
    ExpectReadableFor("win-x2-rising", 2.2, 0.25);
}

TEST_F(ScreenLayout, EndPanelAfterTheLastLevel) {
    Store().SetInt(KeySave::ShowRate, 1);
    StartLevel(puzzle_ui::MaxPuzzleLevel(World()));
    HeroWins();
    Frames(2);
    Tap("PanelWin/Box/btnNext");
    Frames(2);
    ASSERT_TRUE(Showing("HudCanvas/PanelEnd"));
    ExpectReadableFor("end", 2.0, 0.5);
}

TEST_F(ScreenLayout, AdventureInvitationAtLevel25AndItsHints) {
    Store().SetInt(KeySave::ShowRate, 1);  // rated already: the invitation comes alone
    StartLevel(25);
    ExpectReadable("level25");
    HeroWins();
    Frames(1);
    Seconds(1.6);  // real time: the invitation comes 1.5 s after the win
    ASSERT_TRUE(Showing("HudCanvas/PanelConfirmToAdv"));
    ExpectReadable("level25-invitation");
    Tap("PanelConfirmToAdv/Box/btnPlayAdv");
    Frames(2);
    ASSERT_TRUE(Showing("HudCanvas/MaskTut"));
    ExpectReadable("level25-hints");
}

TEST_F(ScreenLayout, RatePanelBothPagesWithLongFeedbackTyped) {
    StartLevel(10);
    HeroWins();
    Frames(1);
    Seconds(1.6);
    ASSERT_TRUE(Showing("HudCanvas/PanelRate"));
    ExpectReadable("rate-stars");
    Tap("RateStar/Star2");
    Tap("RateStar/btnConfirm");
    ASSERT_TRUE(Showing("PanelRate/Box/SendFeedBack"));
    ExpectReadable("rate-feedback");
    auto* field = Find("SendFeedBack/FieldFeedBack")->GetComponent<engine::TextInput>();
    Tap("SendFeedBack/FieldFeedBack");
    ASSERT_TRUE(field->IsFocused());
    field->TypeText(
        "The pins are hard to tap near the wall and level fifteen loses when I wait too long "
        "before the first pin, which feels unfair; otherwise lovely");
    Frames(1);
    ExpectReadable("rate-feedback-typed");
    field->TypeText("Supercalifragilisticexpialidociousandthensome");
    Frames(1);
    ExpectReadable("rate-feedback-long-word");
}

TEST_F(ScreenLayout, MoreHeartsAfterTheVideoPaysThree) {
    StartLevel(3, 0);
    Seconds(1.1);
    Hud().ShowPanelGetHeart();
    Frames(1);
    ExpectReadable("more-hearts");
    LoadVideo();
    Tap("PanelGetHeart/Box/btnVideo");
    Ads().CompleteVideoNow();
    Frames(1);
    // The game is frozen behind the panel, so the notice stays where it appeared.
    ExpectReadableFor("more-hearts-plus3", 1.0, 0.25);
    // Closed, the game runs again and the notice goes on rising over the level.
    Tap("PanelGetHeart/Box/btnClose");
    ExpectReadableFor("more-hearts-closed", 2.0, 0.2);
}

TEST_F(ScreenLayout, HomeScreenSettingsRateAndMoreHearts) {
    Store().SetInt(KeySave::FirstTimePlay, 1);
    Store().SetInt(KeySave::Coins, 1234567);
    Store().SetInt(KeySave::Heart, 0);
    Store().SetInt(KeySave::CurrentLevel, 28);
    ASSERT_TRUE(game->GetEngine().LoadScene(kHomeScene));
    Frames(5);
    ExpectReadable("home");
    Seconds(1.5);  // the title has come in
    ExpectReadable("home-settled");
    Tap("TopBar/BtnSetting");
    Frames(30);
    ExpectReadable("home-settings");
    Tap("Box/BtnRate");
    Frames(5);
    ExpectReadable("home-rate");
    Tap("RateStar/btnLater");
    Tap("PanelSetting/Box/btnClose");
    Frames(30);
    Tap("Home/BtnStartPuzzle");
    Frames(5);
    ASSERT_TRUE(Showing("MainCanvas/PanelGetHeart"));
    ExpectReadable("home-more-hearts");
    LoadVideo();
    Tap("PanelGetHeart/Box/btnVideo");
    Ads().CompleteVideoNow();
    Frames(1);
    ExpectReadableFor("home-more-hearts-plus3", 1.0, 0.25);
    Tap("PanelGetHeart/Box/btnClose");
    ExpectReadableFor("home-hearts-rising", 2.0, 0.2);
}

TEST_F(ScreenLayout, AdventureTourItsGiftAndTheAfkChest) {
    Store().SetInt(KeySave::FirstTimePlay, 1);
    Store().SetInt(KeySave::Coins, 1234567);
    Store().SetInt(KeySave::CurrentLevel, 26);
    Store().SetInt(KeySave::StartTutorial, 1);
    ASSERT_TRUE(game->GetEngine().LoadScene(kHomeScene));
    Frames(5);
    ASSERT_TRUE(Showing("MainCanvas/TutAdv/Pointer/txtBtnAdventure"));
    ExpectReadable("tour-step1");
    Tap("MainCanvas/TabBar/btnAdventure");
    Seconds(1.2);
    ASSERT_TRUE(Showing("MainCanvas/TutAdv/Pointer/txtBtnFight"));
    ExpectReadable("tour-step2");
    Tap("MainCanvas/Adventure/Hud/BtnFight");
    Post(EventID::CallTut3);
    Frames(2);
    ExpectReadable("tour-step3");
    Post(EventID::DoneTut3);
    Seconds(3.1);  // the collect button has come
    ASSERT_TRUE(Showing("MainCanvas/Adventure/Panels/PanelDoneTut/Box/btnCollect"));
    ExpectReadable("tour-gift");
    Tap("PanelDoneTut/Box/btnCollect");
    Seconds(2.1);  // the coins' notice rises over the whole page and fades
    ExpectReadable("tour-gift-paid");
}

TEST_F(ScreenLayout, AfkChestReadyItsPanelAndAfterItsPayout) {
    // A player past the tour whose chest is as full as it gets: 720 minutes, big numbers,
    // three boosters.
    Store().SetInt(KeySave::FirstTimePlay, 1);
    Store().SetInt(KeySave::Coins, 1234567);
    Store().SetInt(KeySave::CurrentLevel, 26);
    Store().SetInt(KeySave::AdvState, 1);
    Store().SetInt(KeySave::CurStage, 1);
    Store().SetInt(KeySave::LastStage, 1);
    Store().SetInt(KeySave::LevelExpHeroAdv, 1);
    Store().SetInt(KeySave::LevelUpgradleHeroAdv, 1);
    Store().SetInt(KeySave::StartTutorial, 2);
    Store().SetInt(KeySave::DoneTutIdleStep3, 1);
    Store().SetInt(KeySave::TutIdleComplete, 1);
    Store().SetInt(KeySave::ExpAfk, 999999);
    Store().SetInt(KeySave::CoinAfk, 9999999);
    Store().SetInt(KeySave::FullAfkRW, 1);
    Store().SetString(KeySave::StartTimeAfk, "2026-12-22T09:00:00+00:00");
    Store().SetString(KeySave::StartTimeAfkLastLevel, "2026-12-23T08:00:00+00:00");
    ASSERT_TRUE(game->GetEngine().LoadScene(kHomeScene));
    Frames(5);
    Tap("MainCanvas/TabBar/btnAdventure");
    Seconds(0.5);
    ASSERT_TRUE(Showing("MainCanvas/Adventure/Hud/ChestSlot/BtnChest/Ready"));
    ExpectReadable("afk-chest-ready");
    Tap("MainCanvas/Adventure/Hud/ChestSlot/BtnChest");
    Frames(2);
    ASSERT_TRUE(Showing("MainCanvas/Adventure/Panels/PanelAFKReward"));
    ExpectReadable("afk-panel");
    Tap("PanelAFKReward/Box/btnCollect");
    // The panel has closed and the notices have risen and faded. (The boosters' notice and the
    // experience's line start together, 0.5 s after the collect, at the notice's one rest
    // position, so they cross while they rise.)
    Seconds(2.6);
    ASSERT_FALSE(Showing("MainCanvas/Adventure/Panels/PanelAFKReward"));
    ExpectReadable("afk-panel-paid");
}

}  // namespace
}  // namespace game::testing
