#pragma once
// The on-screen layer of a puzzle level: level label, heart and coin balances, the sliding
// notice strip, and the level's panels (win, lose, pause, more hearts, end, rate, confirm). It
// reacts to the level's outcome on the bus and carries the level-flow operations the panels'
// buttons call: restart (a lost level costs a heart), next level, and skip by rewarded video.
//
// One per puzzle scene, reached through bus events and through controls bound to its
// operations (ButtonAction); every restart or next level reloads the scene, so a fresh HUD
// starts each time. State kept across reloads: "CurrentLevel", "LoseNum", "ShowRate" and the
// balances. BoolLogicGame::isLose decides whether a restart spends a heart.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "game/puzzle_ui/action_receiver.h"

namespace engine {
class Button;
class Object;
class Text;
class TextInput;
}  // namespace engine

namespace game {

class UIGamePlayPuzzle : public engine::Behaviour, public ActionReceiver {
  public:
    static constexpr std::string_view kAfkFullNotice = "Your AFK CHEST is full!!!";
    static constexpr int kAfkFullMinutes = 720;
    static constexpr double kRateDelay = 1.5;   // real seconds after the win
    static constexpr float kNotiTravel = 1000;  // the notice text slides from -x to +x
    static constexpr float kNotiSeconds = 7;
    static constexpr int kLowHearts = 2;        // the heart icon pulses at or below this
    static constexpr float kNumberPop = 1.15f;  // a changed balance pops from this scale
    static constexpr float kNumberPopSeconds = 0.3f;
    // Coins paid count up on the counter (drawn above the panels' dim) over this long, then pop.
    static constexpr float kCoinCountSeconds = 0.8f;

    engine::Handle<engine::Object> PanelWin;
    engine::Handle<engine::Object> PanelLose;
    engine::Handle<engine::Object> PanelPause;
    engine::Handle<engine::Object> PanelGetHeart;
    engine::Handle<engine::Object> PanelEnd;
    engine::Handle<engine::Object> PanelRate;
    engine::Handle<engine::Object> PanelConfirmToAdv;
    engine::Handle<engine::Text> txtLevel;
    engine::Handle<engine::Text> txtHeart;
    engine::Handle<engine::Object> imgHeart;
    engine::Handle<engine::Text> txtCoin;
    engine::Handle<engine::Button> BtnSkipLevel;
    engine::Handle<engine::TextInput> inputField;
    engine::Handle<engine::Object> ImgPushNoti;
    engine::Handle<engine::Text> txtContentNoti;
    engine::Handle<engine::Object> PanelMask;
    engine::Handle<engine::Object> MaskTut;
    engine::Handle<engine::Object> BtnHomeWin;
    // The level-jump controls, shown only when the shell asks for the testing tools.
    engine::Handle<engine::Object> devTools;

    int LoseNum = -1;
    bool skip = false;
    bool isPushingNoti = false;

    void Start() override;

    // The win and lose panels come in: their Box grows from kEntranceScale to full size over
    // kEntranceSeconds (game time) with an overshoot, taking taps from the first frame.
    static constexpr float kEntranceScale = 0.6f;
    static constexpr float kEntranceSeconds = 0.35f;
    void ShowWin();
    void ShowLose();
    void ShowPause();
    void Restart();
    void RestartManual();
    void Next();
    void SkipLevel();
    void CallBackSkip();
    void ShowPanelGetHeart();
    void ShowPanelConfirmToAdv();
    void TutToAdventure();
    void PushNotify(const std::string& content);
    void UpdateUI();
    void UpdateHeartText();
    void UpdateCoinText();
    // The win moment's coins landing in the icon: the counter shows `value` (popping), ahead
    // of the balance, which the win panel then pays up to the same figure.
    void ShowLandedCoins(int value);
    void _LoadLevel();
    void Forward();
    void X2SpeedOnOff();

    // The top panel the player can close with the back key: pause, more hearts or rate.
    // Returns whether one was closed.
    bool CloseTopPanel();
    // True while any of the level's panels is shown.
    bool AnyPanelShowing() const;

    bool Invoke(std::string_view operation) override;
    bool HasAction(std::string_view operation) const override;

  private:
    void SaveLoseNum();
    // Shows `value`: a changed balance pops; with `countUp` a higher one counts up to it first.
    void ShowNumber(engine::Text& text, int value, bool countUp = false);
    void Pop(engine::Object& object);
    engine::Coroutine _ShowRate();

    void PanelEntrance(const engine::Handle<engine::Object>& panel);
    bool coinsShown_ = false;  // the first display shows the balance as it is

    static const std::array<NamedAction<UIGamePlayPuzzle>, 12> kActions;
};

}  // namespace game
