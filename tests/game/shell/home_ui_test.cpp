// The home page on the real home scene: what a first launch shows, the start button with and
// without hearts, the heart countdown, the flag and the settings button.

#include "game/shell/home_ui.h"

#include "engine/scene_rig/skeleton_animation.h"
#include "game/audio/game_audio.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_dispatcher.h"
#include "game/core/shared_state.h"
#include "game/economy/heart_manager.h"
#include "tests/game/shell/home_scene_fixture.h"

namespace game {
namespace {

using HomePage = testing::HomeScene;

TEST_F(HomePage, FirstLaunchShowsLevelOneFifteenHeartsAndNoCountdown) {
    Launch();
    EXPECT_EQ(TextOf("txtLevel"), "LEVEL 1");
    for (const char* t : {"txtHeart", "txtHeart1"}) EXPECT_EQ(TextOf(t), "15") << t;
    for (const char* t : {"txtCoin", "txtCoin1", "txtCoin2"}) EXPECT_EQ(TextOf(t), "0") << t;
    EXPECT_FALSE(Shown("txtTimeCountDown"));
    EXPECT_FALSE(Shown("txtTimeCountDown1"));
}

TEST_F(HomePage, TheLabelsFollowTheSavedProfile) {
    Launch([](engine::SettingsStore& s) {
        // The launch test for a fresh store shows defaults being written, Heart 15 among them,
        // together with FirstTimePlay 1. Seeding that flag marks the profile as already set up, so
        // the hearts seeded below reach the labels.
        s.SetInt("FirstTimePlay", 1);
        s.SetInt("CurrentLevel", 17);
        s.SetInt("Coins", 1234);
        s.SetInt("Heart", 12);
    });
    EXPECT_EQ(TextOf("txtLevel"), "LEVEL 17");
    EXPECT_EQ(TextOf("txtCoin2"), "1234");
    EXPECT_EQ(TextOf("txtHeart1"), "12");
}

TEST_F(HomePage, StartWithHeartsOpensThePuzzleLevelAtNormalSpeed) {
    Launch();
    World().Clock().SetTimeScale(2);  // x2 speed left on
    ASSERT_TRUE(Tap("BtnStartPuzzle", 2));
    EXPECT_EQ(World().SceneName(), "GamePlayPuzzle");
    // The clock was left at 2 just before the tap, so reading 1 here shows that starting a level
    // resets the speed rather than inheriting it.
    EXPECT_EQ(World().Clock().TimeScale(), 1);
    // A start with hearts leaves a value under this key. The test without hearts checks that the
    // same key stays empty, which shows a refused start records nothing.
    EXPECT_FALSE(Store().GetString("TimeStartPuzzle").empty());
    EXPECT_TRUE(Logged("main_menu", "click_button", "start"));
    EXPECT_EQ(Store().GetInt("Heart"), 15);  // starting costs nothing
}

TEST_F(HomePage, StartWithNoHeartOpensTheMoreHeartsPanelAndHidesTheEffects) {
    Launch([](engine::SettingsStore& s) {
        s.SetInt("FirstTimePlay", 1);
        s.SetInt("Heart", 0);
    });
    Seconds(1);  // the flag sequence has shown the effect objects
    // The effects must be showing before the tap, or the later checks that they are hidden would
    // pass without the panel having done anything.
    ASSERT_TRUE(Shown("Duoc1"));
    ASSERT_TRUE(Tap("BtnStartPuzzle"));
    EXPECT_EQ(World().SceneName(), "MainMenu");
    EXPECT_TRUE(Shown("PanelGetHeart"));
    EXPECT_FALSE(Shown("Duoc1"));
    EXPECT_FALSE(Shown("Duoc2"));
    EXPECT_TRUE(Store().GetString("TimeStartPuzzle").empty());
}

TEST_F(HomePage, CountdownHiddenAtTenHeartsShownAtNine) {
    Launch([](engine::SettingsStore& s) {
        s.SetInt("FirstTimePlay", 1);
        s.SetInt("Heart", 10);
        s.SetInt("TimeCountDownHeart", 600);  // as the regeneration leaves it when idle
    });
    EXPECT_FALSE(Shown("txtTimeCountDown"));
    // A level lost and left: one heart fewer, and the home scene comes back.
    HeartManager::AddHeart(World(), -1);
    // The stored balance is now 10 - 1 = 9, one below the point where the countdown hides. Loading
    // the scene again builds the page from that balance, as on a return from a level.
    game->GetEngine().LoadScene("MainMenu");
    Frames(2);
    EXPECT_TRUE(Shown("txtTimeCountDown"));
    EXPECT_TRUE(Shown("txtTimeCountDown1"));
    EXPECT_EQ(TextOf("txtTimeCountDown"), "10:00");  // the regeneration starts from 600
    // The extra 0.05 s carries the clock just past the fifth one-second tick. 600 - 5 = 595
    // seconds, which is 9 minutes and 55 seconds.
    Seconds(5.05);
    EXPECT_EQ(TextOf("txtTimeCountDown"), "09:55");  // follows the regeneration each second
    EXPECT_EQ(TextOf("txtTimeCountDown1"), "09:55");
}

TEST_F(HomePage, FirstDisplayOfTheCountdownIsTheStoredOneOr300) {
    Launch([](engine::SettingsStore& s) {
        s.SetInt("FirstTimePlay", 1);
        s.SetInt("Heart", 4);
        // 250 seconds is 4 x 60 + 10, hence the 04:10 expected below.
        s.SetInt("TimeCountDownHeart", 250);
    });
    // 250 stored; the regeneration has run two frames, the display waits for its first second.
    EXPECT_EQ(TextOf("txtTimeCountDown"), "04:10");
    World().GetServices().Get<engine::SettingsStore>()->DeleteKey("TimeCountDownHeart");
    // No frame is stepped between this post and the check, so the listener must refresh the label
    // inside PostEvent. With the key deleted it falls back to 300 seconds, shown as 05:00.
    EventDispatcher::Instance(World())->PostEvent(EventID::UpdateUIMain, nullptr);
    EXPECT_EQ(TextOf("txtTimeCountDown"), "05:00");
}

TEST_F(HomePage, RegeneratedHeartRefreshesTheBalanceAndHidesTheCountdownAtTen) {
    Launch([](engine::SettingsStore& s) {
        s.SetInt("FirstTimePlay", 1);
        s.SetInt("Heart", 9);
        // Three seconds remain, so a wait of 4.1 s passes the moment of regeneration with a
        // margin. The balance goes from 9 to 10, which is also the first balance that hides the
        // countdown.
        s.SetInt("TimeCountDownHeart", 3);
    });
    ASSERT_TRUE(Shown("txtTimeCountDown"));
    Seconds(4.1);
    EXPECT_EQ(TextOf("txtHeart"), "10");
    EXPECT_FALSE(Shown("txtTimeCountDown"));
    EXPECT_FALSE(Shown("txtTimeCountDown1"));
}

TEST_F(HomePage, TheFlagRisesHalfASecondInAndShowsTheEffects) {
    Launch();
    auto* flag = Find("Flag")->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->color.a, 0);  // not drawn until its animation has begun
    EXPECT_FALSE(Shown("Duoc1"));
    // Just past the half second at which the flag starts. A shorter wait would still find it
    // transparent.
    Seconds(0.55);
    EXPECT_EQ(flag->CurrentAnimationName(), "animation");
    EXPECT_TRUE(flag->CurrentLoops());
    EXPECT_EQ(flag->color.a, 1);
    EXPECT_TRUE(Shown("Duoc1"));
    EXPECT_TRUE(Shown("Duoc2"));
    // The first animation loops, so it would not end by itself. About 11.55 s after launch the
    // page must have moved the flag on to the second one.
    Seconds(11);
    EXPECT_EQ(flag->CurrentAnimationName(), "duy_tri");
}

TEST_F(HomePage, ARefreshBeforeTheFlagRoseDoesNotKeepItDown) {
    Launch([](engine::SettingsStore& s) {
        s.SetInt("FirstTimePlay", 1);
        s.SetInt("Heart", 5);
    });
    auto* flag = Find("Flag")->GetComponent<engine::SkeletonAnimation>();
    // The refresh lands at 0.2 s, before the flag is due, and the checks run at about 0.6 s. If
    // the refresh restarted the half-second wait, only 0.4 s of it would have passed and the flag
    // would still be down.
    Seconds(0.2);
    EventDispatcher::Instance(World())->PostEvent(EventID::UpdateUIMain, nullptr);
    Seconds(0.4);
    EXPECT_EQ(flag->CurrentAnimationName(), "animation");
    EXPECT_EQ(flag->color.a, 1);
    EXPECT_TRUE(Shown("Duoc1"));
}

TEST_F(HomePage, SettingsButtonOpensThePanelAndHidesTheEffectsUntilItCloses) {
    Launch();
    Seconds(1);
    ASSERT_TRUE(Tap("BtnSetting"));
    EXPECT_TRUE(Shown("PanelSetting"));
    EXPECT_FALSE(Shown("Duoc1"));
    EXPECT_TRUE(Logged("main_menu", "click_button", "setting"));
    ASSERT_TRUE(Tap("btnClose"));
    EXPECT_FALSE(Shown("PanelSetting"));
    EXPECT_TRUE(Shown("Duoc1"));
    EXPECT_TRUE(Shown("Duoc2"));
}

TEST_F(HomePage, TheStartButtonClicksWithTheStartGameClipOtherButtonsWithTheClick) {
    // A stored 1 means switched off. Music would add voices of its own to the mixer and disturb
    // the counts below.
    Launch([](engine::SettingsStore& s) { s.SetInt("Music", 1); });  // no music voices
    Frames(30);
    SoundManager& sound = *SoundManager::instance;
    engine::AudioMixer& mixer = GameAudio::Of(World())->Mixer();
    // A long clip stands in for the one a button should play; the other plays nothing.
    const engine::ClipPtr heard = sound.Clip(SoundId::Lava).clip;
    ASSERT_NE(heard, nullptr);
    // Returns how many voices one tap added. Voices still sounding from earlier taps are in both
    // readings and cancel out, which needs none of them to end in between; the long clip sees to
    // that.
    auto voicesAfterTap = [&](const std::string& button) {
        const size_t before = mixer.ActiveVoices();
        pointer->Tap(engine::PointerAt::Object(button));
        return mixer.ActiveVoices() - before;
    };
    // Only one of the two clips is audible at a time, so the number of new voices tells which one
    // a button asked for. Each button is tried with both arrangements.
    sound.Clip(SoundId::Click).clip = nullptr;
    sound.Clip(SoundId::StartGame).clip = heard;
    EXPECT_EQ(voicesAfterTap("BtnSetting"), 0u);
    ASSERT_TRUE(Tap("btnClose"));
    sound.Clip(SoundId::Click).clip = heard;
    sound.Clip(SoundId::StartGame).clip = nullptr;
    EXPECT_EQ(voicesAfterTap("BtnSetting"), 1u);
    ASSERT_TRUE(Tap("btnClose"));
    // Click is still the audible clip here, so zero new voices shows that the start button does
    // not play it.
    EXPECT_EQ(voicesAfterTap("BtnStartPuzzle"), 0u);
    sound.Clip(SoundId::StartGame).clip = heard;
    // The tap on the start button left the home scene, so the scene has to be loaded again before
    // the button can be tapped a second time.
    game->GetEngine().LoadScene("MainMenu");
    Frames(30);
    // Both clips are audible now, so a count of exactly one also shows that the start clip
    // replaces the click instead of sounding on top of it.
    EXPECT_EQ(voicesAfterTap("BtnStartPuzzle"), 1u);
}

}  // namespace
}  // namespace game
