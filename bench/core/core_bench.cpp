// The costs every frame pays: posting on the event bus, calling idle behaviours, resuming
// waiting timed sequences.

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "game/core/event_dispatcher.h"

namespace {

// Both callbacks are overridden with empty bodies, so the time a frame spends on one is the cost
// of reaching it.
class Idle : public engine::Behaviour {
  public:
    void Update() override {}
    void LateUpdate() override {}
};

void PostToTenListeners(benchmark::State& state) {
    engine::World world;
    auto* sender = world.CreateObject("sender")->AddComponent<Idle>();
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        auto* l = world.CreateObject("l")->AddComponent<Idle>();
        // The payload must be posted as an int, since the listener takes it out with
        // std::get<int>. With 1 posted to ten listeners, sum grows by 10 a post.
        game::EventDispatcherExtension::RegisterListener(
            l, game::EventID::UpdateUIGamePlay,
            [&sum](const game::EventParam& p) { sum += std::get<int>(p); });
    }
    auto* bus = game::EventDispatcher::Instance(world);
    for (auto _ : state) {
        bus->PostEvent(game::EventID::UpdateUIGamePlay, sender, 1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PostToTenListeners);

void FrameWithIdleBehaviours(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) world.CreateObject("idle")->AddComponent<Idle>();
    // One step outside the timed loop keeps any first-frame work out of the measurement.
    world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(FrameWithIdleBehaviours)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The coroutine keeps a reference, so the counter must outlive its last resume.
engine::Coroutine WaitForever(int& resumes) {
    for (;;) {
        co_await engine::NextFrame();
        ++resumes;
    }
}

// At 1/60 s a step the wait would take 6e10 steps to come due, so it stays pending throughout the
// run.
engine::Coroutine WaitLong() {
    co_await engine::WaitForSeconds(1e9);
}

// 1,000 sequences resumed every frame, against the same frame with 1,000 that only wait.
void ResumeWaitingSequences(benchmark::State& state) {
    engine::World world;
    auto* host = world.CreateObject("host")->AddComponent<Idle>();
    int resumes = 0;
    for (int i = 0; i < 1000; ++i)
        host->StartCoroutine(state.range(0) ? WaitForever(resumes) : WaitLong());
    // Takes the sequences through their first frame before timing starts.
    world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(ResumeWaitingSequences)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
