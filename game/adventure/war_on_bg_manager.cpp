/*
 * Runs the closed-form battle stage by stage and publishes the outcome through the
 * BackgroundBattle fields. SimulationWar fixes the hero's values, clears the old results and
 * starts StepStages, which calls StepStage for each stage and waits a frame between two of them.
 * StepStage gathers the table pointers, lets SimulateStage compute and copies the answer into the
 * shared fields. Awake must have resolved the enemy tables before a run, since a kind without a
 * table is left out of the sums.
 */
#include "game/adventure/war_on_bg_manager.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure/hero_adv.h"
#include "game/economy/booster_manager.h"

namespace game {

std::array<TableRef<DataEnemy>, kEnemyKinds> WarOnBgManager::DefaultEnemyTables() {
    std::array<TableRef<DataEnemy>, kEnemyKinds> refs;
    for (int kind = 0; kind < kEnemyKinds; ++kind)
        refs[static_cast<size_t>(kind)].name = fmt::format("enemyProperties{}", kind);
    return refs;
}

// Turns the table names into pointers once. A name that is not found leaves a null pointer, which
// later steps treat as a kind without a table.
void WarOnBgManager::Awake() {
    const auto* tables = GetWorld().GetServices().Get<GameTables>();
    for (size_t kind = 0; kind < dataEnemy.size(); ++kind) {
        TableRef<DataEnemy>& ref = dataEnemy[kind];
        ref.table = tables ? FindTable<DataEnemy>(*tables, ref.name) : nullptr;
        // Without game tables (a bare test world) there is nothing to report yet: a run says so.
        if (tables && !ref)
            engine::log::Error(
                "WarOnBgManager '{}': dataEnemy[{}]: no enemy table named \"{}\" ({})", Name(),
                kind, ref.name, TableNames<DataEnemy>());
    }
}

void WarOnBgManager::Start() {
    // A later copy leaves before it touches `instance` or the service, so the surviving object
    // stays the registered one. A dead handle counts as no other instance, and this object then
    // takes the place.
    if (WarOnBgManager* other = instance.In(GetWorld()).handle.Get(); other && other != this) {
        GetWorld().Destroy(GetObject());
        return;
    }
    instance = engine::HandleOf(this);
    GetWorld().MarkPersistent(GetObject());
    GetWorld().GetServices().Set<BackgroundBattle>(this);
}

void WarOnBgManager::OnDestroy() {
    GetWorld().GetServices().Remove<BackgroundBattle>(this);
}

// The table bound on the DataManager goes first, and the GameTables service is the fallback. It is
// looked up again at each step because a run can outlast the scene it began in.
const DataStage* WarOnBgManager::StageTable() const {
    if (const DataManager* data = DataManager::instance.In(GetWorld()).handle.Get();
        data && data->dataStage)
        return data->dataStage.table;
    const auto* tables = GetWorld().GetServices().Get<GameTables>();
    return tables ? &tables->stageProperties : nullptr;
}

const DataHeroAdv* WarOnBgManager::HeroTable() const {
    if (const DataManager* data = DataManager::instance.In(GetWorld()).handle.Get();
        data && data->dataHeroAdv)
        return data->dataHeroAdv.table;
    const auto* tables = GetWorld().GetServices().Get<GameTables>();
    return tables ? &tables->heroProperties : nullptr;
}

// Rows are stored from index 0, so level 1 reads entry 0. An Atk of 100 becomes 120 while the
// attack booster runs. The zeros returned for a missing row also set off the attack error in
// SimulationWar.
HeroStartValues WarOnBgManager::StartValues(int heroLevel) const {
    // "LevelUpgradleHeroAdv" not yet written reads 0; the hero is at level 1 until upgraded.
    if (heroLevel == 0) heroLevel = 1;
    const DataHeroAdv* heroes = HeroTable();
    if (!heroes || heroLevel < 1 || heroLevel > static_cast<int>(heroes->listdataHero.size())) {
        engine::log::Error("WarOnBgManager: hero level {} has no row in the hero table ({} rows)",
                           heroLevel, heroes ? heroes->listdataHero.size() : 0);
        return {};
    }
    const HeroProperties& row = heroes->listdataHero[static_cast<size_t>(heroLevel - 1)];
    HeroStartValues values{static_cast<float>(row.Atk), static_cast<float>(row.Def),
                           static_cast<float>(row.Hp)};
    // The hero's own start values carry the running boosters' 20 % the same way.
    engine::World& world = GetWorld();
    if (BoosterManager::IsActive(world, BoosterType::Atk)) values.startatk *= 1.2f;
    if (BoosterManager::IsActive(world, BoosterType::Def)) values.startdef *= 1.2f;
    if (BoosterManager::IsActive(world, BoosterType::Hp)) values.starthp *= 1.2f;
    return values;
}

void WarOnBgManager::SimulationWar(int heroLevel, int stage, bool isAuto) {
    // Two runs stepping at once would interleave their stage times.
    if (run_ != 0) StopCoroutine(run_);
    // Without a battle controller the handle from an earlier run is kept, and Get() below decides
    // whether that hero still exists.
    if (const AdventureManager* battle = AdventureManager::instance.In(GetWorld()).handle.Get())
        heroAdv = battle->heroAdv;
    // The hero's own start values carry his boosters as he loaded them.
    HeroStartValues hero;
    if (const HeroAdv* onScene = heroAdv.Get()) {
        hero = {onScene->startatk, onScene->startdef, onScene->starthp};
    } else {
        engine::log::Warning(
            "WarOnBgManager '{}': no battle hero bound; stage {} is simulated with hero level "
            "{}'s table row",
            Name(), stage, heroLevel);
        hero = StartValues(heroLevel);
    }
    // The run goes on after this error, so the results still get filled in.
    if (hero.startatk <= 0)
        engine::log::Error("WarOnBgManager: hero level {} has attack {}: no stage can be cleared",
                           heroLevel, hero.startatk);
    // The clearing has to come before StartCoroutine: the first stage is computed inside that
    // call, and clearing afterwards would wipe its results.
    result = false;
    totalTimeAuto = 0;
    stageEnd = 0;
    startStage = curPushStage = stage;
    timePassLevel.clear();
    timeKillHero = timeKillEnemy = timeKillEnemy1 = timeKillEnemy2 = timeKillEnemy3 = 0;
    lane0Enemy.clear();
    lane1Enemy.clear();
    lane2Enemy.clear();
    hasRun = true;
    run_ = StartCoroutine(StepStages(hero, stage, isAuto));
}

// Every stage of a run is fought with the values taken at its start: the home scene, and the
// hero with it, may be gone before the run ends.
engine::Coroutine WarOnBgManager::StepStages(HeroStartValues hero, int stage, bool isAuto) {
    // With three rows and an auto run from stage 2, stage 2 is won, a frame passes, stage 3 is won
    // and 3 >= 3 ends the run. A single fight leaves after its first step whatever the result.
    while (StepStage(hero, stage, isAuto)) {
        const DataStage* stages = StageTable();
        const int rows = stages ? static_cast<int>(stages->listdataStage.size()) : 0;
        // The last row cleared ends an auto run there: result stays true, stageEnd 0.
        if (!isAuto || !result || stage >= rows) break;
        co_await engine::NextFrame();
        ++stage;
    }
}

bool WarOnBgManager::StepStage(HeroStartValues hero, int stage, bool isAuto) {
    timeKillEnemy1 = timeKillEnemy2 = timeKillEnemy3 = timeKillHero = timeKillEnemy = 0;
    const DataStage* stages = StageTable();
    if (!stages || stage < 1 || stage > static_cast<int>(stages->listdataStage.size())) {
        engine::log::Error("WarOnBgManager: stage {} has no row in the stage table ({} rows)",
                           stage, stages ? stages->listdataStage.size() : 0);
        // Just the kill times have been zeroed at this point; `result`, `totalTimeAuto` and
        // `timePassLevel` keep what the steps before left in them.
        return false;
    }
    EnemyTablesByKind enemies{};
    for (size_t kind = 0; kind < enemies.size(); ++kind) enemies[kind] = dataEnemy[kind].table;
    // SimulateStage empties the three lane lists before filling them, so they describe this stage
    // alone and do not grow over an auto run.
    const StageSimulation step =
        SimulateStage(stages->listdataStage[static_cast<size_t>(stage - 1)], enemies, hero, stage,
                      {&lane0Enemy, &lane1Enemy, &lane2Enemy});
    timeKillHero = step.timeKillHero;
    timeKillEnemy = step.timeKillEnemy;
    timeKillEnemy1 = step.timeKillLane[0];
    timeKillEnemy2 = step.timeKillLane[1];
    timeKillEnemy3 = step.timeKillLane[2];
    result = step.result;
    // Written on a loss alone, so 0 means that no stage of the run has been lost so far.
    if (!result) stageEnd = stage;
    // In an auto run the list holds running totals: stages of length 12 and 9 store 12 and then
    // 21. A single fight stores its own length.
    totalTimeAuto = isAuto ? totalTimeAuto + step.StageTime() : step.StageTime();
    timePassLevel.push_back(totalTimeAuto);
    return true;
}

}  // namespace game
