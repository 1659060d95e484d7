#pragma once
// The sound, music and vibration switches shared by the pause panel and the home screen's
// settings panel. Each setting has two buttons in one place, exactly one visible: the `On`
// button while the setting is on (pressing it turns the setting off), the `Off` button while it
// is off (pressing it turns it on).
//
// Sound and music are the players' own switches (SoundManager, MusicManager); "Vibration" is a
// store key, 0 = on. A missing player leaves its pair as it is.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace game {

struct SettingToggles {
    engine::Handle<engine::Button> BtnSoundOn;
    engine::Handle<engine::Button> BtnSoundOff;
    engine::Handle<engine::Button> BtnMusicOn;
    engine::Handle<engine::Button> BtnMusicOff;
    engine::Handle<engine::Button> BtnVibrationOn;
    engine::Handle<engine::Button> BtnVibrationOff;

    // Off buttons switch on, On buttons switch off. `owner` holds these toggles (a panel that
    // derives from them); its death drops the bindings.
    void WireToggles(engine::Behaviour& owner);
    // Shows one button of each pair from the current settings.
    void SetSTT(engine::World& world);

    void OnSound();
    void OffSound();
    void OnMusic();
    void OffMusic();
    // Writes "Vibration" = 0 and saves; vibrates once as a sample.
    void OnVibration(engine::World& world);
    // Writes "Vibration" = 1 and saves.
    void OffVibration(engine::World& world);

  private:
    static void ShowPair(const engine::Handle<engine::Button>& on,
                         const engine::Handle<engine::Button>& off, bool isOn);
};

}  // namespace game
