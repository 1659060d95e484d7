#pragma once
// The game's one background-music player: three looping sources, one per place (0 home,
// 1 puzzle level, 2 adventure page), cross-faded when the player changes place. Gameplay
// reaches it as the World's MusicPlayer (game/core/music_player.h); the settings screens use
// `MusicManager::instance`. Either way callers test that it exists first.
//
// Changing place (PlayMainMusic, PlayPuzzleMusic, PlayAdvMusic) does nothing while `mute` is
// set (the "Music" setting, 0 = on). Otherwise the two other sources fade out over 0.5 s and
// stop; the place's own source is stopped if playing, fades in over 1.5 s (to 1, or 0.85 for
// the adventure) and starts its new track, looping, after 0.3 s (0.2 s for the adventure) of
// real time.
//
// Fades advance once a frame in scaled game time: they stand still while the game is paused
// and run faster at x2 speed. They run on the player itself, so they go on across scene
// changes. A source runs one fade at a time: a new fade on a source ends the one it had.
//
// Switching music off pauses every source where it is; switching it on resumes them, so only
// a source that was playing when it was paused sounds again.
//
// Lifecycle as SoundManager: the first player to wake becomes `instance` and survives scene
// changes, a later copy destroys itself; it needs the World's GameAudio service. Tracks are
// looked up in the clip bank when first picked, not at wake.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_bank.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "game/audio/named_clip.h"
#include "game/core/music_player.h"
#include "game/core/singleton_mono.h"

namespace game {

class MusicManager : public SingletonMonoDontDestroy<MusicManager>, public MusicPlayer {
    // First, so the sources below go before the mixer they were made from.
    std::shared_ptr<engine::AudioOutput> output_;
    std::shared_ptr<engine::ClipBank> bank_;

  public:
    static constexpr WorldInstance<MusicManager> instance{};

    static constexpr size_t kHome = 0;
    static constexpr size_t kPuzzle = 1;
    static constexpr size_t kAdventure = 2;

    // The three sources by place; made at wake with `bgVolumes` (fades then own the volume).
    std::vector<engine::AudioSource> audioBG;
    std::vector<float> bgVolumes{1.0f, 1.0f, 1.0f};
    // Home tracks: entries 0 to 2, one at random.
    std::vector<NamedClip> clipsBG{"MusicHome0", "MusicHome1", "MusicHome2"};
    // Puzzle tracks: 0 and 1 at random for ordinary levels, 2 for every fifth level.
    std::vector<NamedClip> clipsPuzzle{"MusicPuzzle0", "MusicPuzzle1", "MusicPuzzle2"};
    // Adventure track: entry 0.
    std::vector<NamedClip> clipsAdv{"MusicAdventure0"};
    // True while the player has switched music off; a copy of the "Music" setting.
    bool mute = false;

    // The instance becomes the World's MusicPlayer until it is destroyed.
    void Awake() override;
    void OnDestroy() override;

    void PlayMainMusic();
    // `type` is the level number modulo 5; 0 plays the every-fifth-level track.
    void PlayPuzzleMusic(int type) override;
    void PlayAdvMusic();
    // Ducks the puzzle music to a tenth of full volume (a fade-in from 0 to 0.1 over 1 s, so
    // it is there after 0.1 s); keeps it playing. No `mute` test.
    void OnEndLevel();

    // Writes 0 to "Music", saves, re-reads `mute`, un-pauses and unmutes all three sources.
    void OnMusic();
    // Writes 1 to "Music", saves, re-reads `mute`, pauses all three sources.
    void OffMusic();
    void CheckAvaiable();  // mute = ("Music" != 0)

    void StopBGMusic();
    void PauseBGMusic();
    void UnPauseBGMusic();
    void StopBGMainMusic();
    void PauseBGMainMusic();
    void UnPauseBGMainMusic();
    void StopBGAdvMusic();
    void PauseBGAdvMusic();
    void UnPauseBGAdvMusic();
    void MuteAllMusic();
    void UnMuteAllMusic();

    // Fade of source `source` (an index into audioBG), times in seconds, volumes 0 to 1.
    // In: from minVolume until fadeTime * maxVolume seconds have been counted, the volume
    // written each frame as counted / fadeTime. Out: counts down from fadeTime * maxVolume to
    // minVolume and stops the source once its volume is below 0.01. The first volume is
    // written one frame after the call; the last step may pass the target by a frame's share.
    void FadeSoundOn(size_t source, float fadeTime, float minVolume, float maxVolume);
    void FadeSoundOff(size_t source, float fadeTime, float minVolume, float maxVolume);

    // An interstitial advert started (true) or closed (false): the music holds while it shows
    // and goes on afterwards unless the player switched it off meanwhile or before.
    void OnAdvertShowing(bool showing);

    // Runs the argument-free operation named `operation` ("OnEndLevel", "PlayMainMusic", ...).
    // False, logged, for an unknown name.
    bool Call(std::string_view operation);
    void Play(std::string_view operation) override { Call(operation); }

  private:
    void SwitchPlace(size_t place, const engine::ClipPtr& track, float maxVolume, double delay);
    engine::Coroutine FadeIn(size_t source, float fadeTime, float minVolume, float maxVolume);
    engine::Coroutine FadeOut(size_t source, float fadeTime, float minVolume, float maxVolume);
    void StartFade(size_t source, engine::Coroutine fade);
    engine::AudioSource* Source(size_t index);
    // Entry `index` of `clips`, looked up in the bank the first time it is picked (so the bank
    // renders the tracks that are wanted first); null when missing or empty.
    engine::ClipPtr Entry(std::vector<NamedClip>& clips, size_t index);

    std::array<engine::CoroutineId, 3> fades_{};
};

}  // namespace game
