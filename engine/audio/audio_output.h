#pragma once
// Where the mix goes. Every output owns one AudioMixer; sources are made from it. The frame
// loop calls Update() once a frame with the real seconds that passed.
//
// OpenAudioOutput() is the one entry point the game needs: it opens the sound device and,
// when that fails (no sound card, CI, headless), logs one line and returns a NullAudioOutput,
// so the rest of the game runs unchanged either way.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_mixer.h"

namespace engine {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    AudioMixer& mixer() { return mixer_; }
    // Counts delayed starts down and, without a device, moves play positions on.
    virtual void Update(double realDeltaSeconds) = 0;
    // True when sound reaches a device.
    virtual bool IsAudible() const = 0;
    virtual std::string_view Name() const = 0;

  protected:
    AudioMixer mixer_;
};

// No device: the same API, silent, play positions moved by Update()'s time.
class NullAudioOutput final : public AudioOutput {
  public:
    void Update(double realDeltaSeconds) override { mixer_.Advance(realDeltaSeconds); }
    bool IsAudible() const override { return false; }
    std::string_view Name() const override { return "null"; }
};

struct AudioOutputDef {
    bool device = true;      // false: go straight to the null output (tests, tools)
    std::string driver;      // SDL audio driver name; empty lets SDL choose
    int bufferFrames = 512;  // device buffer, about 12 ms at 44.1 kHz
};

std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioOutputDef& def = {});

}  // namespace engine
