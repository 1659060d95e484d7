#pragma once
// Small clips with known samples, and a way to pull the mix, for the audio tests.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine::testing {

// `frames` frames all equal to `level`: the mix of such clips is plain arithmetic.
inline ClipPtr ConstantClip(float level, int frames, const char* name = "constant") {
    return AudioClip::FromFloat(name, std::vector<float>(static_cast<size_t>(frames), level));
}

// Frame i holds (i + 1) / 1000, so every frame can be told apart.
inline ClipPtr RampClip(int frames) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[i] = static_cast<float>(i + 1) / 1000.0f;
    return AudioClip::FromFloat("ramp", std::move(samples));
}

// Mixes `frames` frames and returns the left channel.
inline std::vector<float> PullLeft(AudioMixer& mixer, int frames) {
    std::vector<float> stereo(2 * static_cast<size_t>(frames));
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
}

}  // namespace engine::testing
