#pragma once
// The stage-cleared panel: the coins and experience won for the stages just cleared, paid once
// (Collect) or x times after a rewarded video, x drawn as the panel opens (5 with 1 chance in
// 100, 3 with 15, else 2). Closing it puts the battle back into training and starts the next
// stage.
//
// Each time it becomes visible: the stage-won sound, the controller's reward for the stages
// from "LastStage" to "CurStage", the title ("REWARD STAGE " and the stage, or the range of
// stages an auto run cleared, whose every stage is logged as "stage_NNN"), "IsGetRWStage" = 1
// (the reward is offered again if the game restarts), and at the last stage Fight and Auto go
// for good.
//
// Close: "IsGetRWStage" 0; both counters = "CurStage", one lower after a run of several stages;
// Fight and Auto back; on the first clear the AFK chest starts filling; training; then
// ContinueFightAfk, UpdateUIAdv, NewStage. A reward is paid at most once per opening: a second
// tap, or a video finishing after Collect, pays nothing.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PanelClearStage : public engine::Behaviour {
  public:
    static constexpr int kTopMultiplier = 5;   // r = 0 of 0..99
    static constexpr int kHighMultiplier = 3;  // r = 1..15
    static constexpr int kMultiplier = 2;      // the rest

    engine::Handle<engine::Text> txtStage, txtCoinNum, txtExpNum, txtX;
    engine::Handle<engine::Button> btnCollect, btnCollectX;
    int stage1 = 0, stage2 = 0;
    int x = kMultiplier;

    void Awake() override;
    void OnEnable() override;

    void Collect();
    void CollectXClick();
    void CollectX();
    void ClosePanel();

    // The multiplier for a draw r of 0..99.
    static int MultiplierFor(int r);
    // "stage_007".
    static std::string StageEventValue(int stage);

  private:
    void SetUp();
    bool paid_ = false;
};

}  // namespace game
