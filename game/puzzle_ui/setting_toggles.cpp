/*
 * Binds six buttons to three settings and keeps each pair's visibility in step with its setting.
 * WireToggles attaches the clicks, SetSTT picks the visible buttons from the current state, and
 * each click handler flips its pair and then changes the setting. Sound and music state stays in
 * their managers, while vibration is read from and written to the settings store.
 */
#include "game/puzzle_ui/setting_toggles.h"

#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/key_save.h"
#include "game/puzzle_ui/puzzle_ui_context.h"

namespace game {
namespace {

void Bind(const engine::Handle<engine::Button>& button, engine::Behaviour& owner,
          std::function<void()> run) {
    engine::Button* b = button.Get();
    if (!b) return;
    // The action holds a raw pointer to the toggles, which live inside the owner. Checking the
    // owner's handle on each click keeps a late click from reaching freed memory.
    b->onClick.AddListener([alive = engine::HandleOf(&owner), run = std::move(run)] {
        if (alive.IsAlive()) run();
    });
}

}  // namespace

void SettingToggles::ShowPair(const engine::Handle<engine::Button>& on,
                              const engine::Handle<engine::Button>& off, bool isOn) {
    // The buttons are checked separately, so a pair with one missing still updates the other.
    if (engine::Button* b = on.Get()) b->GetObject().SetActive(isOn);
    if (engine::Button* b = off.Get()) b->GetObject().SetActive(!isOn);
}

// Each call adds listeners and removes none, so this belongs in one-time setup; SetSTT is the part
// to repeat.
void SettingToggles::WireToggles(engine::Behaviour& owner) {
    engine::World* world = &owner.GetWorld();
    Bind(BtnSoundOff, owner, [this] { OnSound(); });
    Bind(BtnSoundOn, owner, [this] { OffSound(); });
    Bind(BtnMusicOff, owner, [this] { OnMusic(); });
    Bind(BtnMusicOn, owner, [this] { OffMusic(); });
    Bind(BtnVibrationOff, owner, [this, world] { OnVibration(*world); });
    Bind(BtnVibrationOn, owner, [this, world] { OffVibration(*world); });
}

void SettingToggles::SetSTT(engine::World& world) {
    if (SoundManager* sound = SoundManager::instance.Get())
        ShowPair(BtnSoundOn, BtnSoundOff, !sound->mute);
    if (MusicManager* music = MusicManager::instance.Get())
        ShowPair(BtnMusicOn, BtnMusicOff, !music->mute);
    // A store without the key reads as 0, so vibration starts switched on.
    ShowPair(BtnVibrationOn, BtnVibrationOff,
             puzzle_ui::Store(world).GetInt(KeySave::Vibration, 0) == 0);
}

void SettingToggles::OnSound() {
    ShowPair(BtnSoundOn, BtnSoundOff, true);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->OnSound();
}

void SettingToggles::OffSound() {
    ShowPair(BtnSoundOn, BtnSoundOff, false);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->OffSound();
}

void SettingToggles::OnMusic() {
    ShowPair(BtnMusicOn, BtnMusicOff, true);
    if (MusicManager* music = MusicManager::instance.Get()) music->OnMusic();
}

void SettingToggles::OffMusic() {
    ShowPair(BtnMusicOn, BtnMusicOff, false);
    if (MusicManager* music = MusicManager::instance.Get()) music->OffMusic();
}

void SettingToggles::OnVibration(engine::World& world) {
    ShowPair(BtnVibrationOn, BtnVibrationOff, true);
    puzzle_ui::Vibrate(world);
    engine::SettingsStore& store = puzzle_ui::Store(world);
    store.SetInt(KeySave::Vibration, 0);
    store.Save();
}

void SettingToggles::OffVibration(engine::World& world) {
    ShowPair(BtnVibrationOn, BtnVibrationOff, false);
    engine::SettingsStore& store = puzzle_ui::Store(world);
    store.SetInt(KeySave::Vibration, 1);
    store.Save();
}

}  // namespace game
