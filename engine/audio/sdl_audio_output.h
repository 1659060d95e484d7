#pragma once
// The sound device through a plain SDL audio callback: SDL pulls frames and our mixer fills
// them (under its lock) on SDL's audio thread. Stereo float at kSampleRate; SDL converts if
// the device wants another format.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/audio_output.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
  public:
    // Opens the device; nullptr with the reason in `whyNot` when SDL cannot.
    static std::unique_ptr<SdlAudioOutput> Open(const AudioOutputDef& def, std::string& whyNot);
    ~SdlAudioOutput() override;

    void Update(double realDeltaSeconds) override { mixer_.AdvanceDelays(realDeltaSeconds); }
    bool IsAudible() const override { return true; }
    std::string_view Name() const override { return "sdl"; }

    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  private:
    SdlAudioOutput() = default;
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
};

}  // namespace engine
