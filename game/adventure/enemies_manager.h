#pragma once
// The enemy block of the adventure battle: three lanes, one behind the other, walking left as
// one toward the hero. It loads a stage's enemies from the stage table into the lanes, counts
// the lanes that still hold enemies and, when the last one empties, decides what follows:
//
//   "AdvState"          last lane emptied, below the last stage      at the last stage
//   0 never played      fight ends: AdvState 1, ShowClearStage        the same
//   1 training          next wave of the same stage                   fight ends
//   2 single fight      fight ends: AdvState 1, ShowClearStage        the same
//   3 auto fight        next wave of the next stage ("CurStage" + 1)  fight ends
//
// The next wave waits 0.5 s, moves the block 9.2 ahead of the hero (not in the first 10 real
// seconds after launch, when the scene's own layout stands, unless the wave follows a cleared
// stage: the hero has walked on from it, and a wave left there would stand behind him), waits
// 0.5 s, empties the lanes,
// loads the stage, waits 0.3 s and walks again. Every wait is in scaled game time.
//
// Bus: StopAndFight stops the block; ClearLane, FirstPlay, Fight and ContinueFightAfk run the
// operations below. Posts EnemyRun, ShowClearStage and UpdateUIAdv. The stage table comes from
// DataManager::instance; the background art from the World's BattleBackdrop service.

#include <array>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "game/core/singleton_mono.h"

namespace game {

class LaneEnemy;
struct StageProperties;

class EnemiesManager : public SingletonMono<EnemiesManager> {
  public:
    static constexpr int kLanes = 3;
    static constexpr float kNewWaveAhead = 9.2f;   // how far a new wave is put ahead
    static constexpr float kResetX = 5.f;          // the block's local x after a reset
    static constexpr double kLaunchSettle = 10.0;  // real seconds the scene's layout stands

    // --- tunables ---
    engine::Handle<engine::Object> Hero;  // what projectiles aim at
    engine::Handle<LaneEnemy> laneEnemy0, laneEnemy1, laneEnemy2;
    float speed = 1.5f;  // units per second of scaled time
    // The last stage, where an auto fight ends, when set here (above 0); otherwise the
    // page HUD's (AdventureHud::MaxStage), or without a HUD the stage table's last row.
    int maxStage = 0;

    // --- state ---
    bool run = false;
    int stage = 0;
    std::vector<std::string> lane0Enemy{3}, lane1Enemy{3}, lane2Enemy{3};
    int laneNum = 0;  // lanes still holding enemies in this wave

    void Awake() override;
    void Start() override;
    void Update() override;

    // stage 1, "CurStage" 1, saved.
    void SetUpFirstPlay();
    // In a single or auto fight moves on to "CurStage" + 1 (saved); walks, loads the stage and
    // sends the enemies running 0.5 s later.
    void Fight();
    // Spawns the enemies of `stage` into the three lanes; a lane with no text is closed at
    // once, without a ClearLane. A stage outside the table, or a lane text that does not
    // parse, is logged and loads nothing for it.
    void LoadDataStage();
    // One lane has been emptied (the ClearLane event).
    void ClearLane();
    // stage = "CurStage", then the next-wave sequence.
    void ContinueFightAfk();
    // One frame of walking.
    void Run();
    // Walking, at local (5, 0, 0), lanes emptied at once; a pending wave is dropped.
    void ResetAll();

    // The stage an auto fight ends at: maxStage, else the HUD's, else the table's last row.
    int LastStage() const;
    LaneEnemy* Lane(int index) const;

  private:
    engine::Coroutine _DelayRun();
    // `afterClear`: the wave follows a cleared stage, which the hero has walked on from.
    engine::Coroutine _NextWave(bool afterClear);
    void ResetLanes();
    void LoadLane(int index, const std::string& text);
    const StageProperties* StageRow(int number) const;
    std::vector<std::string>& LaneTexts(int index);
};

}  // namespace game
