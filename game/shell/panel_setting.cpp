/*
 * Turns button presses into setting changes and keeps each pair of buttons in step with its
 * setting. Start binds the buttons, and SetSTT, run by OnEnable, redraws the three pairs from the
 * two players and the settings store. Each switch handler changes its pair at once and then passes
 * the change on: sound and music to their players, vibration to the store.
 */
#include "game/shell/panel_setting.h"

#include <functional>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/device_services.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/economy/economy_context.h"

namespace game {
namespace {

// An unset button is skipped, so a pair with one button missing still works the other.
void Show(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->GetObject().SetActive(shown);
}

// One switch: the "On" button shows while the setting is on.
void ShowPair(const engine::Handle<engine::Button>& on, const engine::Handle<engine::Button>& off,
              bool isOn) {
    Show(on, isOn);
    Show(off, !isOn);
}

}  // namespace

void PanelSetting::Start() {
    // The listeners hold a handle instead of `this`, so a click that comes after the panel is gone
    // does nothing.
    auto self = engine::HandleOf(this);
    auto bind = [&](const engine::Handle<engine::Button>& button, void (PanelSetting::*op)(),
                    const char* what) {
        engine::Button* b = button.Get();
        if (!b) {
            // One unset button costs only its own binding; the remaining ones are still bound.
            engine::log::Error("PanelSetting on '{}': {} is not set", Name(), what);
            return;
        }
        b->onClick.AddListener([self, op] {
            if (PanelSetting* p = self.Get()) (p->*op)();
        });
    };
    bind(btnClose, &PanelSetting::ClosePanel, "btnClose");
    bind(btnClose1, &PanelSetting::ClosePanel, "btnClose1");
    // The names cross in the switch bindings: the "Off" button is the one visible while the sound
    // is off, so pressing it has to run OnSound.
    bind(BtnSoundOff, &PanelSetting::OnSound, "BtnSoundOff");
    bind(BtnSoundOn, &PanelSetting::OffSound, "BtnSoundOn");
    bind(BtnMusicOff, &PanelSetting::OnMusic, "BtnMusicOff");
    bind(BtnMusicOn, &PanelSetting::OffMusic, "BtnMusicOn");
    bind(BtnVibrationOff, &PanelSetting::OnVibration, "BtnVibrationOff");
    bind(BtnVibrationOn, &PanelSetting::OffVibration, "BtnVibrationOn");
    bind(BtnRate, &PanelSetting::ShowRate, "BtnRate");
}

void PanelSetting::SetSTT() {
    const SoundManager* sound = SoundManager::instance.Get();
    const MusicManager* music = MusicManager::instance.Get();
    // A missing player counts as on: with `sound` null the bracket is false and its negation shows
    // the "On" button.
    ShowPair(BtnSoundOn, BtnSoundOff, !(sound && sound->mute));
    ShowPair(BtnMusicOn, BtnMusicOff, !(music && music->mute));
    // The stored value is inverted: 0, or no key at all, shows "On", and any other value shows
    // "Off".
    ShowPair(BtnVibrationOn, BtnVibrationOff,
             StoreOf(GetWorld()).GetInt(KeySave::Vibration, 0) == 0);
}

void PanelSetting::OnSound() {
    ShowPair(BtnSoundOn, BtnSoundOff, true);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->OnSound();
}

void PanelSetting::OffSound() {
    ShowPair(BtnSoundOn, BtnSoundOff, false);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->OffSound();
}

void PanelSetting::OnMusic() {
    ShowPair(BtnMusicOn, BtnMusicOff, true);
    if (MusicManager* music = MusicManager::instance.Get()) music->OnMusic();
}

void PanelSetting::OffMusic() {
    ShowPair(BtnMusicOn, BtnMusicOff, false);
    if (MusicManager* music = MusicManager::instance.Get()) music->OffMusic();
}

void PanelSetting::OnVibration() {
    ShowPair(BtnVibrationOn, BtnVibrationOff, true);
    // The sample does not depend on the stored value, which is still the old one here. Without
    // device services only the setting is written.
    if (auto* device = GetWorld().GetServices().Get<engine::DeviceServices>()) device->Vibrate();
    engine::SettingsStore& store = StoreOf(GetWorld());
    store.SetInt(KeySave::Vibration, 0);
    store.Save();
}

void PanelSetting::OffVibration() {
    ShowPair(BtnVibrationOn, BtnVibrationOff, false);
    engine::SettingsStore& store = StoreOf(GetWorld());
    store.SetInt(KeySave::Vibration, 1);
    store.Save();
}

void PanelSetting::ShowRate() {
    if (engine::Object* rate = PanelRate.Get())
        rate->SetActive(true);
    else
        engine::log::Error("PanelSetting on '{}': no rate panel", Name());
}

void PanelSetting::ClosePanel() {
    // Posted before the object is switched off, so the sender is still active at that moment. Both
    // close buttons come through here.
    EventDispatcherExtension::PostEvent(this, EventID::ActiveDuoc);
    GetObject().SetActive(false);
}

}  // namespace game
