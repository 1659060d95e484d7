// Linked into bench_adventure, whose main is in adventure_bench.cpp.
//
// The live adventure battle, headless at 60 frames a second: how many simulated seconds one
// wall second plays (a whole fight, Fight press to outcome), and what one frame of a full
// battle costs: three lanes of three enemies, ranged kinds among them with their projectiles
// in flight, the hero at a lane striking and casting.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/adventure/enemy_adv.h"
#include "game/adventure/hero_adv.h"
#include "game/app/game.h"
#include "game/core/bus_observer.h"
#include "game/core/key_save.h"
#include "tools/battle/battle_run.h"

namespace {

struct Traffic : game::BusObserver {
    void Posted(game::EventID id, const game::EventParam&) override {
        casts += id == game::EventID::HeroSkill1 || id == game::EventID::HeroSkill2;
        shots += id == game::EventID::HitHeroRanged || id == game::EventID::HitByEnemy8;
    }
    int casts = 0, shots = 0;
};

const std::filesystem::path kAssets = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";

// A single fight of `range(0)` at hero level `range(1)`; the counter is the fight's game
// seconds (at time scale 1, its real seconds) per wall second from the Fight press to the
// outcome, the game's start-up left out.
void BM_BattleWholeFight(benchmark::State& state) {
    battle::BattleSetup setup;
    setup.stage = static_cast<int>(state.range(0));
    setup.heroLevel = static_cast<int>(state.range(1));
    setup.assetsDir = kAssets;
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const battle::BattleOutcome outcome = battle::RunBattle(setup);
        simulated += outcome.realSeconds;
        wall += outcome.fightWallSeconds;
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_BattleWholeFight)->Args({5, 10})->Args({97, 100})->Unit(benchmark::kMillisecond);

// Stage 97 holds three lanes of three, kinds 2, 4 and 8 among them. In training the hero
// takes no harm and the stage comes round again, so the fight goes on for as long as the
// benchmark runs; the hero, at level 100, has both skills.
void BM_BattleFullFrame(benchmark::State& state) {
    game::GameDef def;
    def.engine.storeInMemory = true;
    def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
    def.engine.assetsDir = kAssets;
    game::Game g(def);
    engine::SettingsStore& store = g.GetEngine().Store();
    store.SetInt(game::KeySave::AdvState, 1);
    store.SetInt(game::KeySave::CurStage, 97);
    store.SetInt(game::KeySave::LastStage, 97);
    store.SetInt(game::KeySave::LevelUpgradleHeroAdv, 100);
    store.SetInt(game::KeySave::Skill1HeroLevel, 1);
    store.SetInt(game::KeySave::Skill2HeroLevel, 1);
    if (!g.Start()) {
        state.SkipWithError("the home scene did not load");
        return;
    }
    engine::World& world = g.GetWorld();
    g.GetEngine().StepFrames(2);
    game::HeroAdv* hero = world.FindObjectOfType<game::HeroAdv>();
    if (!hero) {
        state.SkipWithError("no hero on the home scene");
        return;
    }
    for (int frame = 0; frame < 60 * 60 && !hero->attack; ++frame) g.GetEngine().Step(1.0 / 60);
    if (!hero->attack) {
        state.SkipWithError("the hero never reached a lane");
        return;
    }
    hero->mana = 100;
    Traffic traffic;
    world.GetServices().Set<game::BusObserver>(&traffic);
    int enemies = 0;
    for (const game::EnemyAdv* e : world.FindObjectsOfType<game::EnemyAdv>()) enemies += !e->die;
    for (auto _ : state) g.GetEngine().Step(1.0 / 60);
    world.GetServices().Remove<game::BusObserver>(&traffic);
    // What the frames held: enemies standing at the start, skills cast and shots landed.
    state.counters["enemies"] = enemies;
    state.counters["casts"] = traffic.casts;
    state.counters["shots_landed"] = traffic.shots;
}
BENCHMARK(BM_BattleFullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

