// The background battle's closed-form stage step over the whole stage table: what a fight
// started on the last stages' side costs in computation, apart from its one-frame waits.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/adventure/stage_simulation.h"
#include "game/data/load_data_helper.h"

namespace {

const game::GameTables& Tables() {
    static const game::GameTables tables =
        game::LoadGameData(std::filesystem::path(LATCH_SOURCE_DIR) / "assets");
    return tables;
}

// Every stage of the shipped table against one hero, as an auto run that never falls steps
// through them (the lane text arrays are filled, as the run keeps them).
void AllStagesOfTheTable(benchmark::State& state) {
    const game::GameTables& tables = Tables();
    game::EnemyTablesByKind enemies{};
    for (size_t kind = 0; kind < enemies.size(); ++kind)
        enemies[kind] = &tables.enemyProperties[kind];
    const game::HeroProperties& row =
        tables.heroProperties.listdataHero[static_cast<size_t>(state.range(0) - 1)];
    const game::HeroStartValues hero{static_cast<float>(row.Atk), static_cast<float>(row.Def),
                                     static_cast<float>(row.Hp)};
    const auto& stages = tables.stageProperties.listdataStage;
    for (auto _ : state) {
        float total = 0;
        std::array<std::vector<std::string>, 3> lanes;
        const game::LaneTexts texts{&lanes[0], &lanes[1], &lanes[2]};
        for (size_t stage = 0; stage < stages.size(); ++stage) {
            total += game::SimulateStage(stages[stage], enemies, hero, static_cast<int>(stage) + 1,
                                         texts)
                         .StageTime();
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["stages"] = static_cast<double>(stages.size());
}
BENCHMARK(AllStagesOfTheTable)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
