#pragma once
// The background battle: when a fight starts, its outcome is computed in closed form (see
// stage_simulation.h) from the hero's start values and the stage and enemy tables, so the
// puzzle's notices and the home scene's return can tell how it went without the live battle.
//
// Persistent: the first one to start survives scene changes and is the World's
// BackgroundBattle service until it is destroyed; a later copy destroys its own object. The
// results live in memory only: a new launch starts without them.
//
// Run: SimulationWar computes the first stage at once; an auto run then computes one more
// stage per frame until the hero falls or the stage table's last row is cleared. The steps
// are a sequence of this object, so they go on across a scene change.

#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "game/adventure/stage_simulation.h"
#include "game/core/background_battle.h"
#include "game/core/world_slot.h"
#include "game/data/data_manager.h"

namespace game {

class HeroAdv;

class WarOnBgManager : public engine::Behaviour, public BackgroundBattle {
  public:
    // result, totalTimeAuto, stageEnd, timeKillHero, timeKillEnemy, timeKillEnemy1..3,
    // startStage, curPushStage and timePassLevel come from BackgroundBattle.

    // The hero of the battle, taken from the battle controller when a run starts; a run takes
    // his start values (attack, defence, health with his boosters). Without one bound (no home
    // scene, or a scene without its hero) the run takes the hero table's row (StartValues).
    engine::Handle<HeroAdv> heroAdv;
    // The enemy tables by kind, found by name when the object wakes ("enemyProperties0" ..).
    std::array<TableRef<DataEnemy>, kEnemyKinds> dataEnemy = DefaultEnemyTables();
    // The split lane entries of the last simulated stage, as written ("B4_15", "2_3").
    std::vector<std::string> lane0Enemy, lane1Enemy, lane2Enemy;

    static constexpr WorldInstance<WarOnBgManager> instance{};

    void Awake() override;
    // The first one to start persists; a later copy destroys its own object.
    void Start() override;
    void OnDestroy() override;

    // Starts a run at `stage`: clears the results, takes the bound hero's start values, and
    // simulates `stage` at once; `isAuto` goes on one stage per frame until the hero falls.
    // A run still stepping is stopped first. A stage without a row is logged and simulates
    // nothing (timePassLevel stays empty).
    void SimulationWar(int heroLevel, int stage, bool isAuto);

    // The values a run starts with: the hero table's row for `heroLevel` with the running
    // attack, defence and health boosters' 20 % (as the hero loads them). Level 0 (never
    // stored) is level 1; zeros, logged, for a level without a row.
    HeroStartValues StartValues(int heroLevel) const;

  private:
    static std::array<TableRef<DataEnemy>, kEnemyKinds> DefaultEnemyTables();
    const DataStage* StageTable() const;
    const DataHeroAdv* HeroTable() const;
    engine::Coroutine StepStages(HeroStartValues hero, int stage, bool isAuto);
    // One stage step; false when the stage has no row (the run cannot go on).
    bool StepStage(HeroStartValues hero, int stage, bool isAuto);

    engine::CoroutineId run_ = 0;
};

}  // namespace game
