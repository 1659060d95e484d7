/*
 * Turns a SoundId into audio. Waking claims the instance, registers it as the World's SoundPlayer,
 * builds the sources, resolves the clip names and reads the stored setting, in that order. A
 * request then goes through Play, which finds the sound's table row and starts its clip, in the
 * row's style, on the source the row names. Source returns null while `audioFX` is empty, which is
 * how a World without GameAudio stays silent.
 */
#include "game/audio/sound_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "game/audio/game_audio.h"
#include "game/core/key_save.h"

namespace game {

namespace {
constexpr size_t kMinSources = 3;
}  // namespace

void SoundManager::Awake() {
    // A copy that loses the claim must stop here: going on would register it as the SoundPlayer in
    // place of the first player.
    if (!ClaimInstance(instance)) return;
    GetWorld().GetServices().Set<SoundPlayer>(this);
    SetUpSources();
    CheckAvaiable();
}

void SoundManager::OnDestroy() {
    GetWorld().GetServices().Remove<SoundPlayer>(this);
    SingletonMonoDontDestroy::OnDestroy();
}

void SoundManager::SetUpSources() {
    GameAudio* audio = GameAudio::Of(GetWorld());
    if (!audio) {
        engine::log::Error("SoundManager on '{}': the World has no GameAudio; sounds are silent",
                           Name());
        return;
    }
    output_ = audio->Output();
    // With `fxVolumes` of {0.5} there are still three sources, at volumes 0.5, 1 and 1; five
    // volumes give five sources. The minimum keeps the source indexes of the sound table, 0 to 2,
    // in range.
    const size_t count = std::max(kMinSources, fxVolumes.size());
    audioFX.clear();
    audioFX.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        audioFX.emplace_back(output_->mixer());
        audioFX.back().SetVolume(i < fxVolumes.size() ? fxVolumes[i] : 1.0f);
    }
    engine::ClipBank& bank = audio->Clips();
    for (NamedClip& c : clips) c.Resolve(bank);
    ResolveAll(Win, bank);
}

// Runs while a SoundManager is being constructed, as the initial value of `clips`; the sound table
// is constexpr, so it is ready by then. Only names are set here, and SetUpSources looks the clips
// up later.
std::array<NamedClip, kSoundCount> SoundManager::DefaultClips() {
    std::array<NamedClip, kSoundCount> named;
    // The win sound draws from `Win` instead.
    for (const SoundEntry& e : SoundTable())
        if (e.style != SoundStyle::Pick) named[static_cast<size_t>(e.id)] = std::string(e.name);
    return named;
}

// The result points into `audioFX` and is good only until SetUpSources refills it, so callers
// fetch it for each use and do not keep it.
engine::AudioSource* SoundManager::Source(size_t index) {
    return index < audioFX.size() ? &audioFX[index] : nullptr;
}

void SoundManager::OneShot(size_t source, const engine::ClipPtr& clip, float volumeScale) {
    // Play has tested this already; the test is here for PlayClick with a clip, which does not
    // pass through Play.
    if (mute) return;
    if (engine::AudioSource* s = Source(source)) s->PlayOneShot(clip, volumeScale);
}

void SoundManager::Play(SoundId id) {
    if (mute) return;
    const SoundEntry& sound = SoundOf(id);
    switch (sound.style) {
        case SoundStyle::OneShot:
            OneShot(sound.source, Clip(id).clip, sound.volume);
            return;
        case SoundStyle::Pick: {
            // Draws 0 or 1. The size test below covers a template that lists fewer clips: with one
            // entry, a draw of 1 plays nothing.
            const size_t pick = static_cast<size_t>(GetWorld().Rng().RangeInt(0, 2));
            if (pick < Win.size()) OneShot(sound.source, Win[pick].clip, sound.volume);
            return;
        }
        case SoundStyle::Loop:
            if (engine::AudioSource* s = Source(sound.source)) {
                // The row's volume is not used for a loop; the sound table asserts that it is 1.
                // Clip and loop flag are set before Play so that the source starts with both.
                s->SetClip(Clip(id).clip);
                s->SetLoop(true);
                s->Play();
            }
            return;
        case SoundStyle::Delayed:
            StartCoroutine(Delayed(id));
            return;
    }
}

