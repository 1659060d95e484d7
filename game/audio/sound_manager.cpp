#include "game/audio/sound_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "game/audio/game_audio.h"
#include "game/core/key_save.h"

namespace game {

namespace {
constexpr size_t kMainSource = 0;
constexpr size_t kLavaSource = 1;
constexpr size_t kAdvSource = 2;
constexpr size_t kMinSources = 3;
}  // namespace

void SoundManager::Awake() {
    if (!ClaimInstance(instance)) return;
    SetUpSources();
    CheckAvaiable();
}

void SoundManager::SetUpSources() {
    GameAudio* audio = GameAudio::Of(GetWorld());
    if (!audio) {
        engine::log::Error("SoundManager on '{}': the World has no GameAudio; sounds are silent",
                           Name());
        return;
    }
    output_ = audio->Output();
    const size_t count = std::max(kMinSources, fxVolumes.size());
    audioFX.clear();
    audioFX.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        audioFX.emplace_back(output_->mixer());
        audioFX.back().SetVolume(i < fxVolumes.size() ? fxVolumes[i] : 1.0f);
    }
    engine::ClipBank& bank = audio->Clips();
    for (NamedClip* c : {&click,
                         &CoinWin,
                         &Lose,
                         &HeroDie,
                         &FireTrap,
                         &LavaWater,
                         &Lava,
                         &LavaDrop,
                         &WaterDrop,
                         &DragLatch,
                         &EnemyDie,
                         &EnemyAttackSword,
                         &StartGame,
                         &RockDrop,
                         &Rock,
                         &CollGhim,
                         &Box,
                         &princessDie,
                         &CharDrop,
                         &HeroWin,
                         &PrincessWin,
                         &OpenChest,
                         &Rope,
                         &HeroRope,
                         &Fight,
                         &BuffAtk,
                         &BuffDef,
                         &BuffHp,
                         &WinAdv,
                         &LoseAdv,
                         &HeroAtk1,
                         &HeroAtk2,
                         &HeroAtkCrit,
                         &HeroAdvDie,
                         &HeroAdvHurt,
                         &Enemy0_1Hit,
                         &Enemy0__1_2_3Hurt,
                         &Enemy2_3Hit,
                         &Enemy0_1_2_3Die,
                         &Enemy4Shoot,
                         &Enemy4Die,
                         &Enemy5Shoot,
                         &Enemy6Hurt,
                         &Enemy6Hit,
                         &Enemy6Die,
                         &Levelup,
                         &ChestAfk,
                         &Skill1,
                         &Skill2,
                         &Enemy8atk,
                         &UnlockSkill,
                         &EvolHero})
        c->Resolve(bank);
    ResolveAll(Win, bank);
}

engine::AudioSource* SoundManager::Source(size_t index) {
    return index < audioFX.size() ? &audioFX[index] : nullptr;
}

void SoundManager::OneShot(size_t source, const engine::ClipPtr& clip, float volumeScale) {
    if (mute) return;
    if (engine::AudioSource* s = Source(source)) s->PlayOneShot(clip, volumeScale);
}

// --- source 0 ---

void SoundManager::PlayClick() {
    OneShot(kMainSource, click.clip);
}
void SoundManager::PlayClick(const engine::ClipPtr& clip) {
    OneShot(kMainSource, clip);
}

void SoundManager::PlayWin() {
    if (mute) return;
    const size_t pick = static_cast<size_t>(GetWorld().Rng().RangeInt(0, 2));
    if (pick < Win.size()) OneShot(kMainSource, Win[pick].clip);
}

void SoundManager::PlayCoinWin() {
    OneShot(kMainSource, CoinWin.clip);
}
void SoundManager::PlayLose() {
    OneShot(kMainSource, Lose.clip);
}
void SoundManager::PlayHeroDie() {
    OneShot(kMainSource, HeroDie.clip);
}
void SoundManager::PlayFireTrap() {
    OneShot(kMainSource, FireTrap.clip);
}
void SoundManager::PlayLavaWater() {
    OneShot(kMainSource, LavaWater.clip, 0.4f);
}
void SoundManager::PlayDragLatch() {
    OneShot(kMainSource, DragLatch.clip);
}
void SoundManager::PlayGhim() {
    OneShot(kMainSource, CollGhim.clip);
}
void SoundManager::PlayEnemyDie() {
    OneShot(kMainSource, EnemyDie.clip);
}

