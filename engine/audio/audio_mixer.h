#pragma once
// The software mixer behind every audio output: it owns the play state of every AudioSource
// (main clip, delayed start, one-shots, volume, mute, pause) and mixes them into interleaved
// stereo float frames at kSampleRate.
//
// Thread-safety: one mutex guards everything. Sources are edited from the game's thread while
// an audio device may call Mix() from its own; both take the lock, briefly.
//
// Clocks: nothing here reads a clock. Play positions move only by Mix() (a device pulling
// frames) or Advance() (an output without a device); delayed starts count down by Advance()
// or AdvanceDelays(), which the frame loop drives with real seconds.

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;

class AudioMixer {
  public:
    // One-shots a single source can hold at once; the oldest gives way beyond this.
    static constexpr size_t kMaxOneShotsPerSource = 32;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Writes `frames` stereo frames (2 * frames floats, overwritten, clamped to [-1, 1]) and
    // moves every playing voice on by that much. Delays are not counted here.
    void Mix(float* stereoOut, int frames);

    // For outputs without a device: moves play positions on by `seconds` as Mix() would,
    // then counts delays down; a clip whose delay ends inside the step starts at the moment
    // the delay ended, so positions stay exact however the time is cut up.
    void Advance(double seconds);

    // For outputs with a device: counts delays down by `seconds`; a clip whose delay ends
    // starts from its first frame at the next Mix().
    void AdvanceDelays(double seconds);

    // Voices currently sounding or waiting (main clips, delayed starts, one-shots).
    size_t ActiveVoices() const;

  private:
    friend class AudioSource;

    struct Voice {
        ClipPtr clip;
        int64_t position = 0;  // frame of the clip to play next
        float gain = 1.0f;     // one-shot volume scale
    };
    struct Source {
        ClipPtr clip;
        bool loop = false;
        float volume = 1.0f;
        bool mute = false;
        bool paused = false;
        bool mainActive = false;
        int64_t delayFrames = 0;  // > 0: the main clip waits this long before it starts
        Voice main;
        std::vector<Voice> oneShots;
        // The oldest one-shot was dropped for a new one at least once (logged the first time:
        // a flood of drops, lava drips say, is normal and would bury the log).
        bool droppedOneShot = false;
    };

    uint32_t CreateSource();
    void DestroySource(uint32_t id);
    Source* Find(uint32_t id);
    static int64_t TakeFrames(double seconds, double& remainder);
    void MoveOn(Source& source, int64_t frames);
    void CountDelays(int64_t frames, bool carry);

    mutable std::mutex mutex_;
    std::unordered_map<uint32_t, Source> sources_;
    uint32_t nextId_ = 1;
    double advanceRemainder_ = 0.0;
    double delayRemainder_ = 0.0;
};

}  // namespace engine