// The id is taken by value because the coroutine outlives the Play call that starts it.
engine::Coroutine SoundManager::Delayed(SoundId id) {
    co_await engine::WaitForSeconds(kSwordDelay);
    // Not muted-tested again: switching sound off meanwhile silences it through the source.
    const SoundEntry& sound = SoundOf(id);
    // OneShot would test `mute`, so the source is called directly. It is looked up after the wait,
    // so no pointer into `audioFX` is held across it.
    if (engine::AudioSource* s = Source(sound.source)) s->PlayOneShot(Clip(id).clip, sound.volume);
}

void SoundManager::Stop(SoundId id) {
    const SoundEntry& sound = SoundOf(id);
    if (sound.style != SoundStyle::Loop) {
        engine::log::Error("SoundManager: '{}' is a one-shot; only a looping sound can be stopped",
                           sound.name);
        return;
    }
    if (engine::AudioSource* s = Source(sound.source)) s->Stop();
}

// --- the named operations ---

void SoundManager::PlayClick() {
    Play(SoundId::Click);
}
// The clip comes from the caller and has no table row, so it plays at a volume scale of 1.
void SoundManager::PlayClick(const engine::ClipPtr& clip) {
    OneShot(kMainSource, clip);
}
void SoundManager::PlayWin() {
    Play(SoundId::Win);
}
void SoundManager::PlayCoinWin() {
    Play(SoundId::CoinWin);
}
void SoundManager::PlayLose() {
    Play(SoundId::Lose);
}
void SoundManager::PlayHeroDie() {
    Play(SoundId::HeroDie);
}
void SoundManager::PlayFireTrap() {
    Play(SoundId::FireTrap);
}
void SoundManager::PlayLavaWater() {
    Play(SoundId::LavaWater);
}
void SoundManager::PlayDragLatch() {
    Play(SoundId::DragLatch);
}
void SoundManager::PlayGhim() {
    Play(SoundId::CollGhim);
}
void SoundManager::PlayEnemyDie() {
    Play(SoundId::EnemyDie);
}
void SoundManager::PlayEnemySword() {
    Play(SoundId::EnemyAttackSword);
}
void SoundManager::PlayRockDrop() {
    Play(SoundId::RockDrop);
}
void SoundManager::PlayRock() {
    Play(SoundId::Rock);
}
void SoundManager::PlayBox() {
    Play(SoundId::Box);
}
void SoundManager::PlayPrincessDie() {
    Play(SoundId::PrincessDie);
}
void SoundManager::PlayCharDrop() {
    Play(SoundId::CharDrop);
}
void SoundManager::PlayHeroWin() {
    Play(SoundId::HeroWin);
}
void SoundManager::PlayPrincessWin() {
    Play(SoundId::PrincessWin);
}
void SoundManager::PlayOpenChest() {
    Play(SoundId::OpenChest);
}
void SoundManager::PlayLavaDrop() {
    Play(SoundId::LavaDrop);
}
void SoundManager::PlayWaterDrop() {
    Play(SoundId::WaterDrop);
}
void SoundManager::PlayRope() {
    Play(SoundId::Rope);
}
void SoundManager::PlayHeroRope() {
    Play(SoundId::HeroRope);
}
void SoundManager::PlayLava() {
    Play(SoundId::Lava);
}
void SoundManager::PlayFight() {
    Play(SoundId::Fight);
}
void SoundManager::PlayBuffAtk() {
    Play(SoundId::BuffAtk);
}
void SoundManager::PlayBuffDef() {
    Play(SoundId::BuffDef);
}
void SoundManager::PlayBuffHp() {
    Play(SoundId::BuffHp);
}
void SoundManager::PlayWinAdv() {
    Play(SoundId::WinAdv);
}
void SoundManager::PlayLoseAdv() {
    Play(SoundId::LoseAdv);
}
void SoundManager::PlayHeroAdvAtk1() {
    Play(SoundId::HeroAtk1);
}
void SoundManager::PlayHeroAdvAtk2() {
    Play(SoundId::HeroAtk2);
}
void SoundManager::PlayHeroAdvAtkCrit() {
    Play(SoundId::HeroAtkCrit);
}
void SoundManager::PlayHeroAdvDie() {
    Play(SoundId::HeroAdvDie);
}
void SoundManager::PlayHeroAdvHurt() {
    Play(SoundId::HeroAdvHurt);
}
void SoundManager::PlayEnemy0_1Hit() {
    Play(SoundId::Enemy0_1Hit);
}
void SoundManager::PlayEnemy0_1_2_3Hurt() {
    Play(SoundId::Enemy0_1_2_3Hurt);
}
void SoundManager::PlayEnemy2_3Hit() {
    Play(SoundId::Enemy2_3Hit);
}
void SoundManager::PlayEnemy0_1_2_3Die() {
    Play(SoundId::Enemy0_1_2_3Die);
}
void SoundManager::PlayEnemy4Shoot() {
    Play(SoundId::Enemy4Shoot);
}
void SoundManager::PlayEnemy4Die() {
    Play(SoundId::Enemy4Die);
}
void SoundManager::PlayEnemy5Shoot() {
    Play(SoundId::Enemy5Shoot);
}
void SoundManager::PlayEnemy6Hurt() {
    Play(SoundId::Enemy6Hurt);
}
void SoundManager::PlayEnemy6Hit() {
    Play(SoundId::Enemy6Hit);
}
void SoundManager::PlayEnemy6Die() {
    Play(SoundId::Enemy6Die);
}
void SoundManager::PlayEnemy8Atk() {
    Play(SoundId::Enemy8Atk);
}
void SoundManager::PlayLevelPowerUp() {
    Play(SoundId::Levelup);
}
void SoundManager::PlayChestAfk() {
    Play(SoundId::ChestAfk);
}
void SoundManager::PlaySkill1() {
    Play(SoundId::Skill1);
}
void SoundManager::PlaySkill2() {
    Play(SoundId::Skill2);
}
void SoundManager::PlayUnlockSkill() {
    Play(SoundId::UnlockSkill);
}
void SoundManager::PlayEvolHero() {
    Play(SoundId::EvolHero);
}
void SoundManager::StopLava() {
    Stop(SoundId::Lava);
}

