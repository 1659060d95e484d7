#pragma once
// Our own small synthesiser: oscillators, an ADSR envelope, pitch sweeps and one-pole filters,
// rendered note by note into a mono float buffer at kSampleRate. Effect and music
// recipes are built from it (effect_kit.h, sequence.h).
//
// Everything here is deterministic: noise comes from a seeded generator, so a clip sounds the
// same on every launch and tests can rely on it.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

// The synthesiser's version: raise it whenever a change here, in the effect kit or in
// sequences alters what a recipe renders, so clips an older build cached on disk are made
// again rather than played as they were.
inline constexpr uint32_t kSynthVersion = 1;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.004f;  // seconds from silence to full level
    float decay = 0.06f;    // seconds from full level down to `sustain`
    float sustain = 0.7f;   // level held while the gate is open
    float release = 0.08f;  // seconds from the gate closing to silence

    // Level in [0, 1] at `t` seconds after the note starts, for a gate of `gate` seconds.
    // Releases from whatever level the gate closed at, so short gates never click.
    float Level(float t, float gate) const;
};

// One synthesised note: the definition of a sound event.
struct ToneDef {
    Wave wave = Wave::Sine;
    float duty = 0.5f;          // square: share of each period spent high, in (0, 1)
    float frequency = 440.0f;   // Hz at the start; for noise the sample-and-hold rate (0: white)
    float endFrequency = 0.0f;  // Hz reached at the end of the sweep; 0 keeps `frequency`
    float sweepTime = 0.0f;     // seconds the sweep takes; 0 sweeps over the whole gate
    float vibratoHz = 0.0f;     // pitch wobble rate
    float vibratoSemitones = 0.0f;
    float gate = 0.1f;  // seconds the note is held before its release
    Envelope envelope;
    float gain = 0.5f;
    float lowPassHz = 0.0f;   // one-pole low-pass cutoff; 0: off
    float highPassHz = 0.0f;  // one-pole high-pass cutoff; 0: off
    uint32_t seed = 1;        // noise sequence
};

// Frames the tone occupies: gate plus release.
int64_t ToneFrames(const ToneDef& tone);

// Adds `tone` into `buffer` from `startFrame` on. Frames past the end are dropped, or, when
// `wrap` is set, added at the start again, so a looping buffer has no seam.
void AddTone(const ToneDef& tone, std::vector<float>& buffer, int64_t startFrame,
             bool wrap = false);

// A buffer just long enough for `tone` alone.
std::vector<float> RenderTone(const ToneDef& tone);

class OnePoleLowPass {
  public:
    explicit OnePoleLowPass(float cutoffHz);
    float Process(float x) {
        state_ += coefficient_ * (x - state_);
        return state_;
    }

  private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

class OnePoleHighPass {
  public:
    explicit OnePoleHighPass(float cutoffHz) : lowPass_(cutoffHz) {}
    float Process(float x) { return x - lowPass_.Process(x); }

  private:
    OnePoleLowPass lowPass_;
};

void LowPass(std::vector<float>& buffer, float cutoffHz);
void HighPass(std::vector<float>& buffer, float cutoffHz);

// Mixes `source` into `target` at `startFrame` with `gain` (extends `target` when needed).
void MixInto(std::vector<float>& target, const std::vector<float>& source, int64_t startFrame,
             float gain = 1.0f);

// Turns a buffer of loopFrames + fadeFrames into a seamless loop of loopFrames: its tail is
// cross-faded into its head, so the last sample flows into the first one.
void CloseLoop(std::vector<float>& buffer, int64_t loopFrames, int64_t fadeFrames);

float Peak(const std::vector<float>& buffer);
// Scales the buffer so its peak is `peak` (a silent buffer stays silent).
void Normalize(std::vector<float>& buffer, float peak);

float MidiToHz(float note);
inline int64_t SecondsToFrames(double seconds) {
    return static_cast<int64_t>(seconds * kSampleRate + 0.5);
}

// A small seeded generator (xorshift32) for noise and for varied recipes.
class Random {
  public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1].
    float Bipolar() { return static_cast<float>(Next()) * (2.0f / 4294967295.0f) - 1.0f; }
    // Uniform in [lo, hi].
    float Range(float lo, float hi) { return lo + (hi - lo) * 0.5f * (Bipolar() + 1.0f); }
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(n)) : 0; }

  private:
    uint32_t state_;
};

}  // namespace engine::synth
