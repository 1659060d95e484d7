// The game played headless, as the solver and the level check play it (virtual clocks, no
// window or sound), against the targets it is held to:
//   - Level30: level 30 (three floors, lava, a guard, four pins) loaded afresh and its stored
//     solution played to the win; the counter xRealTime is game seconds per processor second
//     of the play (the load excluded), the share of physics steps that ran Box2D's continuous
//     collision is continuousShare;
//   - Start: a fresh game to its first frame of level 30 (what each level load costs);
//   - PeakRSS: the process's peak resident memory after the runs, in MiB (a counter on Start).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <ctime>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "tools/solver/checks.h"
#include "tools/solver/level_run.h"
#include "tools/solver/solution.h"

namespace {

constexpr int kBenchLevel = 30;

std::filesystem::path AssetsDir() {
    return std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
}

double ProcessorSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double PeakResidentMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void Level30(benchmark::State& state) {
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    std::string error;
    auto solution = solver::ReadStoredSolution(solver::LevelFile(AssetsDir(), kBenchLevel), error);
    if (!solution) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto clips = solver::SilentClipBank();
    double played = 0, processor = 0, steps = 0, continuous = 0;
    for (auto _ : state) {
        state.PauseTiming();
        solver::LevelRun run({.assetsDir = AssetsDir(), .clips = clips});
        if (!run.Load(kBenchLevel)) {
            state.SkipWithError("level 30 did not load");
            return;
        }
        state.ResumeTiming();
        const double start = ProcessorSeconds();
        std::string why;
        if (!run.Play(*solution, why) ||
            (run.RunToEnd(), run.GetOutcome() != solver::Outcome::Win)) {
            state.SkipWithError("the stored solution did not win");
            return;
        }
        processor += ProcessorSeconds() - start;
        played += run.Time();
        if (auto* physics = run.GetWorld().GetServices().Get<engine::PhysicsWorld>()) {
            steps += static_cast<double>(physics->StepCount());
            continuous += static_cast<double>(physics->ContinuousStepCount());
        }
    }
    state.counters["xRealTime"] = processor > 0 ? played / processor : 0;
    state.counters["continuousShare"] = steps > 0 ? continuous / steps : 0;
}
BENCHMARK(Level30)->Unit(benchmark::kMillisecond);

void Start(benchmark::State& state) {
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    auto clips = solver::SilentClipBank();
    for (auto _ : state) {
        solver::LevelRun run({.assetsDir = AssetsDir(), .clips = clips});
        if (!run.Load(kBenchLevel)) {
            state.SkipWithError("level 30 did not load");
            return;
        }
    }
    state.counters["PeakRSS_MiB"] = PeakResidentMiB();
}
BENCHMARK(Start)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