void SoundManager::PlayEnemySword() {
    if (mute) return;
    StartCoroutine(DelayedSword());
}

engine::Coroutine SoundManager::DelayedSword() {
    co_await engine::WaitForSeconds(kSwordDelay);
    // Not muted-tested again: switching sound off meanwhile silences it through the source.
    if (engine::AudioSource* s = Source(kMainSource)) s->PlayOneShot(EnemyAttackSword.clip);
}

void SoundManager::PlayRockDrop() {
    OneShot(kMainSource, RockDrop.clip, 0.5f);
}
void SoundManager::PlayRock() {
    OneShot(kMainSource, Rock.clip, 0.4f);
}
void SoundManager::PlayBox() {
    OneShot(kMainSource, Box.clip);
}
void SoundManager::PlayPrincessDie() {
    OneShot(kMainSource, princessDie.clip);
}
void SoundManager::PlayCharDrop() {
    OneShot(kMainSource, CharDrop.clip);
}
void SoundManager::PlayHeroWin() {
    OneShot(kMainSource, HeroWin.clip);
}
void SoundManager::PlayPrincessWin() {
    OneShot(kMainSource, PrincessWin.clip);
}
void SoundManager::PlayOpenChest() {
    OneShot(kMainSource, OpenChest.clip);
}
void SoundManager::PlayLavaDrop() {
    OneShot(kMainSource, LavaDrop.clip, 0.4f);
}
void SoundManager::PlayWaterDrop() {
    OneShot(kMainSource, WaterDrop.clip, 0.4f);
}
void SoundManager::PlayRope() {
    OneShot(kMainSource, Rope.clip);
}
void SoundManager::PlayHeroRope() {
    OneShot(kMainSource, HeroRope.clip);
}

// --- source 1 ---

void SoundManager::PlayLava() {
    if (mute) return;
    engine::AudioSource* s = Source(kLavaSource);
    if (!s) return;
    s->SetClip(Lava.clip);
    s->SetLoop(true);
    s->Play();
}

void SoundManager::StopLava() {
    if (engine::AudioSource* s = Source(kLavaSource)) s->Stop();
}

// --- source 2 ---

