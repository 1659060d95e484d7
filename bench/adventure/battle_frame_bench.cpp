// Linked into bench_adventure, whose main is in adventure_bench.cpp.
//
// One frame of the adventure battle's enemy side, headless on the home scene's own enemy
// block: three lanes of
// three enemies (melee kinds 0, 6, 7, 9 and the ranged kinds 2 and 4) fighting a stand-in
// hero that takes every blow, so arrows and rocks are in flight, hitting and coming back. The
// frame covers the lanes, the nine enemies' attack loops, their rigs, the projectiles' tweens
// and contacts, and the whole home scene around them. Time is per frame; blows_per_sim_s
// shows the fight is on (melee blows and landed shots).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/adventure/enemies_manager.h"
#include "game/adventure/lane_enemy.h"
#include "game/app/game.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/key_tag.h"
#include "game/data/data_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_AdventureEnemiesFrame(benchmark::State& state) {
    engine::log::SetMinimumLevel(engine::log::Level::Error);
    game::GameDef def;
    def.engine.storeInMemory = true;
    def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
    game::Game app(def);
    if (!app.Start()) {
        state.SkipWithError("the game did not start");
        return;
    }
    engine::World& world = app.GetWorld();
    app.GetEngine().StepFrames(2);
    // A single fight from stage 0: Fight moves on to stage 1, the bench's own.
    app.GetEngine().Store().SetInt(game::KeySave::AdvState, 2);
    app.GetEngine().Store().SetInt(game::KeySave::CurStage, 0);

    game::DataStage stages;
    game::StageProperties stage;
    stage.Stage = 1;
    stage.Lane1 = "0_30;2_30;7_30";
    stage.Lane2 = "6_30;4_30;9_30";
    stage.Lane3 = "2_30;4_30;0_30";
    stages.listdataStage = {stage};
    game::DataManager* data = game::DataManager::instance.In(world).handle.Get();
    game::EnemiesManager* lanes = game::EnemiesManager::instance.In(world).handle.Get();
    if (!data || !lanes) {
        state.SkipWithError("the home scene has no table holder or no enemy block");
        return;
    }
    data->dataStage.table = &stages;
    // The scene's own hero would fight back and empty the lanes: a stand-in takes his place.
    if (engine::Object* sceneHero = world.FindWithTag(game::KeyTag::HeroTag))
        world.Destroy(*sceneHero);
    engine::Object* hero = world.CreateObject("HeroStandIn");
    hero->SetTag(std::string(game::KeyTag::HeroTag));
    auto* body = hero->AddComponent<engine::BoxCollider2D>();
    body->SetSize({0.6f, 1.5f});
    body->SetOffset({0, 0.75f});
    lanes->Hero = hero->GetHandle();
    lanes->ResetAll();
    // 3 units in front of the block's first lane, where the hero's range would stop him.
    const engine::Vec3 block = lanes->GetTransform().Position();
    hero->GetTransform().SetPosition(engine::Vec2{block.x - 3, block.y});
    game::EventDispatcher* bus = game::EventDispatcher::Instance(world);
    bus->PostEvent(game::EventID::Fight, nullptr, {});
    app.GetEngine().StepFrames(30);
    bus->PostEvent(game::EventID::StopAndFight, nullptr, {});
    app.GetEngine().StepFrames(120);  // every loop running, the first shots away

    int blows = 0;  // DameToHero while measured: the battle is live, shots land
    bus->RegisterListener(
        game::EventID::DameToHero,
        game::Listener(&blows, [&blows](engine::Component*, const game::EventParam&) { ++blows; }));
    for (auto _ : state) world.Step(kFrame);
    state.counters["blows_per_sim_s"] = blows / (static_cast<double>(state.iterations()) * kFrame);
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    int enemies = 0;
    for (int i = 0; i < game::EnemiesManager::kLanes; ++i)
        enemies += lanes->Lane(i)->CurrentNumEnemy;
    state.counters["enemies"] = enemies;
}

BENCHMARK(BM_AdventureEnemiesFrame)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
