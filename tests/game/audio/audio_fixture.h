#pragma once
// A headless engine with the null audio output and one clip bank shared by every test of the
// process (rendering the bank is the slow part), plus ways to listen to the mix.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip_bank.h"
#include "engine/runtime/engine.h"
#include "game/audio/game_audio.h"
#include "game/audio/game_clips.h"

namespace game::testing {

inline std::shared_ptr<engine::ClipBank> SharedBank() {
    // Music renders on the test's thread when a track is first asked for, so a test pays
    // only for the tracks it plays.
    static std::shared_ptr<engine::ClipBank> bank =
        std::make_shared<engine::ClipBank>(GameClipBankDef(engine::MusicMode::Lazy));
    return bank;
}

inline engine::DateTime Noon() {
    return *engine::ParseDateTime("2026-12-23T12:00:00+00:00");
}

struct AudioWorld {
    explicit AudioWorld(engine::EngineDef def = {.storeInMemory = true, .virtualNow = Noon()})
        : engine(std::move(def)),
          audio(engine.GetWorld(), GameAudioDef{.device = false, .clips = SharedBank()}) {}

    engine::World& world() { return engine.GetWorld(); }

    // The next `frames` frames of the mix, left channel (play positions move on by as much).
    std::vector<float> Listen(int frames = 1024) {
        std::vector<float> stereo(2 * static_cast<size_t>(frames));
        audio.Mixer().Mix(stereo.data(), frames);
        std::vector<float> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) left[i] = stereo[2 * static_cast<size_t>(i)];
        return left;
    }

    engine::Engine engine;
    GameAudio audio;
};

inline float PeakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// The largest gap between `heard` and the start of `clip` played at `gain`.
inline float DistanceToClip(const std::vector<float>& heard, const engine::AudioClip& clip,
                            float gain) {
    float worst = 0.0f;
    for (size_t i = 0; i < heard.size(); ++i)
        worst = std::max(worst, std::abs(heard[i] - gain * clip.Sample(static_cast<int64_t>(i))));
    return worst;
}

// Which of `names` the mix starts with at `gain`, if any.
inline std::optional<std::string> HeardClip(const std::vector<float>& heard,
                                            const std::vector<std::string>& names, float gain) {
    for (const std::string& name : names) {
        engine::ClipPtr clip = SharedBank()->Find(name);
        if (clip && DistanceToClip(heard, *clip, gain) < 1e-5f) return name;
    }
    return std::nullopt;
}

}  // namespace game::testing
