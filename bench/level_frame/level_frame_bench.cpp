// The drawing of a puzzle level's frame, as the game draws it each frame: level 30 (three
// floors, lava, a guard, four pins) loaded in the whole game, its first second played, then
//   - DrawPass: the scene draw pass alone (every source's shapes collected: scenery, stone,
//     pins, rigs, liquids, HUD);
//   - SoftwareFrame/W/H: the draw pass and the software renderer's rasterising at a window
//     size (540 x 960 and 1080 x 1920, the phone sizes the game is looked at in);
//   - the same without the background scenery (its object destroyed), to tell its share;
//   - the same with the renderer's layer cache off (every shape rasterised every frame).
// Counters: shapes and triangles the renderer drew, its geometry calls, the still runs it
// copied from its layer cache.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/sprite/scene_draw.h"
#include "tools/solver/level_run.h"

namespace {

constexpr int kLevel = 30;

std::unique_ptr<solver::LevelRun> LoadLevel(bool scenery) {
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    auto run = std::make_unique<solver::LevelRun>(
        solver::LevelRunDef{.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets"});
    if (!run->Load(kLevel)) return nullptr;
    run->Wait(1.0);
    if (!scenery)
        if (engine::Object* s = run->GetWorld().FindObject("Scenery")) run->GetWorld().Destroy(*s);
    run->Wait(0.1);
    return run;
}

void DrawPass(benchmark::State& state) {
    auto run = LoadLevel(state.range(0) != 0);
    if (!run) {
        state.SkipWithError("level did not load");
        return;
    }
    engine::SceneDrawPass pass;
    engine::RenderFrame frame;
    for (auto _ : state) {
        pass.Build(run->GetWorld(), frame);
        benchmark::DoNotOptimize(frame.views.data());
    }
}
BENCHMARK(DrawPass)->ArgNames({"scenery"})->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void SoftwareFrame(benchmark::State& state) {
    auto run = LoadLevel(state.range(2) != 0);
    if (!run) {
        state.SkipWithError("level did not load");
        return;
    }
    auto renderer = engine::Renderer::CreateOffscreen(
        {.width = static_cast<int>(state.range(0)), .height = static_cast<int>(state.range(1))});
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    renderer->SetLayerCache(state.range(3) != 0);
    engine::SceneDrawPass pass;
    pass.SetTextMeasure([&renderer](std::string_view text, float size) {
        return renderer->MeasureText(text, size);
    });
    engine::RenderFrame frame;
    for (auto _ : state) {
        pass.Build(run->GetWorld(), frame);
        renderer->Render(frame);
    }
    state.counters["shapes"] = renderer->Stats().shapes;
    state.counters["triangles"] = renderer->Stats().triangles;
    state.counters["geometryCalls"] = renderer->Stats().geometryCalls;
    state.counters["cachedRuns"] = renderer->Stats().cachedRuns;
}
BENCHMARK(SoftwareFrame)
    ->ArgNames({"w", "h", "scenery", "cache"})
    ->Args({540, 960, 1, 1})
    ->Args({540, 960, 1, 0})
    ->Args({540, 960, 0, 1})
    ->Args({1080, 1920, 1, 1})
    ->Args({1080, 1920, 1, 0})
    ->Args({1080, 1920, 0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
