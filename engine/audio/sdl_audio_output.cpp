#include "engine/audio/sdl_audio_output.h"

#include "engine/log/log.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(const AudioOutputDef& def,
                                                     std::string& whyNot) {
    if (!def.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, def.driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = fmt::format("SDL audio could not start: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(def.bufferFrames > 0 ? def.bufferFrames : 512);
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = output.get();
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the device really runs at.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (output->device_ == 0) {
        whyNot = fmt::format("no sound device could be opened: {}", SDL_GetError());
        // The subsystem stays started until the process ends: quitting it here waits on the
        // sound server's client for about 100 ms, all of it on the launch path.
        return nullptr;
    }
    SDL_PauseAudioDevice(output->device_, 0);
    log::Info("audio: SDL device open on '{}', {} frames per buffer",
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", got.samples);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        // Closing waits for a running callback, so the mixer is never used after this.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    output->mixer_.Mix(reinterpret_cast<float*>(stream),
                       bytes / static_cast<int>(2 * sizeof(float)));
}

std::unique_ptr<AudioOutput> OpenAudioOutput(const AudioOutputDef& def) {
    if (def.device) {
        std::string whyNot;
        if (auto sdl = SdlAudioOutput::Open(def, whyNot)) return sdl;
        log::Warning("audio: {}; playing silently", whyNot);
    }
    return std::make_unique<NullAudioOutput>();
}

}  // namespace engine
