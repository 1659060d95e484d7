#include "game/audio/music_manager.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "game/audio/audio_components.h"
#include "game/audio/game_audio.h"
#include "game/core/key_save.h"

namespace game {

namespace {
constexpr size_t kSources = 3;
constexpr float kFadeOutTime = 0.5f;
constexpr float kFadeInTime = 1.5f;
constexpr float kAdventureVolume = 0.85f;
constexpr double kTrackDelay = 0.3;
constexpr double kAdventureTrackDelay = 0.2;
constexpr float kSilent = 0.01f;
}  // namespace

void MusicManager::OnDestroy() {
    GetWorld().GetServices().Remove<MusicPlayer>(this);
    SingletonMonoDontDestroy::OnDestroy();
}

void MusicManager::Awake() {
    if (!ClaimInstance(instance)) return;
    GetWorld().GetServices().Set<MusicPlayer>(this);

    if (GameAudio* audio = GameAudio::Of(GetWorld())) {
        output_ = audio->Output();
        bank_ = audio->SharedClips();
        audioBG.clear();
        audioBG.reserve(kSources);
        for (size_t i = 0; i < kSources; ++i) {
            audioBG.emplace_back(output_->mixer());
            audioBG.back().SetVolume(i < bgVolumes.size() ? bgVolumes[i] : 1.0f);
            audioBG.back().SetLoop(true);
        }
    } else {
        engine::log::Error("MusicManager on '{}': the World has no GameAudio; music is silent",
                           Name());
    }
    CheckAvaiable();
    ConnectAudioHooks(GetWorld());
}

engine::AudioSource* MusicManager::Source(size_t index) {
    return index < audioBG.size() ? &audioBG[index] : nullptr;
}

engine::ClipPtr MusicManager::Entry(std::vector<NamedClip>& clips, size_t index) {
    if (index >= clips.size()) return nullptr;
    NamedClip& entry = clips[index];
    if (!entry.clip && bank_) entry.Resolve(*bank_);
    return entry.clip;
}

// --- changing place ---

void MusicManager::SwitchPlace(size_t place, const engine::ClipPtr& track, float maxVolume,
                               double delay) {
    for (size_t other = 0; other < kSources; ++other)
        if (other != place) FadeSoundOff(other, kFadeOutTime, 0.0f, 1.0f);
    engine::AudioSource* own = Source(place);
    if (!own) return;
    if (own->IsPlaying()) own->Stop();
    FadeSoundOn(place, kFadeInTime, 0.0f, maxVolume);
    own->SetClip(track);
    own->SetLoop(true);
    own->PlayDelayed(delay);
}

void MusicManager::PlayMainMusic() {
    if (mute) return;
    const auto pick = static_cast<size_t>(GetWorld().Rng().RangeInt(0, 3));
    SwitchPlace(kHome, Entry(clipsBG, pick), 1.0f, kTrackDelay);
}

void MusicManager::PlayPuzzleMusic(int type) {
    if (mute) return;
    const size_t pick = type == 0 ? 2 : static_cast<size_t>(GetWorld().Rng().RangeInt(0, 2));
    SwitchPlace(kPuzzle, Entry(clipsPuzzle, pick), 1.0f, kTrackDelay);
}

void MusicManager::PlayAdvMusic() {
    if (mute) return;
    SwitchPlace(kAdventure, Entry(clipsAdv, 0), kAdventureVolume, kAdventureTrackDelay);
}

void MusicManager::OnEndLevel() {
    FadeSoundOn(kPuzzle, 1.0f, 0.0f, 0.1f);
}

// --- fades ---

void MusicManager::StartFade(size_t source, engine::Coroutine fade) {
    if (!Source(source)) return;
    // Two fades writing one volume would fight, and an old fade-out would stop a track that
    // was started again meanwhile: the newest fade owns the source.
    if (fades_[source] != 0) StopCoroutine(fades_[source]);
    fades_[source] = StartCoroutine(std::move(fade));
}

void MusicManager::FadeSoundOn(size_t source, float fadeTime, float minVolume, float maxVolume) {
    StartFade(source, FadeIn(source, fadeTime, minVolume, maxVolume));
}

void MusicManager::FadeSoundOff(size_t source, float fadeTime, float minVolume, float maxVolume) {
    StartFade(source, FadeOut(source, fadeTime, minVolume, maxVolume));
}

engine::Coroutine MusicManager::FadeIn(size_t source, float fadeTime, float minVolume,
                                       float maxVolume) {
    if (fadeTime <= 0.0f) {  // nothing to spread the rise over: the target at once
        co_await engine::NextFrame();
        audioBG[source].SetVolume(maxVolume);
        co_return;
    }
    float t = minVolume;
    while (t < fadeTime * maxVolume) {
        co_await engine::NextFrame();
        t += GetWorld().Clock().DeltaTime();
        audioBG[source].SetVolume(t / fadeTime);
    }
}

engine::Coroutine MusicManager::FadeOut(size_t source, float fadeTime, float minVolume,
                                        float maxVolume) {
    if (fadeTime <= 0.0f) {
        co_await engine::NextFrame();
        audioBG[source].SetVolume(0.0f);
        audioBG[source].Stop();
        co_return;
    }
    float t = fadeTime * maxVolume;
    while (t > minVolume) {
        co_await engine::NextFrame();
        t -= GetWorld().Clock().DeltaTime();
        engine::AudioSource& s = audioBG[source];
        s.SetVolume(t / fadeTime);
        if (s.volume() < kSilent) s.Stop();
    }
}

// --- switches ---

void MusicManager::OnMusic() {
    if (auto* store = GetWorld().GetServices().Get<engine::SettingsStore>()) {
        store->SetInt(KeySave::Music, 0);
        store->Save();
    }
    CheckAvaiable();
    UnPauseBGMusic();
    UnMuteAllMusic();
}

void MusicManager::OffMusic() {
    if (auto* store = GetWorld().GetServices().Get<engine::SettingsStore>()) {
        store->SetInt(KeySave::Music, 1);
        store->Save();
    }
    CheckAvaiable();
    PauseBGMusic();
}

void MusicManager::CheckAvaiable() {
    const auto* store = GetWorld().GetServices().Get<engine::SettingsStore>();
    if (!store) {
        engine::log::Error("MusicManager: the World has no settings store; \"Music\" reads as on");
        mute = false;
        return;
    }
    mute = store->GetInt(KeySave::Music, 0) != 0;
}

void MusicManager::OnAdvertShowing(bool showing) {
    if (showing)
        PauseBGMusic();
    else if (!mute)
        UnPauseBGMusic();
}

// --- source controls ---

void MusicManager::StopBGMusic() {
    for (engine::AudioSource& s : audioBG) s.Stop();
}
void MusicManager::PauseBGMusic() {
    for (engine::AudioSource& s : audioBG) s.Pause();
}
void MusicManager::UnPauseBGMusic() {
    for (engine::AudioSource& s : audioBG) s.UnPause();
}
void MusicManager::StopBGMainMusic() {
    if (auto* s = Source(kHome)) s->Stop();
}
void MusicManager::PauseBGMainMusic() {
    if (auto* s = Source(kHome)) s->Pause();
}
void MusicManager::UnPauseBGMainMusic() {
    if (auto* s = Source(kHome)) s->UnPause();
}
void MusicManager::StopBGAdvMusic() {
    if (auto* s = Source(kAdventure)) s->Stop();
}
void MusicManager::PauseBGAdvMusic() {
    if (auto* s = Source(kAdventure)) s->Pause();
}
void MusicManager::UnPauseBGAdvMusic() {
    if (auto* s = Source(kAdventure)) s->UnPause();
}
void MusicManager::MuteAllMusic() {
    for (engine::AudioSource& s : audioBG) s.SetMute(true);
}
void MusicManager::UnMuteAllMusic() {
    for (engine::AudioSource& s : audioBG) s.SetMute(false);
}

bool MusicManager::Call(std::string_view operation) {
    using Op = void (MusicManager::*)();
    static constexpr std::pair<std::string_view, Op> kOperations[] = {
        {"PlayMainMusic", &MusicManager::PlayMainMusic},
        {"PlayAdvMusic", &MusicManager::PlayAdvMusic},
        {"OnEndLevel", &MusicManager::OnEndLevel},
        {"OnMusic", &MusicManager::OnMusic},
        {"OffMusic", &MusicManager::OffMusic},
        {"CheckAvaiable", &MusicManager::CheckAvaiable},
        {"StopBGMusic", &MusicManager::StopBGMusic},
        {"PauseBGMusic", &MusicManager::PauseBGMusic},
        {"UnPauseBGMusic", &MusicManager::UnPauseBGMusic},
        {"StopBGMainMusic", &MusicManager::StopBGMainMusic},
        {"PauseBGMainMusic", &MusicManager::PauseBGMainMusic},
        {"UnPauseBGMainMusic", &MusicManager::UnPauseBGMainMusic},
        {"StopBGAdvMusic", &MusicManager::StopBGAdvMusic},
        {"PauseBGAdvMusic", &MusicManager::PauseBGAdvMusic},
        {"UnPauseBGAdvMusic", &MusicManager::UnPauseBGAdvMusic},
        {"MuteAllMusic", &MusicManager::MuteAllMusic},
        {"UnMuteAllMusic", &MusicManager::UnMuteAllMusic},
    };
    for (const auto& [name, op] : kOperations) {
        if (name == operation) {
            (this->*op)();
            return true;
        }
    }
    engine::log::Error("MusicManager: no music operation named '{}'", operation);
    return false;
}

}  // namespace game
