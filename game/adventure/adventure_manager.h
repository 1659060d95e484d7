#pragma once
// The adventure battle's controller on the home scene. It moves no actor itself (the lanes and
// the hero run their own behaviour over the bus); it decides:
//   - how the battle picks up when the scene starts, from "AdvState":
//       0  FirstPlay is posted (stage 1, hero level 1);
//       1  ContinueFightAfk: training resumes;
//       2, 3 within 10 real seconds of launch (a cold start: the background battle of the last
//          launch is gone): an uncollected stage reward is offered again (ShowClearStage), else
//          the fight is dropped ("CurStage" = "LastStage", training);
//       2, 3 later (back from a puzzle level): resolved from the background battle's results
//          against the whole seconds e since "TimeStartFightBG": lost when e reached
//          timeKillHero, cleared when it reached timeKillEnemy (a single fight) or the run's
//          total (an auto fight), otherwise resumed through the HUD's Fight on the stage still
//          being fought (an auto fight's stage counts as done 5 s before its simulated end);
//   - the start of a fight (FightManual): single or auto, its analytics, the background battle
//     and its start time, the battlefield reset;
//   - the battlefield reset, the three scrolling background pieces and their art per band of
//     50 stages, and the camera that follows the hero while he walks;
//   - the x2-speed booster (time scale 1.7) and its 2 s timer passes;
//   - banking the minutes spent on the adventure page ("TimePlayIdle").
//   - the stage reward (computed on ShowClearStage, paid by SetResourceStage), the AFK chest
//     (topped up on NewStage) and the experience level (stage_rewards.h has the rules).
//
// It is the World's BattleBackdrop while it lives (the lanes ask it for the art of a new
// stage). The manager stands after the battlefield and the page in the scene layout, so the hero,
// the lanes and the HUD have registered their handlers when its start posts to them.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/adventure/battle_backdrop.h"
#include "game/core/world_slot.h"
#include "game/data/data_manager.h"

namespace game {

class AdventureCamera;
class BattlefieldPiece;
class HeroAdv;

class AdventureManager : public engine::Behaviour, public BattleBackdrop {
  public:
    static constexpr float kX2TimeScale = 1.7f;
    // A cold start: the scene starts within this many real seconds of launch.
    static constexpr double kColdStartSeconds = 10;
    // An auto fight's stage counts as finished this many seconds before its simulated end.
    static constexpr int kAutoGraceSeconds = 5;
    static constexpr int kStagesPerBackground = 50;
    static constexpr float kPieceSpan = 7.2f;       // distance between two background pieces
    static constexpr float kStripSpan = 21.6f;      // the three pieces end to end
    static constexpr float kResetSeconds = 1;       // real time the scrolling is held after a reset
    static constexpr float kArtSwapSeconds = 0.3f;  // real time from the fade to the new art
    static constexpr int kX2TickSeconds = 2;

    static constexpr WorldInstance<AdventureManager> instance{};

    // --- tunables of the scene ---
    engine::Handle<BattlefieldPiece> Bg0, Bg1, Bg2;
    engine::Handle<AdventureCamera> camAdventure;
    engine::Handle<HeroAdv> heroAdv;
    std::vector<std::string> listBG;  // one art per band of 50 stages (BattlefieldPiece images)

    // --- state ---
    bool run = false;
    bool followHero = false;
    const DataStage* dataStage = nullptr;
    int newLoad = 0;
    int totaltimeAfk = 0;
    bool getRWafkOK = false;
    int coin = 0, exp = 0;
    bool usedX2Booster = false;
    int bg = 0;
    bool reset = false;
    bool NewLoadScene = false;

    void Awake() override;
    void Start() override;
    // Recycles the background while the hero walks (see SetBg).
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void FightManual(bool _continue);
    void ResetAll();
    void FollowHero(bool follow);
    // Moves a piece that scrolled out of view on the left to the right end of the strip.
    void SetBg();
    // The art of the band of "CurStage"; with `fade` the HUD's overlay flashes first.
    void SetBG(bool fade) override;
    void SetX2Speed();
    void CheckX2Speed();
    void SetTimeIdle();

    // --- rewards (adventure_rewards.cpp) ---
    // `coin` and `exp` = the reward of the stages from "LastStage" to "CurStage"; the x2-speed
    // scale pauses while the result is shown.
    void GetResourceStage();
    // Pays x × `coin` and x × `exp` (the paying sequence) and logs "cash_follow".
    void SetResourceStage(int x);
    // Tops the AFK chest up to now (`totaltimeAfk`, `getRWafkOK`).
    void AddCoinExpAfk();
    // Pays x × the chest's content and empties it.
    void GetResourceAfk(int x);
    // Brings "LevelExpHeroAdv" up to the experience total, one ShowLevelUp for any rise.
    void CheckLevelExp();

  private:
    void ResolveSceneStart();
    void ResolveReturn(int advState);
    void ResumeThroughHud();
    void SetTimeScale(float scale);
    void ResetActors();
    void StartBackgroundBattle(int heroLevel, int stage, bool isAuto);
    engine::Coroutine _TimerX2Speed();
    engine::Coroutine _EndReset();
};

}  // namespace game
