// The home settings panel: the three switches, kept across a relaunch, the sample vibration,
// the rate panel, and the game clock left alone.

#include "game/shell/panel_setting.h"

#include "engine/services/desktop_device_services.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "tests/game/shell/home_scene_fixture.h"

namespace game {
namespace {

class Settings : public testing::HomeScene {
  protected:
    // An ASSERT ends only this helper, not the test that called it, so a failure here is recorded
    // and the caller carries on.
    void Open() {
        Frames(30);
        ASSERT_TRUE(Tap("BtnSetting", 30));
        ASSERT_TRUE(Shown("PanelSetting"));
    }
    // The one button of a switch that shows.
    std::string Switch(const std::string& name) {
        // Exactly one of the pair should show. When both or neither do, the text returned equals
        // neither \"On\" nor \"Off\", so the comparison fails and the message says which case it
        // was.
        bool on = Shown("Btn" + name + "On"), off = Shown("Btn" + name + "Off");
        if (on == off) return "both " + std::string(on ? "shown" : "hidden");
        return on ? "On" : "Off";
    }
    int Vibrations() {
        auto* device = dynamic_cast<engine::DesktopDeviceServices*>(
            World().GetServices().Get<engine::DeviceServices>());
        // With a different device service the result is -1, which matches none of the expected
        // counts.
        return device ? device->VibrationCount() : -1;
    }
};

TEST_F(Settings, SwitchesOffAreKeptAcrossARelaunchAndCanBeSwitchedBackOn) {
    Launch();
    Open();
    for (const char* s : {"Sound", "Music", "Vibration"}) EXPECT_EQ(Switch(s), "On") << s;
    // The button is named after the current state, so tapping the On button switches the sound
    // off.
    ASSERT_TRUE(Tap("BtnSoundOn"));
    ASSERT_TRUE(Tap("BtnMusicOn"));
    ASSERT_TRUE(Tap("BtnVibrationOn"));
    for (const char* s : {"Sound", "Music", "Vibration"}) EXPECT_EQ(Switch(s), "Off") << s;
    // The stored value is inverted: 1 means off and 0 means on.
    EXPECT_EQ(Store().GetInt("Sound"), 1);
    EXPECT_EQ(Store().GetInt("Music"), 1);
    EXPECT_EQ(Store().GetInt("Vibration"), 1);
    EXPECT_TRUE(SoundManager::instance->mute);
    EXPECT_TRUE(MusicManager::instance->mute);
    EXPECT_EQ(Vibrations(), 0);

    // The second launch keeps the store of the first, which is what makes this a relaunch.
    Launch();
    // Checked before the panel is opened, so the mute must come from launching and not from the
    // panel setting up its switches.
    EXPECT_TRUE(SoundManager::instance->mute);
    EXPECT_TRUE(MusicManager::instance->mute);
    Open();
    for (const char* s : {"Sound", "Music", "Vibration"}) EXPECT_EQ(Switch(s), "Off") << s;
    ASSERT_TRUE(Tap("BtnSoundOff"));
    ASSERT_TRUE(Tap("BtnMusicOff"));
    ASSERT_TRUE(Tap("BtnVibrationOff"));
    for (const char* s : {"Sound", "Music", "Vibration"}) EXPECT_EQ(Switch(s), "On") << s;
    EXPECT_EQ(Vibrations(), 1);  // a sample when vibration comes back on
    // The default of -1 makes sure a 0 was really written, since a missing key would otherwise
    // look like a switch that is on.
    EXPECT_EQ(Store().GetInt("Sound", -1), 0);
    EXPECT_EQ(Store().GetInt("Music", -1), 0);
    EXPECT_EQ(Store().GetInt("Vibration", -1), 0);
    EXPECT_FALSE(SoundManager::instance->mute);
    EXPECT_FALSE(MusicManager::instance->mute);
}

TEST_F(Settings, ThePanelLeavesTheGameRunningAndBothCloseButtonsClose) {
    Launch();
    Open();
    EXPECT_EQ(World().Clock().TimeScale(), 1);
    ASSERT_TRUE(Tap("btnClose"));
    EXPECT_FALSE(Shown("PanelSetting"));
    Open();
    // Outside the box: the backdrop.
    auto hit = pointer->Tap(engine::PointerAt::Canvas({60, 60}));
    ASSERT_TRUE(hit && hit->target);
    // Naming the object that was hit shows the panel closed because of its backdrop, not because
    // of a button that happened to lie at that point.
    EXPECT_EQ(hit->target->Name(), "Backdrop");
    Frames(2);
    EXPECT_FALSE(Shown("PanelSetting"));
}

TEST_F(Settings, RateButtonShowsTheRatePanelOverTheSettings) {
    Launch();
    Open();
    ASSERT_TRUE(Tap("BtnRate"));
    EXPECT_TRUE(Shown("PanelRate"));
    EXPECT_TRUE(Shown("PanelSetting"));
}

}  // namespace
}  // namespace game
