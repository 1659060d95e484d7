#pragma once
// A player of clips, the engine object behind the game's audio components. It plays one
// assigned clip (looped or not, at once or after a delay) plus any number of one-shots on
// top, all under the source's volume, mute and pause.
//
// Contract:
// - Play() restarts the assigned clip from its start (cancelling a pending delayed start and
//   lifting a pause); with no clip assigned it stops the clip and plays nothing.
// - PlayDelayed(s) does the same after `s` real seconds, counted by the output's Update().
// - PlayOneShot(clip, scale) plays `clip` once at volume * scale over whatever plays; nothing
//   is stopped. A null clip plays nothing.
// - Pause() holds everything the source plays, where it is, including a delayed start still
//   counting and one-shots started while paused; UnPause() lets it all go on.
// - Stop() ends the clip, a pending delayed start and every one-shot.
// - IsPlaying(): not paused, and the clip is playing or waiting for its delay, or a one-shot
//   is still sounding. A looping clip plays until stopped.
// - Volume (clamped to [0, 1]) and mute apply at once to everything the source plays; a muted
//   source keeps moving, so unmuting picks up where the sound would be.
// - Assigning a different clip stops the old one (its position means nothing for the new
//   clip); one-shots go on.
//
// A source must not outlive the mixer it was made from. Thread-safe, like the mixer.

#include <cstdint>

#include "engine/audio/audio_mixer.h"

namespace engine {

class AudioSource {
  public:
    explicit AudioSource(AudioMixer& mixer);
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(ClipPtr clip);
    ClipPtr clip() const;
    void SetLoop(bool loop);
    bool loop() const;
    void SetVolume(float volume);
    float volume() const;
    void SetMute(bool mute);
    bool mute() const;

    void Play();
    void PlayDelayed(double seconds);
    void PlayOneShot(ClipPtr clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();

    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the assigned clip (0 when it is not playing or still waiting).
    double Time() const;

  private:
    template <typename F>
    auto With(F&& f) const;

    AudioMixer* mixer_ = nullptr;
    uint32_t id_ = 0;
};

}  // namespace engine
