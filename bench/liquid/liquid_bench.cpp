// Frame cost of the liquid blob and of a busy particle effect, at the puzzle screen's scale:
// 540 x 960 pixels, orthographic size 5 (96 pixels per world unit).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/camera/camera2d.h"
#include "engine/liquid/liquid_mesher.h"
#include "engine/particles/particle_effect.h"
#include "game/content/particle_presets.h"

namespace {

using namespace engine;

constexpr Color kLava = Color::FromHex(0xFF5A1F);
constexpr Color kStone = Color::FromHex(0x7B3916);

// A grid cell of about 4 pixels keeps the outline smooth on screen.
float CellFor4Pixels() {
    Camera2D cam(Camera2DDef{.orthographicSize = 5, .viewport = {0, 0, 540, 960}});
    return 4 / cam.PixelsPerUnit();
}

// 300 particles settled in a pool: 30 across, 10 deep, jittered, 0.14 apart.
std::vector<LiquidParticle> LavaPool(int stoneCount) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.03f, 0.03f);
    std::vector<LiquidParticle> pool;
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 30; ++i)
            pool.push_back(
                {{-2.1f + i * 0.14f + jitter(rng), -3.5f + j * 0.14f + jitter(rng)}, 0.1f, kLava});
    // The water side of the pool turns to stone.
    for (int k = 0; k < stoneCount; ++k)
        pool[static_cast<size_t>(k) * 30 % 300 + 29 - k / 10].color = kStone;
    return pool;
}

void BM_LavaPoolMesh(benchmark::State& state) {
    bool extras = state.range(0) != 0;
    LiquidMesher mesher(
        {.color = kLava, .cellSize = CellFor4Pixels(), .glow = extras, .band = extras});
    std::vector<LiquidParticle> pool = LavaPool(static_cast<int>(state.range(1)));
    DrawList list;
    float time = 0;
    size_t points = 0;
    for (auto _ : state) {
        list.Clear();
        mesher.Build(pool, time);
        mesher.AppendTo(list, 0, 0);
        time += 1.0f / 60;
        points = 0;
        for (const DrawShape& s : list.Shapes()) points += s.points.size();
        benchmark::DoNotOptimize(list.Shapes().data());
    }
    state.counters["triangles"] = static_cast<double>(points / 3);
    state.counters["cell_px"] = 4;
}
// Args: glow and band on/off, stone particles.
BENCHMARK(BM_LavaPoolMesh)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 40})
    ->Unit(benchmark::kMicrosecond);

void BM_WaterPoolWithTopEdge(benchmark::State& state) {
    Color water = Color::FromHex(0x2F8CFF);
    LiquidMesher mesher({.color = water, .cellSize = CellFor4Pixels(), .topHighlight = true});
    std::vector<LiquidParticle> pool = LavaPool(0);
    for (LiquidParticle& p : pool) p.color = water;
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        mesher.Build(pool, 0);
        mesher.AppendTo(list, 0, 0);
        benchmark::DoNotOptimize(list.Shapes().data());
    }
}
BENCHMARK(BM_WaterPoolWithTopEdge)->Unit(benchmark::kMicrosecond);

void BM_ParticleEffect200(benchmark::State& state) {
    ParticleEffectDef def = game::particle_presets::Flame();
    def.rate = 200;
    def.lifetime = {1, 1};
    def.maxParticles = 200;
    def.particleShape = static_cast<ParticleShape>(state.range(0));
    ParticleEffect effect(def, 3);
    effect.Play();
    for (int i = 0; i < 120; ++i) effect.Update(1.0f / 60);  // fill up to the steady state
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        effect.Update(1.0f / 60);
        effect.Draw(list, {}, 0, 0);
        benchmark::DoNotOptimize(list.Shapes().data());
    }
    state.counters["particles"] = effect.ParticleCount();
}
// Arg: shape (0 circle, 1 square, 2 spark).
BENCHMARK(BM_ParticleEffect200)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
