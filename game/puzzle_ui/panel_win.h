#pragma once
// The win panel. When first shown it pays the level's coin reward, shows the progress through
// the current group of five levels (the bar grows to the won level's marker), advances the
// saved level (not past the last one), and at levels 25, 45, 65 ... invites the player into the
// adventure mode (next disabled until the invitation is answered). A rewarded video doubles
// the reward once. The HUD shows it on Win; next is the HUD's Next.

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "game/puzzle_ui/action_receiver.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class ItemLevelWin;

class PanelWin : public engine::Behaviour, public ActionReceiver {
  public:
    static constexpr float kBarStep = 0.005f;
    static constexpr double kBarStepSeconds = 0.04;  // real time
    static constexpr double kInvitationDelay = 1.5;  // real time
    static constexpr float kHandBob = 30;            // canvas units
    static constexpr float kHandBobSeconds = 0.45f;

    int level = 0;  // puzzle level mod 5 (0: fifth of its group)
    int CoinReward = 0;
    int _coin = 0;
    engine::Handle<engine::Text> txtCoinReward;
    engine::Handle<engine::Text> txtCompleteLevel;
    std::vector<engine::Handle<ItemLevelWin>> itemLevelWins;
    engine::Handle<engine::Image> LevelBar;
    // The title; it pops in when the panel opens.
    engine::Handle<engine::Object> skeletonGraphic;
    float unit = 0;  // bar growth still to animate
    engine::Handle<engine::Button> btnX2;
    engine::Handle<engine::Text> txtBtnX2;
    engine::Handle<engine::Button> btnNext;
    engine::Handle<engine::Object> CircleFollow;
    engine::Handle<engine::Object> hand;
    engine::Handle<engine::Object> btnHome;
    engine::Handle<engine::Object> txtUnlock;

    void Start() override;

    void ShowBar();
    void WatchVideoX2();
    // The video's reward: pays the reward a second time; the button goes inactive.
    void SetX2();
    void BackHome();
    void ShowTutToAdv();
    void ContinuePuzzle();

    // Level 25, and every 20 levels after it.
    static bool IsInvitationLevel(int level);

    bool Invoke(std::string_view operation) override;
    bool HasAction(std::string_view operation) const override;

  private:
    engine::Coroutine _ShowBar();
    engine::Coroutine _PlayCoin();
    void MarkWonLevel();
    static const std::array<NamedAction<PanelWin>, 3> kActions;
};

}  // namespace game
