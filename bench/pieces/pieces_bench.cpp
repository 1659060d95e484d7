// The heaviest puzzle fixture (tests/game/puzzle/fixtures/pieces/lava_water.json: 150 lava and
// 150 water particles behind a pin, two patrolling enemies, rocks and a box) stepped headless
// at 60 frames per second, the way a level runs: physics, contacts, tweens, rigs and every
// piece's behaviour. The counter sim_s_per_wall_s is simulated seconds per wall-clock second
// (target: at least 15).
//   - Held: the liquids at rest behind their pin.
//   - Mixing: the half second after the pin is pulled: the liquids run into each other, turn
//     to stone where they meet, and are replaced by the stone.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/log/log.h"
#include "game/puzzle/latch.h"
#include "tools/fixtures/puzzle_world.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct FixtureLevel : game::fixtures::PuzzleWorld {
    engine::Object* level = nullptr;

    explicit FixtureLevel(const std::string& name)
        : PuzzleWorld(game::fixtures::PuzzleWorldDef{.fixtureFolder = "pieces",
                                                     .recordSounds = false,
                                                     .registryService = true,
                                                     .particlePresets = false}) {
        level = world.Instantiate("Fixtures/" + name);
        engine.StepFrames(60, kFrame);  // settle
    }
    void Pull(const char* pin) {
        if (engine::Object* o = world.FindObject(pin))
            if (auto* latch = o->GetComponent<game::Latch>()) latch->DragLatch();
    }
};

void Run(benchmark::State& state, bool pull) {
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    FixtureLevel fixture("lava_water");
    if (!fixture.level) {
        state.SkipWithError("fixture level did not build");
        return;
    }
    if (pull) fixture.Pull("Divider");
    for (auto _ : state) fixture.world.Step(kFrame);
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    state.counters["bodies"] = static_cast<double>(fixture.physics.BodyCount());
}

void BM_LavaWaterFixture_Held(benchmark::State& state) {
    Run(state, false);
}
void BM_LavaWaterFixture_Mixing(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(BM_LavaWaterFixture_Held)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LavaWaterFixture_Mixing)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
