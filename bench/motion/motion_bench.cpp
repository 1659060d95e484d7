// The motion layer's frame costs side by side, each in a running World the way scenes use it:
//   - 500 running tweens advanced by one tween pass (budget 0.1 ms), and the whole frame;
//   - a liquid body of 300 particles meshed by its LiquidRenderer at the puzzle screen's scale,
//     540 x 960 pixels with orthographic size 5 (budget 1 ms), and the physics step of its
//     bodies;
//   - 20 SkeletonAnimation components of 15 bones updated and drawn (budget 0.2 ms).

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera2d.h"
#include "engine/core/world.h"
#include "engine/liquid_bodies/liquid_emitter.h"
#include "engine/liquid_bodies/liquid_renderer.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/rig/rig_loader.h"
#include "engine/scene_particles/particle_system.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/tween/tween_system.h"
#include "game/content/particle_presets.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;

// --- tweens ---

// The mix a busy screen has: bobbing moves, pulsing scales, spinning icons, fading colours.
struct TweenScene {
    // The kinds go round by i % 4, so 500 tweens are 125 of each. All loop without end, which
    // keeps the number running constant however long the benchmark iterates.
    explicit TweenScene(int count) {
        for (int i = 0; i < count; ++i) {
            Object* o = world.CreateObject(fmt::format("t{}", i));
            switch (i % 4) {
                case 0:
                    tweens.MoveLocal(*o, Vec2{1, 2}, 0.8f).SetLoops(kInfiniteLoops, LoopType::Yoyo);
                    break;
                case 1:
                    tweens.Scale(*o, 1.2f, 0.5f)
                        .SetEase(Ease::InOutSine)
                        .SetLoops(kInfiniteLoops, LoopType::Yoyo);
                    break;
                case 2:
                    tweens.RotateLocal(*o, 360, 1.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(kInfiniteLoops, LoopType::Incremental);
                    break;
                default:
                    // This kind animates a value outside the object: it reads and writes colors[i]
                    // through the captured scene pointer. The scene must therefore stay where it
                    // was built, and count may not pass the 2000 slots of colors.
                    tweens
                        .To<Color>(
                            *o, [this, i] { return colors[i]; },
                            [this, i](Color c) { colors[i] = c; }, Color{1, 0, 0, 0}, 0.7f)
                        .SetLoops(kInfiniteLoops, LoopType::Yoyo);
            }
        }
        world.Step(kFrame);  // every tween has started
    }
    // Declared before the tween system, which is constructed from it. Members are destroyed in
    // reverse order, so the world also outlives the system; keep this order.
    World world;
    TweenSystem tweens{world};
    std::vector<Color> colors = std::vector<Color>(2000);
};

void BM_Tweens500Pass(benchmark::State& state) {
    TweenScene scene(static_cast<int>(state.range(0)));
    // The world is not stepped here, so its clock stays where the constructor's step left it and
    // the pass runs apart from the rest of the frame.
    for (auto _ : state) scene.tweens.Update(scene.world);  // one frame's tween pass
    state.counters["running"] = scene.tweens.ActiveCount();
}
BENCHMARK(BM_Tweens500Pass)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_Tweens500Frame(benchmark::State& state) {
    TweenScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world.Step(kFrame);  // the World's whole frame around it
    state.counters["running"] = scene.tweens.ActiveCount();
}
BENCHMARK(BM_Tweens500Frame)->Arg(500)->Unit(benchmark::kMicrosecond);

// --- liquid body ---

float CellFor4Pixels() {
    // The view is 10 units high (twice the orthographic size) over 960 pixels, which is 96 pixels
    // a unit, so the cell is 4 / 96, about 0.042 units.
    Camera2D cam(Camera2DDef{.orthographicSize = 5, .viewport = {0, 0, 540, 960}});
    return 4 / cam.PixelsPerUnit();
}

// A basin 4.2 wide with 300 lava particles of radius 0.07 poured in and let settle.
struct LiquidScene {
    explicit LiquidScene(bool settle) {
        // The floor's top lies at y = 0. The side walls are 1 wide and centred at 2.6 either side,
        // so their inner faces stand at -2.1 and 2.1, giving the width of 4.2.
        Wall({0, -0.5f}, {6, 1});
        Wall({-2.6f, 2}, {1, 6});
        Wall({2.6f, 2}, {1, 6});
        Object* lava = world.CreateObject("Lava");
        lava->GetTransform().SetPosition(Vec2{0, 1});
        {
            // The emitter and renderer get their settings while the batch is open, and the braces
            // close it before the first step. Keep new settings inside this block.
            World::SpawnBatch batch(world);
            emitter = lava->AddComponent<LiquidEmitter>();
            emitter->count = 300;
            emitter->radius = 0.07f;
            emitter->regionSize = {4, 1.5f};
            emitter->color = Color::FromHex(0xFF5A1F);
            renderer = lava->AddComponent<LiquidRenderer>();
            renderer->cellSize = CellFor4Pixels();
            renderer->glow = true;
            renderer->band = true;
        }
        // 150 steps of 1/50 s are 3 simulated seconds.
        if (settle)
            for (int i = 0; i < 150; ++i) world.Step(1.0 / 50);
        // The water side turns to stone.
        int k = 0;
        // k rises only for drops right of x = 1.6, because the position is tested first. The first
        // 40 such drops in the emitter's order are recoloured, or fewer if fewer lie there.
        for (LiquidDrop* d : emitter->Drops())
            if (d->GetTransform().Position().x > 1.6f && k++ < 40)
                d->SetColor(Color::FromHex(0x7B3916));
    }
    // c is the centre and size the full extent of the box, not half of it.
    void Wall(Vec2 c, Vec2 size) {
        Object* o = world.CreateObject("wall");
        o->GetTransform().SetPosition(c);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
    }
    World world;
    // Built from world, so it must be declared after it; it is also destroyed before it.
    PhysicsWorld physics{world};
    LiquidEmitter* emitter = nullptr;
    LiquidRenderer* renderer = nullptr;
};

// The world stands still during the loop, so the same settled drops are meshed on each pass.
void BM_Liquid300Mesh(benchmark::State& state) {
    LiquidScene scene(true);
    DrawList list;
    size_t points = 0;
    for (auto _ : state) {
        list.Clear();
        scene.renderer->EmitDraw(list);
        benchmark::DoNotOptimize(list.Shapes().data());
    }
    // The list is cleared at the start of a pass, so after the loop it still holds the last mesh.
    // Three points make one triangle.
    for (const DrawShape& s : list.Shapes()) points += s.points.size();
    state.counters["particles"] = scene.emitter->AliveCount();
    state.counters["triangles"] = static_cast<double>(points / 3);
}
BENCHMARK(BM_Liquid300Mesh)->Unit(benchmark::kMicrosecond);

void BM_Liquid300PhysicsFrame(benchmark::State& state) {
    LiquidScene scene(false);  // still flowing: the expensive case
    // Half a simulated second of falling before the timing starts.
    for (int i = 0; i < 25; ++i) scene.world.Step(1.0 / 50);
    for (auto _ : state) scene.world.Step(1.0 / 50);  // one fixed step of 300 bodies
    state.counters["particles"] = scene.emitter->AliveCount();
}
BENCHMARK(BM_Liquid300PhysicsFrame)->Unit(benchmark::kMicrosecond);

// --- rigs ---

// A 15-bone character: a 5-bone spine with two 5-bone limbs from its third bone, one slot per
// bone, and a 1 s walk keying every bone.
std::string RigJson() {
    std::string bones, skin, keys;
    for (int i = 0; i < 15; ++i) {
        // Bone 0 is the root, bones 5 and 10 hang from bone 2, and the others follow the bone
        // before them: chains 0-4, 5-9 and 10-14. A parent is thus listed before its children.
        const int parent = i == 0 ? -1 : (i == 5 || i == 10) ? 2 : i - 1;
        // Doubled braces come out of fmt as single ones. The comma goes before an entry, except
        // the first, so the JSON array has no trailing comma.
        bones += fmt::format(R"({}{{"name": "b{}"{}, "x": 0.05, "y": 0.1, "rotation": {}}})",
                             i ? "," : "", i,
                             parent < 0 ? "" : fmt::format(R"(, "parent": "b{}")", parent), i * 7);
        // The three shapes take turns, five bones each. These strings are passed to fmt as
        // arguments, not as formats, so their braces are not doubled.
        const char* shape =
            i % 3 == 0
                ? R"({"type": "circle", "radius": 0.08, "highlight": {"offset": [0.02, 0.02]}})"
            : i % 3 == 1
                ? R"({"type": "roundedRect", "size": [0.1, 0.2], "radius": 0.03})"
                : R"({"type": "polygon", "points": [[0,0],[0.1,0],[0.12,0.08],[0.05,0.14]]})";
        skin += fmt::format(R"({}"s{}": {{"shapes": {{"k": {}}}}})", i ? "," : "", i, shape);
        // The angle goes from 0 to 5 + i at half time and back to 0, so the loop closes without a
        // jump; b14 swings to 19.
        keys += fmt::format(
            R"({}"b{}": {{"rotate": [{{"time": 0, "angle": 0, "ease": "InOutSine"}}, {{"time": 0.5, "angle": {}}}, {{"time": 1, "angle": 0}}]}})",
            i ? "," : "", i, 5 + i);
    }
    std::string slots;
    // A slot finds its shape by names that must match the skin above: slot "s3" sits on bone "b3"
    // and draws "k" from the skin's "s3" entry.
    for (int i = 0; i < 15; ++i)
        slots +=
            fmt::format(R"({}{{"name": "s{}", "bone": "b{}", "shape": "k"}})", i ? "," : "", i, i);
    return fmt::format(
        R"({{"bones": [{}], "slots": [{}], "skins": {{"default": {{{}}}}},
            "animations": {{"walk": {{"duration": 1, "bones": {{{}}},
                           "events": [{{"time": 0.25, "name": "step"}}]}}}}}})",
        bones, slots, skin, keys);
}

