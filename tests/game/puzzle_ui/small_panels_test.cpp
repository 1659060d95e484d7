// The pause panel's switches, the more-hearts panel's countdown and video, and the rate
// panel's pages, on the real puzzle scene.

#include <fmt/format.h>

#include "engine/services/desktop_social_service.h"
#include "engine/services/device_services.h"
#include "engine/ui/text_input.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/economy/count_down_heart.h"
#include "game/puzzle_ui/ui_game_play_puzzle.h"
#include "puzzle_ui_fixture.h"

namespace game::testing {
namespace {

// Stands in for the device services, so that a test can count the vibrations and read which
// addresses were handed over to open. The other setters do nothing and their getters give fixed
// values.
class RecordingDevice : public engine::DeviceServices {
  public:
    int vibrations = 0;
    std::vector<std::string> opened;
    void Vibrate() override { ++vibrations; }
    void SetSleepTimeout(int) override {}
    int SleepTimeout() const override { return kNeverSleep; }
    void SetTargetFrameRate(int) override {}
    int TargetFrameRate() const override { return 60; }
    // Opens nothing: it copies the address out of the view, which need not outlive the call, and
    // answers true so the caller sees a successful opening.
    bool OpenUrl(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
};

struct SmallPanels : PuzzleUiGame {
    RecordingDevice device;
    void SetUp() override {
        PuzzleUiGame::SetUp();
        // The world exists only once the base SetUp has run, and the tests start their level after
        // this, so the level runs with the recorder in place. The fixture keeps ownership of the
        // device.
        World().GetServices().Set<engine::DeviceServices>(&device);
    }
};

TEST_F(SmallPanels, PauseSwitchesShowOneButtonPerSettingAndChangeIt) {
    // The setting is stored inverted: 1 means vibration is off, 0 means on.
    Store().SetInt(KeySave::Vibration, 1);
    StartLevel(2);
    Tap("TopBar/BtnPause");
    EXPECT_TRUE(Showing("SoundRow/BtnSoundOn"));
    EXPECT_FALSE(Showing("SoundRow/BtnSoundOff"));
    EXPECT_TRUE(Showing("VibrationRow/BtnVibrationOff")) << "vibration is stored off";
    EXPECT_FALSE(Showing("VibrationRow/BtnVibrationOn"));

    // The visible button names the present state, so tapping BtnSoundOn turns the sound off. Sound
    // is stored inverted too: muted is 1.
    Tap("SoundRow/BtnSoundOn");
    EXPECT_TRUE(SoundManager::instance->mute);
    EXPECT_EQ(Store().GetInt(KeySave::Sound), 1);
    EXPECT_TRUE(Showing("SoundRow/BtnSoundOff"));
    EXPECT_FALSE(Showing("SoundRow/BtnSoundOn"));
    // There and back again: the second tap can only land if the first one swapped the buttons.
    Tap("MusicRow/BtnMusicOn");
    EXPECT_TRUE(MusicManager::instance->mute);
    Tap("MusicRow/BtnMusicOff");
    EXPECT_FALSE(MusicManager::instance->mute);

    Tap("VibrationRow/BtnVibrationOff");
    EXPECT_EQ(device.vibrations, 1) << "a sample vibration";
    EXPECT_EQ(Store().GetInt(KeySave::Vibration), 0);
    EXPECT_TRUE(Showing("VibrationRow/BtnVibrationOn"));

    // The next opening shows the settings as they are now.
    Tap("PanelPause/Box/btnResume");
    Tap("TopBar/BtnPause");
    EXPECT_TRUE(Showing("SoundRow/BtnSoundOff"));
    EXPECT_TRUE(Showing("VibrationRow/BtnVibrationOn"));
    Tap("PanelPause/Box/btnResume");
    HeroLoses();
    Frames(2);
    EXPECT_EQ(device.vibrations, 2) << "the lose panel vibrates with vibration on";
}

TEST_F(SmallPanels, MoreHeartsCountsDownInStoredStepsWhileTheGameIsFrozen) {
    // 277 lies 7 s above 270, the next stored step, so the 8.5 s waited below are enough; counted
    // from 280 it would take 10.
    Store().SetInt(KeySave::TimeCountDownHeart, 277);
    StartLevel(2, 0);
    // The regeneration writes the countdown every ten seconds: 270 is the next stored value.
    Store().SetInt(KeySave::TimeCountDownHeart, 280);
    Tap("HudCanvas/BtnRestart");
    ASSERT_TRUE(Showing("HudCanvas/PanelGetHeart"));
    // The game clock stands still while the panel is open, so the countdown seen below must run on
    // real time.
    EXPECT_EQ(World().Clock().TimeScale(), 0.0f);
    // The stored seconds are shown as minutes and seconds: 280 = 4 * 60 + 40 gives 04:40, and 270
    // gives 04:30.
    EXPECT_EQ(TextOf("PanelGetHeart/Box/txtTime"), "+1 Heart in 04:40");
    EXPECT_EQ(TextOf("Count/txtHeartTotal"), "10");
    EXPECT_EQ(TextOf("Count/txtHeartCurrent"), "0");
    Seconds(8.5);
    EXPECT_EQ(TextOf("PanelGetHeart/Box/txtTime"), "+1 Heart in 04:30");
}

TEST_F(SmallPanels, MoreHeartsVideoGivesThreeHeartsPastTheCap) {
    // Eight hearts plus three make 11, one above the total of 10. A reward cut at the cap would
    // show 10 instead.
    StartLevel(2, 8);
    Seconds(1.1);
    auto* hud = World().FindObjectOfType<UIGamePlayPuzzle>();
    hud->ShowPanelGetHeart();
    Frames(1);
    EXPECT_TRUE(Showing("PanelGetHeart/Box/txtTime"));
    Tap("PanelGetHeart/Box/btnVideo");
    Ads().CompleteVideoNow();
    Frames(1);
    EXPECT_EQ(Hearts(), 11);
    EXPECT_EQ(TextOf("Count/txtHeartCurrent"), "11");
    EXPECT_EQ(TextOf("TopBar/HeartGroup/txtHeart"), "11") << "the HUD hears UpdateUIGamePlay";
    EXPECT_FALSE(Showing("PanelGetHeart/Box/txtTime"));
    EXPECT_FALSE(CountDownHeart::InstanceIn(World())->countDowning) << "regeneration stops";
    EXPECT_EQ(LastReward(), std::make_pair(1, fmt::format("+{}", 3)));
    // The flags are gathered over the whole list, so other events and their order do not matter.
    bool clicked = false, shown = false;
    for (const auto& e : Analytics()) {
        clicked |= e.name == "ClickVideoGetHeart";
        shown |= e.name == "ShowVideoGetHeart";
    }
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(shown);
    // Closing by a tap beside the box, not by a button, must also set the frozen clock going
    // again.
    TapCanvas({540, 120}, "PanelGetHeart/Backdrop");
    EXPECT_FALSE(Showing("HudCanvas/PanelGetHeart"));
    EXPECT_EQ(World().Clock().TimeScale(), 1.0f);
}

TEST_F(SmallPanels, LosePanelOffersAHeartForAVideoOnceTheBalanceIsEmpty) {
    StartLevel(6, 0);
    Seconds(1.1);
    HeroLoses();
    Frames(2);
    Post(EventID::UpdateUIGamePlay);  // as the regeneration or a reward posts it
    EXPECT_TRUE(Showing("PanelLose/Box/btnGetHeart"));
    EXPECT_FALSE(Showing("PanelLose/Box/btnHome"));
    // A replay costs a heart, so the button stays locked at a balance of 0 and opens once the
    // video has paid one.
    EXPECT_FALSE(Find("PanelLose/Box/btnReplay")->GetComponent<engine::Button>()->Interactable());
    Tap("PanelLose/Box/btnGetHeart");
    Ads().CompleteVideoNow();
    Frames(1);
    EXPECT_EQ(Hearts(), 1);
    EXPECT_TRUE(Find("PanelLose/Box/btnReplay")->GetComponent<engine::Button>()->Interactable());
    EXPECT_TRUE(Showing("PanelLose/Box/btnHome"));
    Tap("PanelLose/Box/btnReplay");
    Frames(2);
    // The replay spent the heart just earned: 0, then 1 from the video, then 0 again.
    EXPECT_EQ(Hearts(), 0);
    EXPECT_EQ(World().SceneName(), "GamePlayPuzzle");
}

TEST_F(SmallPanels, RateWithFewerThanFiveStarsAsksForFeedbackAndFiveOpenTheStore) {
    StartLevel(2);
    World().FindObjectOfType<UIGamePlayPuzzle>()->PanelRate->SetActive(true);
    Frames(1);
    // This pointer is used again after the panel was closed and reopened, which works because
    // closing only deactivates the panel and does not destroy its objects.
    auto* confirm = Find("RateStar/btnConfirm")->GetComponent<engine::Button>();
    EXPECT_FALSE(confirm->Interactable()) << "no star chosen yet";
    Tap("RateStar/Star2");
    EXPECT_TRUE(confirm->Interactable());
    // Stars count from 0, so Star2 is the third: 0, 1 and 2 are lit (red above 0.9), 3 and 4 are
    // not. Three stars are fewer than five, which leads to the feedback page.
    for (int i = 0; i < 5; ++i) {
        auto* star = Find(fmt::format("RateStar/Star{}", i))->GetComponent<engine::Image>();
        EXPECT_EQ(star->GetColor().r > 0.9f, i <= 2) << "star " << i;
    }
    Tap("RateStar/btnConfirm");
    EXPECT_FALSE(Showing("Box/RateStar"));
    ASSERT_TRUE(Showing("Box/SendFeedBack"));
    Find("SendFeedBack/FieldFeedBack")->GetComponent<engine::TextInput>()->SetText("More pins!");
    Tap("SendFeedBack/btnSend");
    EXPECT_FALSE(Showing("HudCanvas/PanelRate"));
    // The list of events is read through the desktop service, so the cast has to succeed before
    // anything is looked up in it.
    auto* social = dynamic_cast<engine::DesktopSocialService*>(
        World().GetServices().Get<engine::SocialService>());
    ASSERT_NE(social, nullptr);
    ASSERT_FALSE(social->Events().empty());
    EXPECT_EQ(social->Events().back().name, "UserFeedBack");
    // The expected text is built as the event's own value type, so that both sides of the
    // comparison have one type.
    EXPECT_EQ(social->Events().back().value, decltype(social->Events().back().value)("More pins!"));

    // Reopened: the star page again, with the last choice kept.
    World().FindObjectOfType<UIGamePlayPuzzle>()->PanelRate->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Showing("Box/RateStar"));
    EXPECT_TRUE(confirm->Interactable());
    // Star4 is the fifth star, so this confirm skips the feedback page and opens an address. A
    // count of exactly one also shows that the feedback round before it opened none.
    Tap("RateStar/Star4");
    Tap("RateStar/btnConfirm");
    EXPECT_FALSE(Showing("HudCanvas/PanelRate"));
    ASSERT_EQ(device.opened.size(), 1u);
    EXPECT_TRUE(engine::DeviceServices::IsOpenableUrl(device.opened[0]));
}

}  // namespace
}  // namespace game::testing
