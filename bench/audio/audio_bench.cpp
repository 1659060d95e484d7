// What audio costs: the start-up render (effects only; music is made when first asked for), the
// start-up read of the effects a launch before cached, each music track on its own, and the
// mixer filling one 10 ms device buffer.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_bank.h"
#include "engine/log/log.h"
#include "game/audio/game_clips.h"

namespace {

void StartupClipSet(benchmark::State& state) {
    engine::log::SetMinimumLevel(engine::log::Level::Warning);
    for (auto _ : state) {
        // Lazy: the constructor's work is exactly the start-up set, with no worker competing.
        engine::ClipBank bank(game::GameClipBankDef(engine::MusicMode::Lazy));
        benchmark::DoNotOptimize(&bank);
    }
}
BENCHMARK(StartupClipSet)->Unit(benchmark::kMillisecond);

// A second launch: the effects read back from the cache folder the first launch filled.
void StartupClipSetFromCache(benchmark::State& state) {
    engine::log::SetMinimumLevel(engine::log::Level::Warning);
    std::string folder =
        (std::filesystem::temp_directory_path() / "latch-audio-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    { engine::ClipBank first(game::GameClipBankDef(engine::MusicMode::Lazy, folder)); }
    for (auto _ : state) {
        engine::ClipBank bank(game::GameClipBankDef(engine::MusicMode::Lazy, folder));
        benchmark::DoNotOptimize(&bank);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(StartupClipSetFromCache)->Unit(benchmark::kMillisecond);

void MusicTrack(benchmark::State& state) {
    const auto& recipe = game::MusicRecipes()[static_cast<size_t>(state.range(0))];
    state.SetLabel(std::string(recipe.name));
    for (auto _ : state) {
        engine::synth::Sequence sequence(recipe.timing);
        recipe.compose(sequence);
        auto samples = sequence.Render(0.55f);
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(MusicTrack)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void WholeBankEager(benchmark::State& state) {
    engine::log::SetMinimumLevel(engine::log::Level::Warning);
    for (auto _ : state) {
        engine::ClipBank bank(game::GameClipBankDef(engine::MusicMode::Eager));
        benchmark::DoNotOptimize(&bank);
    }
}
BENCHMARK(WholeBankEager)->Unit(benchmark::kMillisecond)->Iterations(3);

// 16 voices over a 10 ms buffer (441 frames): 8 sources, each a looping clip and a one-shot,
// half of the clips 16-bit like the music.
void MixSixteenVoices(benchmark::State& state) {
    engine::AudioMixer mixer;
    std::vector<float> wave(engine::kSampleRate, 0.1f);
    auto floatClip = engine::AudioClip::FromFloat("f", wave);
    auto pcmClip = engine::AudioClip::FromPcm16("p", engine::ToPcm16(wave));
    std::vector<engine::AudioSource> sources;
    for (int i = 0; i < 8; ++i) {
        sources.emplace_back(mixer);
        sources.back().SetClip(i % 2 ? floatClip : pcmClip);
        sources.back().SetLoop(true);
        sources.back().SetVolume(0.5f);
        sources.back().Play();
    }
    constexpr int kFrames = engine::kSampleRate / 100;
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        // Keep one one-shot per source alive, as a busy battle would.
        for (auto& source : sources) {
            if (mixer.ActiveVoices() < 16) source.PlayOneShot(floatClip, 0.5f);
        }
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(mixer.ActiveVoices());
}
BENCHMARK(MixSixteenVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