void BM_Rigs20Frame(benchmark::State& state) {
    // The rig is parsed once, outside the timed loop, and the same result is given to all the
    // components.
    auto loaded = LoadRigFromText(RigJson(), "bench_motion_rig.json");
    if (!loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    World world;
    std::vector<SkeletonAnimation*> rigs;
    int steps = 0;
    for (int i = 0; i < state.range(0); ++i) {
        Object* o = world.CreateObject(fmt::format("rig{}", i));
        o->GetTransform().SetPosition(Vec2{i * 0.5f, 0});
        // Every second rig is mirrored, so negative scale is part of the measured work.
        if (i & 1) o->GetTransform().SetLocalScale(Vec2{-1, 1});
        auto* s = o->AddComponent<SkeletonAnimation>();
        s->SetRigData(loaded.rig);
        // The callback makes the walk's "step" event do some work; steps is captured by reference
        // and must outlive the last update.
        s->onEvent = [&steps](std::string_view) { ++steps; };
        s->SetAnimation("walk", true);
        rigs.push_back(s);
    }
    world.Step(kFrame);
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        for (SkeletonAnimation* s : rigs) {
            s->Update();  // what the frame calls, with this frame's scaled time
            s->EmitDraw(list);
        }
        benchmark::DoNotOptimize(list.Shapes().data());
    }
    state.counters["bones"] = 15;
    // Shapes of all the rigs together in the last pass, as the list is cleared before a pass and
    // not after it.
    state.counters["shapes"] = static_cast<double>(list.Shapes().size());
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_Rigs20Frame)->Arg(20)->Unit(benchmark::kMicrosecond);

