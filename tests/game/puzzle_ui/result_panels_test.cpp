// The win, lose and end panels on the real puzzle scene: what a won level pays and advances,
// the five-level progress display, what replay and home cost, the double reward, the
// interstitial pacing of replays and the last level.

#include "game/puzzle_ui/panel_win.h"

#include <fmt/format.h>

#include "engine/services/desktop_device_services.h"
#include "engine/ui/ui_system.h"
#include "game/puzzle/puzzle_manager.h"
#include "game/puzzle_ui/item_level_win.h"
#include "game/puzzle_ui/ui_game_play_puzzle.h"
#include "puzzle_ui_fixture.h"

namespace game::testing {
namespace {

// The tests built on this share one sequence: StartLevel, HeroWins or HeroLoses, then Frames(2)
// before the panel is read. The two helpers below check what the plain lookups cannot: which
// element is painted over which, and a number caught while it is still moving.
struct ResultPanels : PuzzleUiGame {
    // Where the element of `path` is drawn among all the UI, bottom first.
    size_t DrawIndex(const std::string& path) {
        // The pointer is only compared, so a path that finds nothing is reported as not drawn
        // instead of crashing.
        engine::Object* object = Find(path);
        const auto elements = engine::UiSystem::Of(World())->CollectElements();
        for (size_t i = 0; i < elements.size(); ++i)
            if (&elements[i].graphic->GetObject() == object) return i;
        // ADD_FAILURE marks the test failed but does not leave the function, so an index still has
        // to be returned and the caller's comparison goes on with 0.
        ADD_FAILURE() << path << " is not drawn";
        return 0;
    }
    // The HUD's counter counts the paid coins up to the balance, drawn over the panel's dim.
    void ExpectCoinsCountUp(int from, int to) {
        // Call this soon after the payment. The strict bounds need the counter to have left `from`
        // but not yet reached `to`, so the amount paid must be large enough for a value in
        // between.
        Frames(2);
        const int shown = std::stoi(TextOf("TopBar/CoinGroup/txtCoin"));
        EXPECT_GT(shown, from) << "counting up";
        EXPECT_LT(shown, to) << "counting up";
        EXPECT_GT(DrawIndex("TopBar/CoinGroup/txtCoin"), DrawIndex("PanelWin/Backdrop"))
            << "the counter is not dimmed by the panel";
        // A whole counting time is waited on top of the frames already run, so the text must by
        // now show the exact balance.
        Seconds(UIGamePlayPuzzle::kCoinCountSeconds);
        EXPECT_EQ(TextOf("TopBar/CoinGroup/txtCoin"), std::to_string(to));
    }
};

// The result follows marker order, Marker0 first, so it can be compared directly with a
// written-out list of five.
std::vector<bool> Ticks(PuzzleUiGame& t, const std::string& panel) {
    std::vector<bool> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(t.Showing(fmt::format("{}/Box/Progress/Marker{}/Tick", panel, i)));
    return out;
}

// The object and its Image are used unchecked: a wrong panel name or a renamed bar crashes here
// instead of failing an expectation.
float Bar(PuzzleUiGame& t, const std::string& panel) {
    return t.Find(fmt::format("{}/Box/Progress/LevelBar", panel))
        ->GetComponent<engine::Image>()
        ->FillAmount();
}

TEST_F(ResultPanels, WinPaysTheLevelsGoldAdvancesTheLevelAndNextLoadsIt) {
    StartLevel(7, 5, 100);
    HeroWins();
    Frames(2);
    ASSERT_TRUE(Showing("HudCanvas/PanelWin"));
    EXPECT_EQ(Coins(), 100 + Gold(7));
    ExpectCoinsCountUp(100, 100 + Gold(7));
    EXPECT_EQ(TextOf("PanelWin/Box/txtCompleteLevel"), "Complete Level 7");
    EXPECT_EQ(TextOf("PanelWin/Box/CoinRow/txtCoinReward"), fmt::format("+{}", Gold(7)));
    EXPECT_EQ(Store().GetInt(KeySave::CurrentLevel), 8);
    // A win leaves -1 here, while the lose tests read 0 after one loss and 1 after a second, so
    // code reading this key must allow for a negative value.
    EXPECT_EQ(Store().GetInt(KeySave::LoseNum), -1);
    EXPECT_EQ(LastReward(), std::make_pair(0, fmt::format("+{}", Gold(7))));
    EXPECT_TRUE(Logged("puzzle_gameplay", "win", "win_level007"));
    EXPECT_TRUE(Logged("puzzle_win_lose_settingpopup", "puzzle_popup_win", "show_popup"));

    Tap("PanelWin/Box/btnNext");
    Frames(2);
    EXPECT_EQ(PuzzleManager::instance->level, 8);
    EXPECT_FALSE(Showing("HudCanvas/PanelWin"));
    EXPECT_EQ(Hearts(), 5) << "a won level costs nothing";
    // The reward was already in the balance when the panel opened, so this catches a second
    // payment on leaving it.
    EXPECT_EQ(Coins(), 100 + Gold(7)) << "next pays nothing more";
    EXPECT_TRUE(Logged("puzzle_win_lose_settingpopup", "puzzle_popup_win", "click_next"));
}

TEST_F(ResultPanels, ProgressMarkersAndBarFollowThePositionInTheGroupOfFive) {
    // The position in the group is (level - 1) % 5. Level 7 has position 1: one tick and an empty
    // bar at first, then two ticks and 0.255. Level 9 has position 3: the bar starts at (3 - 1) *
    // 0.25 = 0.5 and ends at 0.755. Level 5 would pass the end, 0.75 + 0.255 = 1.005, and stops at
    // 1. Level 6 opens its group, so nothing grows.
    struct Case {
        int level;
        std::vector<bool> ticksAtOnce;
        float barAtOnce;
        std::vector<bool> ticksAfter;
        float barAfter;
    };
    const Case cases[] = {
        {7, {true, false, false, false, false}, 0.0f, {true, true, false, false, false}, 0.255f},
        {5, {true, true, true, true, false}, 0.75f, {true, true, true, true, true}, 1.0f},
        {6, {true, false, false, false, false}, 0.0f, {true, false, false, false, false}, 0.0f},
        {9, {true, true, true, false, false}, 0.5f, {true, true, true, true, false}, 0.755f},
    };
    for (const Case& c : cases) {
        StartLevel(c.level);
        HeroWins();
        Frames(2);
        EXPECT_EQ(Ticks(*this, "PanelWin"), c.ticksAtOnce) << "level " << c.level;
        // The tolerance is wide because the bar may already have begun to grow in the two frames;
        // 0.255 over 51 steps is 0.005 a step, so two steps still pass.
        EXPECT_NEAR(Bar(*this, "PanelWin"), c.barAtOnce, 0.011f) << "level " << c.level;
        // 51 steps of at least 0.04 real seconds (3 frames each at 60 fps); the bar grows
        // while the game is paused too.
        World().Clock().SetTimeScale(0);
        // 51 steps of 3 frames are 153 frames, about 2.55 seconds, so three seconds outlast the
        // growth.
        Seconds(3.0);
        EXPECT_EQ(Ticks(*this, "PanelWin"), c.ticksAfter) << "level " << c.level;
        EXPECT_NEAR(Bar(*this, "PanelWin"), c.barAfter, 0.001f) << "level " << c.level;
        auto* boss = Find("PanelWin/Box/Progress/Marker4")->GetComponent<ItemLevelWin>();
        EXPECT_EQ(boss->levelType, ItemLevelWin::kBossType);
    }
}

TEST_F(ResultPanels, LoseShowsTheFailedLevelAndItsProgress) {
    StartLevel(14, 3);
    // The cast gives null for another kind of device service, and the assertion below stops the
    // test before the pointer is used.
    auto* device = dynamic_cast<engine::DesktopDeviceServices*>(
        World().GetServices().Get<engine::DeviceServices>());
    ASSERT_NE(device, nullptr);
    // Counted before the loss, so that only the vibration it causes is measured.
    const int vibrations = device->VibrationCount();
    HeroLoses();
    Frames(2);
    ASSERT_TRUE(Showing("HudCanvas/PanelLose"));
    EXPECT_EQ(TextOf("PanelLose/Box/txtLevel"), "FAIL\nLevel 14");
    EXPECT_EQ(TextOf("PanelLose/Box/HeartRow/txtHeart"), "3");
    // Level 14 is fourth in its group, 11 to 15: the three levels before it are ticked and its own
    // marker stays empty, with the bar at (3 - 1) * 0.25 = 0.5.
    EXPECT_EQ(Ticks(*this, "PanelLose"), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_FLOAT_EQ(Bar(*this, "PanelLose"), 0.5f);
    EXPECT_EQ(Store().GetInt(KeySave::LoseNum), 0);
    EXPECT_EQ(device->VibrationCount(), vibrations + 1) << "vibration is on by default";
    EXPECT_TRUE(Logged("puzzle_gameplay", "lose", "lose_level014"));
    EXPECT_EQ(Hearts(), 3) << "losing alone costs nothing";
}

TEST_F(ResultPanels, ReplayAfterALossCostsAHeartUntilNoneAreLeft) {
    StartLevel(3, 1);
    HeroLoses();
    Frames(2);
    Tap("PanelLose/Box/btnReplay");
    Frames(2);
    EXPECT_EQ(Hearts(), 0);
    EXPECT_EQ(PuzzleManager::instance->level, 3);
    EXPECT_FALSE(Showing("HudCanvas/PanelLose")) << "the scene was reloaded";

    // Taken after the first replay, which made a new scene. The address is only compared later:
    // the same manager means that the second tap reloaded nothing.
    auto* manager = PuzzleManager::instance.Get();
    HeroLoses();
    Frames(2);
    Tap("PanelLose/Box/btnReplay");
    Frames(2);
    EXPECT_TRUE(Showing("HudCanvas/PanelGetHeart"));
    EXPECT_EQ(PuzzleManager::instance.Get(), manager) << "no reload without a heart";
    EXPECT_EQ(Hearts(), 0);
    EXPECT_EQ(Store().GetInt(KeySave::LoseNum), 1);
}

// The lose panel's free heart is given at once: no advert stands before it.
TEST_F(ResultPanels, TheLosePanelsFreeHeartIsGivenAtOnce) {
    StartLevel(3, 0);
    HeroLoses();
    Frames(2);
    Post(EventID::UpdateUIGamePlay);  // the balance as the HUD reports it: none left
    Frames(1);
    ASSERT_TRUE(Showing("PanelLose/Box/btnGetHeart"));
    Tap("PanelLose/Box/btnGetHeart");
    Frames(1);
    EXPECT_FALSE(Ads().IsShowingRewardedVideo());
    EXPECT_EQ(Hearts(), 1);
    EXPECT_EQ(TextOf("PanelLose/Box/HeartRow/txtHeart"), "1");
    EXPECT_FALSE(Showing("PanelLose/Box/btnGetHeart"));
    EXPECT_TRUE(Showing("PanelLose/Box/btnHome"));
}

TEST_F(ResultPanels, HomeFromTheLosePanelCostsAHeartAndFromTheWinPanelNothing) {
    StartLevel(3, 1);
    HeroLoses();
    Frames(2);
    Tap("PanelLose/Box/btnHome");
    Frames(2);
    EXPECT_EQ(World().SceneName(), "MainMenu");
    EXPECT_EQ(Hearts(), 0);

    StartLevel(3, 4);
    HeroWins();
    Frames(2);
    Tap("PanelWin/Box/btnHome");
    Frames(2);
    EXPECT_EQ(World().SceneName(), "MainMenu");
    EXPECT_EQ(Hearts(), 4);
    EXPECT_TRUE(Logged("puzzle_win_lose_settingpopup", "puzzle_popup_win", "click_home"));
}

TEST_F(ResultPanels, DoubleRewardPaysOnceMoreForACompletedVideoOnly) {
    StartLevel(4, 5, 0);
    Seconds(1.1);  // the advert service loads its video
    HeroWins();
    Frames(2);
    Tap("PanelWin/Box/btnX2");
    // Asserted because the next call ends a video that has to be showing.
    ASSERT_TRUE(Ads().IsShowingRewardedVideo());
    Ads().AbandonVideoNow();
    Frames(1);
    EXPECT_EQ(Coins(), Gold(4)) << "an abandoned video pays nothing";
    // Time for another video to load after the abandoned one.
    Seconds(1.1);
    Tap("PanelWin/Box/btnX2");
    Ads().CompleteVideoNow();
    Frames(1);
    EXPECT_EQ(Coins(), 2 * Gold(4));
    ExpectCoinsCountUp(Gold(4), 2 * Gold(4));
    engine::Object* coinText = Find("TopBar/CoinGroup/txtCoin");
    // Read right after the count ends, while the pop is still visible; half a second later the
    // scale must be back at exactly 1.
    EXPECT_GT(coinText->GetTransform().LocalScale().x, 1.01f) << "the counted balance pops";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(coinText->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(Find("PanelWin/Box/btnX2")->GetComponent<engine::Button>()->Interactable());
    EXPECT_TRUE(Logged("ads_all_game", "ads_click_complete", "ads_x2coin_levels_puzzle"));
    // With time for another video to load, its absence after the tap comes from the spent button
    // and not from an empty advert service.
    Seconds(1.1);
    pointer->Tap(engine::PointerAt::Object("PanelWin/Box/btnX2"));
    EXPECT_FALSE(Ads().IsShowingRewardedVideo()) << "a second double does nothing";
    EXPECT_EQ(Coins(), 2 * Gold(4));
}

TEST_F(ResultPanels, ReplaysFromLevelTwelveOnAskForInterstitials) {
    StartLevel(12, 5);
    Seconds(1.1);  // an interstitial is loaded
    HeroLoses();
    Frames(2);
    Tap("PanelLose/Box/btnReplay");
    Frames(1);
    EXPECT_TRUE(Ads().IsShowingInterstitial()) << "the first replay at level 12 shows one";
    EXPECT_EQ(World().Clock().TimeScale(), 0.0f);
    Ads().CloseInterstitialNow();
    Frames(1);

    StartLevel(13, 5);
    Seconds(1.1);
    // At level 13 the first replay passes without an advert and the second shows one, unlike level
    // 12, where the first already does.
    for (int replay = 1; replay <= 2; ++replay) {
        HeroLoses();
        Frames(2);
        Tap("PanelLose/Box/btnReplay");
        Frames(1);
        EXPECT_EQ(Ads().IsShowingInterstitial(), replay == 2) << "replay " << replay;
    }
    Ads().CloseInterstitialNow();

    // Both ways to replay are tried, the lose panel's button and the HUD's restart; five hearts
    // are enough for the two.
    StartLevel(11, 5);
    Seconds(1.1);
    HeroLoses();
    Frames(2);
    Tap("PanelLose/Box/btnReplay");
    Tap("HudCanvas/BtnRestart");
    EXPECT_FALSE(Ads().IsShowingInterstitial()) << "no adverts below level 12";
}

TEST_F(ResultPanels, WinAtTheLastLevelStaysThereAndNextShowsTheEndPanel) {
    // Asked of the game instead of written as a number, so the test still holds when levels are
    // added.
    const int last = puzzle_ui::MaxPuzzleLevel(World());  // the last level file
    ASSERT_GT(last, 1);
    StartLevel(last);
    EXPECT_EQ(PuzzleManager::instance.Get()->maxLevel, last);
    HeroWins();
    Frames(2);
    EXPECT_EQ(Store().GetInt(KeySave::CurrentLevel), last);
    // Kept to show by its address that next opens the end panel within the same scene.
    auto* manager = PuzzleManager::instance.Get();
    Tap("PanelWin/Box/btnNext");
    Frames(2);
    EXPECT_TRUE(Showing("HudCanvas/PanelEnd"));
    EXPECT_FALSE(Showing("HudCanvas/PanelWin"));
    EXPECT_EQ(PuzzleManager::instance.Get(), manager) << "the scene is not reloaded";
    Tap("PanelEnd/Box/btnClose");
    EXPECT_FALSE(Showing("HudCanvas/PanelEnd"));
}

TEST_F(ResultPanels, InvitationLevelsAreTwentyFiveAndEveryTwentyAfter) {
    for (int level : {25, 45, 65, 85}) EXPECT_TRUE(PanelWin::IsInvitationLevel(level)) << level;
    // 5 also lies on the twenty-step grid (25 - 20), so a bare level % 20 == 5 would wrongly
    // accept it; 35 rules out a step of ten.
    for (int level : {5, 24, 26, 35, 44, 46})
        EXPECT_FALSE(PanelWin::IsInvitationLevel(level)) << level;
}

}  // namespace
}  // namespace game::testing