void SoundManager::PlayFight() {
    OneShot(kAdvSource, Fight.clip);
}
void SoundManager::PlayBuffAtk() {
    OneShot(kAdvSource, BuffAtk.clip);
}
void SoundManager::PlayBuffDef() {
    OneShot(kAdvSource, BuffDef.clip);
}
void SoundManager::PlayBuffHp() {
    OneShot(kAdvSource, BuffHp.clip);
}
void SoundManager::PlayWinAdv() {
    OneShot(kAdvSource, WinAdv.clip);
}
void SoundManager::PlayLoseAdv() {
    OneShot(kAdvSource, LoseAdv.clip);
}
void SoundManager::PlayHeroAdvAtk1() {
    OneShot(kAdvSource, HeroAtk1.clip);
}
void SoundManager::PlayHeroAdvAtk2() {
    OneShot(kAdvSource, HeroAtk2.clip);
}
void SoundManager::PlayHeroAdvAtkCrit() {
    OneShot(kAdvSource, HeroAtkCrit.clip);
}
void SoundManager::PlayHeroAdvDie() {
    OneShot(kAdvSource, HeroAdvDie.clip);
}
void SoundManager::PlayHeroAdvHurt() {
    OneShot(kAdvSource, HeroAdvHurt.clip);
}
void SoundManager::PlayEnemy0_1Hit() {
    OneShot(kAdvSource, Enemy0_1Hit.clip);
}
void SoundManager::PlayEnemy0_1_2_3Hurt() {
    OneShot(kAdvSource, Enemy0__1_2_3Hurt.clip, 0.2f);
}
void SoundManager::PlayEnemy2_3Hit() {
    OneShot(kAdvSource, Enemy2_3Hit.clip);
}
void SoundManager::PlayEnemy0_1_2_3Die() {
    OneShot(kAdvSource, Enemy0_1_2_3Die.clip);
}
void SoundManager::PlayEnemy4Shoot() {
    OneShot(kAdvSource, Enemy4Shoot.clip);
}
void SoundManager::PlayEnemy4Die() {
    OneShot(kAdvSource, Enemy4Die.clip);
}
void SoundManager::PlayEnemy5Shoot() {
    OneShot(kAdvSource, Enemy5Shoot.clip);
}
void SoundManager::PlayEnemy6Hurt() {
    OneShot(kAdvSource, Enemy6Hurt.clip);
}
void SoundManager::PlayEnemy6Hit() {
    OneShot(kAdvSource, Enemy6Hit.clip);
}
void SoundManager::PlayEnemy6Die() {
    OneShot(kAdvSource, Enemy6Die.clip);
}
void SoundManager::PlayEnemy8Atk() {
    OneShot(kAdvSource, Enemy8atk.clip);
}
void SoundManager::PlayLevelPowerUp() {
    OneShot(kAdvSource, Levelup.clip);
}
void SoundManager::PlayChestAfk() {
    OneShot(kAdvSource, ChestAfk.clip);
}
void SoundManager::PlaySkill1() {
    OneShot(kAdvSource, Skill1.clip);
}
void SoundManager::PlaySkill2() {
    OneShot(kAdvSource, Skill2.clip);
}
void SoundManager::PlayUnlockSkill() {
    OneShot(kAdvSource, UnlockSkill.clip);
}
void SoundManager::PlayEvolHero() {
    OneShot(kAdvSource, EvolHero.clip);
}

// --- controls ---

