#pragma once
// The home screen's settings panel: sound, music and vibration switches, the rate button and
// two close buttons. Each switch is a pair of buttons of which exactly one shows: the "On"
// button while the setting is on (pressing it turns the setting off), the "Off" button while
// it is off. Sound and music are kept by their players; vibration is "Vibration" (0 on, 1
// off), and switching it on vibrates the device once as a sample. The panel leaves the game's
// time scale alone. Closing it tells the home page to show its effect objects again.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
}

namespace game {

class PanelSetting : public engine::Behaviour {
  public:
    engine::Handle<engine::Button> btnClose, btnClose1;
    engine::Handle<engine::Object> PanelRate;
    engine::Handle<engine::Button> BtnRate;
    engine::Handle<engine::Button> BtnSoundOn, BtnSoundOff;
    engine::Handle<engine::Button> BtnMusicOn, BtnMusicOff;
    engine::Handle<engine::Button> BtnVibrationOn, BtnVibrationOff;

    void Start() override;
    void OnEnable() override { SetSTT(); }

    void SetSTT();
    void OnSound();
    void OffSound();
    void OnMusic();
    void OffMusic();
    void OnVibration();
    void OffVibration();
    void ShowRate();
    void ClosePanel();
};

}  // namespace game