// --- particles, for scale: four effects running at once ---

void BM_ParticleSystems4(benchmark::State& state) {
    World world;
    // The presets are put in the world before any system below names one by its id.
    game::UseGameParticlePresets(world);
    std::vector<ParticleSystem*> effects;
    using game::ParticlePreset;
    const ParticlePreset presets[] = {ParticlePreset::Flame, ParticlePreset::Aura,
                                      ParticlePreset::Sparks, ParticlePreset::Flame};
    for (ParticlePreset p : presets) {
        Object* o = world.CreateObject("fx");
        // The batch lasts until the end of this loop turn, so the preset is set while it is still
        // open.
        World::SpawnBatch batch(world);
        auto* s = o->AddComponent<ParticleSystem>();
        s->preset = game::PresetId(p);
        effects.push_back(s);
    }
    // Two simulated seconds let the effects fill up before timing.
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    DrawList list;
    int live = 0;
    for (auto _ : state) {
        list.Clear();
        live = 0;
        for (ParticleSystem* s : effects) {
            // An effect that has run out is started again, so a long run does not end up measuring
            // idle systems.
            if (!s->IsPlaying()) s->Play();
            s->Update();
            s->EmitDraw(list);
            live += s->ParticleCount();
        }
        benchmark::DoNotOptimize(list.Shapes().data());
    }
    // live is reset on each pass, so this is the last pass's total and not a sum over the run.
    state.counters["particles"] = live;
}
BENCHMARK(BM_ParticleSystems4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
