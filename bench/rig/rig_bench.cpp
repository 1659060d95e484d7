// A crowd of rigs posed per frame: Update + ComputeWorldTransforms + Draw into a cleared list.
// Budget: 20 rigs of 15 bones and 15 slots in under 0.2 ms.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rig/rig_loader.h"
#include "engine/rig/rig_player.h"

namespace {

// Only the generator's loop uses this count. The parent rule in that loop is written for exactly
// 15 bones, so a new value needs a new rule too.
constexpr int kBones = 15;

// A character-sized rig: a chain of 5 torso bones with two 5-bone limbs, one slot per bone with
// a mix of shapes (a third with highlights), and a 1 s loop keying every bone and 5 slots.
std::string CrowdRigJson() {
    std::string bones, slots, shapes, boneKeys, slotKeys;
    const char* kinds[] = {
        R"({"type": "polygon", "points": [[0,0],[0.1,0],[0.12,0.08],[0.05,0.14],[-0.02,0.08],[0,0.03]]})",
        R"({"type": "circle", "radius": 0.08, "highlight": {"offset": [0.02, 0.02]}})",
        R"({"type": "roundedRect", "size": [0.1, 0.2], "radius": 0.03, "rotation": 10})",
        R"({"type": "line", "points": [[0,0],[0.1,0.05],[0.2,0]], "width": 0.03})",
    };
    for (int i = 0; i < kBones; ++i) {
        // Bones 0 to 4 form the torso chain. Bones 5 and 10 both hang from b2 and start the limbs
        // 5 to 9 and 10 to 14; every other bone hangs from the one before it. A parent is thus
        // always listed before its children.
        int parent = i == 0 ? -1 : i < 5 ? i - 1 : i == 5 || i == 10 ? 2 : i - 1;
        bones += fmt::format(
            R"({}{{"name": "b{}"{}, "x": 0.05, "y": 0.1, "rotation": {}}})", i ? "," : "", i,
            parent < 0 ? std::string() : fmt::format(R"(, "parent": "b{}")", parent), i * 7);
        // Slot, bone and shape are tied together by name: slot s6 sits on b6 and shows k2, which
        // the skin entry below must define under s6 with the same i % 4.
        slots +=
            fmt::format(R"({}{{"name": "s{}", "bone": "b{}", "shape": "k{}", "color": "#C0D0E0"}})",
                        i ? "," : "", i, i, i % 4);
        shapes += fmt::format(R"({}"s{}": {{"shapes": {{"k{}": {}}}}})", i ? "," : "", i, i % 4,
                              kinds[i % 4]);
        boneKeys += fmt::format(
            R"({}"b{}": {{"rotate": [{{"time": 0, "angle": 0, "ease": "InOutSine"}}, {{"time": 0.5, "angle": {}, "ease": "InOutSine"}}, {{"time": 1, "angle": 0}}], "translate": [{{"time": 0, "x": 0, "y": 0}}, {{"time": 1, "x": 0.02, "y": 0.01}}]}})",
            i ? "," : "", i, 5 + i);
        // Picks slots 0, 3, 6, 9 and 12, the five with colour keys.
        if (i % 3 == 0)
            slotKeys += fmt::format(
                R"({}"s{}": {{"color": [{{"time": 0, "color": "#FFFFFF"}}, {{"time": 1, "color": "#FF8080"}}]}})",
                slotKeys.empty() ? "" : ",", i);
    }
    // In a format string a doubled brace prints one brace, so three in a row around a placeholder
    // wrap the joined entries in a JSON object.
    return fmt::format(
        R"({{"bones": [{}], "slots": [{}], "skins": {{"default": {{{}}}}},
            "animations": {{"walk": {{"duration": 1, "bones": {{{}}}, "slots": {{{}}},
                           "events": [{{"time": 0.25, "name": "step"}}, {{"time": 0.75, "name": "step"}}]}}}}}})",
        bones, slots, shapes, boneKeys, slotKeys);
}

void BM_RigCrowdFrame(benchmark::State& state) {
    const int rigs = static_cast<int>(state.range(0));
    auto loaded = engine::LoadRigFromText(CrowdRigJson(), "bench_crowd.json");
    if (!loaded) {
        // Leaves before any player is built from a rig that failed to load.
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    std::vector<std::unique_ptr<engine::RigPlayer>> players;
    int steps = 0;
    for (int i = 0; i < rigs; ++i) {
        auto& p = players.emplace_back(std::make_unique<engine::RigPlayer>(loaded.rig));
        p->onEvent = [&steps](std::string_view) { ++steps; };
        p->SetAnimation(0, "walk", true);
        // With 20 rigs the last one starts at 19 * 0.037 = 0.703 s, still inside the 1 s loop.
        p->Update(0.037f * i);  // spread the phases
    }
    engine::DrawList list;
    for (auto _ : state) {
        // Without this the list would grow with each iteration, and the shapes counter below would
        // no longer be that of one frame.
        list.Clear();
        for (int i = 0; i < rigs; ++i) {
            auto& p = *players[i];
            p.Update(1.0f / 60);
            p.ComputeWorldTransforms();
            p.Draw(list, {.position = {i * 0.5f, 0}, .flipX = (i & 1) != 0}, 2, i);
        }
        benchmark::DoNotOptimize(list.Shapes().data());
    }
    state.counters["shapes"] = static_cast<double>(list.Shapes().size());
    benchmark::DoNotOptimize(steps);
}
// One iteration poses the whole crowd, so the budget reads as 200 microseconds here.
BENCHMARK(BM_RigCrowdFrame)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