void SoundManager::OnSound() {
    if (auto* store = GetWorld().GetServices().Get<engine::SettingsStore>()) {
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
    MuteAllSound();
}

void SoundManager::CheckAvaiable() {
    const auto* store = GetWorld().GetServices().Get<engine::SettingsStore>();
    if (!store) {
        engine::log::Error("SoundManager: the World has no settings store; \"Sound\" reads as on");
        mute = false;
        return;
    }
    mute = store->GetInt(KeySave::Sound, 0) != 0;
}

void SoundManager::MuteAllSound() {
    for (engine::AudioSource& s : audioFX) s.SetMute(true);
}

void SoundManager::UnMuteAllSound() {
    for (engine::AudioSource& s : audioFX) s.SetMute(false);
}

void SoundManager::MuteAdvSound() {
    if (engine::AudioSource* s = Source(kAdvSource)) s->SetMute(true);
}

void SoundManager::UnMuteAdvSound() {
    if (engine::AudioSource* s = Source(kAdvSource)) s->SetMute(false);
}

void SoundManager::StopAllSound() {
    for (engine::AudioSource& s : audioFX) s.Stop();
}

bool SoundManager::Call(std::string_view operation) {
    using Op = void (SoundManager::*)();
    static constexpr std::pair<std::string_view, Op> kOperations[] = {
        {"PlayClick", static_cast<Op>(&SoundManager::PlayClick)},
        {"PlayWin", &SoundManager::PlayWin},
        {"PlayCoinWin", &SoundManager::PlayCoinWin},
        {"PlayLose", &SoundManager::PlayLose},
        {"PlayHeroDie", &SoundManager::PlayHeroDie},
        {"PlayFireTrap", &SoundManager::PlayFireTrap},
        {"PlayLavaWater", &SoundManager::PlayLavaWater},
        {"PlayDragLatch", &SoundManager::PlayDragLatch},
        {"PlayGhim", &SoundManager::PlayGhim},
        {"PlayEnemyDie", &SoundManager::PlayEnemyDie},
        {"PlayEnemySword", &SoundManager::PlayEnemySword},
        {"PlayRockDrop", &SoundManager::PlayRockDrop},
        {"PlayRock", &SoundManager::PlayRock},
        {"PlayBox", &SoundManager::PlayBox},
        {"PlayPrincessDie", &SoundManager::PlayPrincessDie},
        {"PlayCharDrop", &SoundManager::PlayCharDrop},
        {"PlayHeroWin", &SoundManager::PlayHeroWin},
        {"PlayPrincessWin", &SoundManager::PlayPrincessWin},
        {"PlayOpenChest", &SoundManager::PlayOpenChest},
        {"PlayLavaDrop", &SoundManager::PlayLavaDrop},
        {"PlayWaterDrop", &SoundManager::PlayWaterDrop},
        {"PlayRope", &SoundManager::PlayRope},
        {"PlayHeroRope", &SoundManager::PlayHeroRope},
        {"PlayLava", &SoundManager::PlayLava},
        {"StopLava", &SoundManager::StopLava},
        {"PlayFight", &SoundManager::PlayFight},
        {"PlayBuffAtk", &SoundManager::PlayBuffAtk},
        {"PlayBuffDef", &SoundManager::PlayBuffDef},
        {"PlayBuffHp", &SoundManager::PlayBuffHp},
        {"PlayWinAdv", &SoundManager::PlayWinAdv},
        {"PlayLoseAdv", &SoundManager::PlayLoseAdv},
        {"PlayHeroAdvAtk1", &SoundManager::PlayHeroAdvAtk1},
        {"PlayHeroAdvAtk2", &SoundManager::PlayHeroAdvAtk2},
        {"PlayHeroAdvAtkCrit", &SoundManager::PlayHeroAdvAtkCrit},
        {"PlayHeroAdvDie", &SoundManager::PlayHeroAdvDie},
        {"PlayHeroAdvHurt", &SoundManager::PlayHeroAdvHurt},
        {"PlayEnemy0_1Hit", &SoundManager::PlayEnemy0_1Hit},
        {"PlayEnemy0_1_2_3Hurt", &SoundManager::PlayEnemy0_1_2_3Hurt},
        {"PlayEnemy2_3Hit", &SoundManager::PlayEnemy2_3Hit},
        {"PlayEnemy0_1_2_3Die", &SoundManager::PlayEnemy0_1_2_3Die},
        {"PlayEnemy4Shoot", &SoundManager::PlayEnemy4Shoot},
        {"PlayEnemy4Die", &SoundManager::PlayEnemy4Die},
        {"PlayEnemy5Shoot", &SoundManager::PlayEnemy5Shoot},
        {"PlayEnemy6Hurt", &SoundManager::PlayEnemy6Hurt},
        {"PlayEnemy6Hit", &SoundManager::PlayEnemy6Hit},
        {"PlayEnemy6Die", &SoundManager::PlayEnemy6Die},
        {"PlayEnemy8Atk", &SoundManager::PlayEnemy8Atk},
        {"PlayLevelPowerUp", &SoundManager::PlayLevelPowerUp},
        {"PlayChestAfk", &SoundManager::PlayChestAfk},
        {"PlaySkill1", &SoundManager::PlaySkill1},
        {"PlaySkill2", &SoundManager::PlaySkill2},
        {"PlayUnlockSkill", &SoundManager::PlayUnlockSkill},
        {"PlayEvolHero", &SoundManager::PlayEvolHero},
        {"OnSound", &SoundManager::OnSound},
        {"OffSound", &SoundManager::OffSound},
        {"CheckAvaiable", &SoundManager::CheckAvaiable},
        {"MuteAllSound", &SoundManager::MuteAllSound},
        {"UnMuteAllSound", &SoundManager::UnMuteAllSound},
        {"MuteAdvSound", &SoundManager::MuteAdvSound},
        {"UnMuteAdvSound", &SoundManager::UnMuteAdvSound},
        {"StopAllSound", &SoundManager::StopAllSound},
    };
    for (const auto& [name, op] : kOperations) {
        if (name == operation) {
            (this->*op)();
            return true;
        }
    }
    engine::log::Error("SoundManager: no sound operation named '{}'", operation);
    return false;
}

}  // namespace game
