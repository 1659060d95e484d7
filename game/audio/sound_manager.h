#pragma once
// The game's one sound-effect player. Every other part plays a sound by calling one named
// operation on the World's SoundPlayer (game/core/sound_player.h), which this is while it
// lives, or on `SoundManager::instance` (the settings screens); either way callers test that
// it exists first: no player means silence. Play takes the sound's identifier. The sound table
// (sound_table.h) gives each sound its clip, its source and its volume; unless noted an
// operation does nothing while `mute` is set, and otherwise plays its clip once over whatever
// the source already plays.
//
// Sources, by index (tunable count, at least three):
//   0  interface clicks and puzzle sounds (plus a few shared ones)
//   1  the looping lava ambience of a puzzle level
//   2  adventure sounds; muted by the main canvas while the adventure page is hidden
//
// Two layers of silence: `mute` (the "Sound" setting, 0 = on) keeps new sounds from starting;
// the sources' own mute flags silence what already plays and what skips the `mute` test (the
// delayed sword). Switching sound off sets both, switching it on clears both on every source.
//
// Lifecycle: the first player to wake becomes `instance` and survives scene changes; a later
// copy destroys its own object at once and does nothing else. The player needs the World's
// GameAudio service for its sources and clips; without it every operation is silent (logged
// once at wake).

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "game/audio/named_clip.h"
#include "game/audio/sound_table.h"
#include "game/core/singleton_mono.h"
#include "game/core/sound_id.h"
#include "game/core/sound_player.h"

namespace game {

class SoundManager : public SingletonMonoDontDestroy<SoundManager>, public SoundPlayer {
    // First, so the sources below go before the mixer they were made from.
    std::shared_ptr<engine::AudioOutput> output_;

  public:
    static constexpr WorldInstance<SoundManager> instance{};

    // Sources by role (see above); made at wake from `fxVolumes`.
    std::vector<engine::AudioSource> audioFX;
    // Base volume of each source; the source count is max(3, size).
    std::vector<float> fxVolumes{1.0f, 1.0f, 1.0f};
    // True while the player has switched sound off; a copy of the "Sound" setting.
    bool mute = false;

    // Seconds of game time between PlayEnemySword and its clip.
    static constexpr double kSwordDelay = 0.45;

    // One clip per sound, by SoundId, named as the sound table says unless a template gives
    // another bank clip; "" leaves a clip empty. Templates write each under the sound's name
    // ("click", "CoinWin", ...). The win sound's clips are the list `Win` instead.
    std::array<NamedClip, kSoundCount> clips = DefaultClips();
    std::vector<NamedClip> Win{"Win0", "Win1"};  // the first two entries are used

    NamedClip& Clip(SoundId id) { return clips[static_cast<size_t>(id)]; }
    static std::array<NamedClip, kSoundCount> DefaultClips();

    // Plays `id` as the sound table says (its clip, source, volume and style); silent while
    // `mute` is set. Every Play operation below is this for its sound.
    void Play(SoundId id) override;
    // Stops the source a looping sound plays on (no `mute` test); a one-shot cannot be stopped
    // alone (logged).
    void Stop(SoundId id) override;

    // The instance becomes the World's SoundPlayer until it is destroyed.
    void Awake() override;
    void OnDestroy() override;

    // --- source 0: interface and puzzle ---
    void PlayClick();
    void PlayClick(const engine::ClipPtr& clip);  // the start button passes StartGame
    void PlayWin();                               // Win[0] or Win[1], even odds
    void PlayCoinWin();
    void PlayLose();
    void PlayHeroDie();
    void PlayFireTrap();
    void PlayLavaWater();  // volume 0.4
    void PlayDragLatch();
    void PlayGhim();
    void PlayEnemyDie();
    // EnemyAttackSword kSwordDelay game seconds later; `mute` is tested now, not then.
    void PlayEnemySword();
    void PlayRockDrop();  // volume 0.5
    void PlayRock();      // volume 0.4
    void PlayBox();
    void PlayPrincessDie();
    void PlayCharDrop();
    void PlayHeroWin();
    void PlayPrincessWin();
    void PlayOpenChest();
    void PlayLavaDrop();   // volume 0.4
    void PlayWaterDrop();  // volume 0.4
    void PlayRope();
    void PlayHeroRope();

    // --- source 1: the lava loop ---
    // Puts Lava on source 1, looping, replacing whatever it played.
    void PlayLava();
    // Stops source 1 (no `mute` test).
    void StopLava();

    // --- source 2: adventure ---
    void PlayFight();
    void PlayBuffAtk();
    void PlayBuffDef();
    void PlayBuffHp();
    void PlayWinAdv();
    void PlayLoseAdv();
    void PlayHeroAdvAtk1();
    void PlayHeroAdvAtk2();
    void PlayHeroAdvAtkCrit();
    void PlayHeroAdvDie();
    void PlayHeroAdvHurt();
    void PlayEnemy0_1Hit();
    void PlayEnemy0_1_2_3Hurt();  // volume 0.2
    void PlayEnemy2_3Hit();
    void PlayEnemy0_1_2_3Die();
    void PlayEnemy4Shoot();
    void PlayEnemy4Die();
    void PlayEnemy5Shoot();
    void PlayEnemy6Hurt();
    void PlayEnemy6Hit();
    void PlayEnemy6Die();
    void PlayEnemy8Atk();
    void PlayLevelPowerUp();
    void PlayChestAfk();
    void PlaySkill1();
    void PlaySkill2();
    void PlayUnlockSkill();
    void PlayEvolHero();

    // --- controls (no `mute` test) ---
    // Writes 0 / 1 to "Sound", saves the store, re-reads `mute`, then unmutes / mutes every
    // source.
    void OnSound();
    void OffSound();
    void CheckAvaiable();  // mute = ("Sound" != 0)
    void MuteAllSound();
    void UnMuteAllSound();
    void MuteAdvSound();  // source 2 only
    void UnMuteAdvSound();
    void StopAllSound();

  private:
    void OneShot(size_t source, const engine::ClipPtr& clip, float volumeScale = 1.0f);
    engine::Coroutine Delayed(SoundId id);
    engine::AudioSource* Source(size_t index);
    void SetUpSources();
};

}  // namespace game
