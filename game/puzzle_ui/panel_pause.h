#pragma once
// The pause panel of a puzzle level: freezes the game while shown (time scale 0, which also
// ends x2 speed) and carries the sound, music and vibration switches. The three close
// buttons resume; home leaves for the home scene without spending a heart.

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/puzzle_ui/action_receiver.h"
#include "game/puzzle_ui/setting_toggles.h"

namespace engine {
class Button;
}

namespace game {

class PanelPause : public engine::Behaviour, public ActionReceiver, public SettingToggles {
  public:
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnClose1;
    engine::Handle<engine::Button> btnResume;
    engine::Handle<engine::Button> btnHome;

    void Start() override;
    // When shown: time scale 0; SetSTT.
    void OnEnable() override;

    void SetSTT() { SettingToggles::SetSTT(GetWorld()); }
    void OnVibration() { SettingToggles::OnVibration(GetWorld()); }
    void OffVibration() { SettingToggles::OffVibration(GetWorld()); }
    // Time scale 1; hides the panel.
    void ClosePanel();
    // Time scale 1; stops the lava sound, hides the banner, loads "MainMenu".
    void GoHome();

    bool Invoke(std::string_view operation) override;
    bool HasAction(std::string_view operation) const override;

  private:
    static const std::array<NamedAction<PanelPause>, 2> kActions;
};

}  // namespace game