// --- controls ---

void SoundManager::OnSound() {
    if (auto* store = GetWorld().GetServices().Get<engine::SettingsStore>()) {
        // Written before CheckAvaiable, which reads the value back; the other order would leave
        // `mute` at the old setting.
        store->SetInt(KeySave::Sound, 0);
        store->Save();
    }
    CheckAvaiable();
    UnMuteAllSound();
}

void SoundManager::OffSound() {
    if (auto* store = GetWorld().GetServices().Get<engine::SettingsStore>()) {
        store->SetInt(KeySave::Sound, 1);
        store->Save();
    }
    CheckAvaiable();
    // Without a settings store CheckAvaiable leaves `mute` false, so this call is then what
    // silences the sources.
    MuteAllSound();
}

void SoundManager::CheckAvaiable() {
    const auto* store = GetWorld().GetServices().Get<engine::SettingsStore>();
    if (!store) {
        engine::log::Error("SoundManager: the World has no settings store; \"Sound\" reads as on");
        mute = false;
        return;
    }
    // A setting that was never written reads as 0, so sound starts switched on; a value other than
    // 0 counts as off.
    mute = store->GetInt(KeySave::Sound, 0) != 0;
}

void SoundManager::MuteAllSound() {
    for (engine::AudioSource& s : audioFX) s.SetMute(true);
}

void SoundManager::UnMuteAllSound() {
    for (engine::AudioSource& s : audioFX) s.SetMute(false);
}

void SoundManager::MuteAdvSound() {
    // `mute` is left alone, so adventure sounds can still start on this source and go unheard.
    if (engine::AudioSource* s = Source(kAdvSource)) s->SetMute(true);
}

void SoundManager::UnMuteAdvSound() {
    if (engine::AudioSource* s = Source(kAdvSource)) s->SetMute(false);
}

void SoundManager::StopAllSound() {
    // A sword clip still waiting in Delayed is not on a source yet, so this does not cancel it and
    // it plays when its delay ends.
    for (engine::AudioSource& s : audioFX) s.Stop();
}

}  // namespace game
