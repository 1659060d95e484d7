#pragma once
// The home page: coin and heart balances, the next level's label, the heart countdown, the
// start button that opens the puzzle scene, the settings buttons and the flag animation.
//
// At start it subscribes to UpdateUIMain (refresh the texts and restart the countdown
// display), ActiveDuoc and DeactiveDuoc (show or hide the two effect objects), wires its
// buttons, shows the balances and starts the countdown display and the flag.
//
// The countdown texts show only while the balance is 9 or fewer hearts. They start from the
// stored "TimeCountDownHeart" (300 when absent) and then follow the heart regeneration's
// seconds (SaveTemp::timeCountHeart) once a real second.
//
// Start with no heart left opens the more-hearts panel instead (effect objects hidden, no
// scene change); with hearts it opens the puzzle play-time interval, logs the click, puts an
// x2 time scale back to 1, saves and loads "GamePlayPuzzle". No heart is spent here.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace game {

class HomeUI : public engine::Behaviour {
  public:
    static constexpr int kCountdownShownUpTo = 9;  // hearts
    static constexpr int kFirstCountdown = 300;    // "TimeCountDownHeart" when absent
    static constexpr double kFlagDelay = 0.5;      // real seconds
    static constexpr float kFlagHoldDelay = 10.66f;
    static constexpr const char* kFlagAnimation = "animation";
    static constexpr const char* kFlagHoldAnimation = "duy_tri";

    engine::Handle<engine::Button> BtnStart;
    engine::Handle<engine::Button> BtnSetting;
    engine::Handle<engine::Button> BtnSetting1;
    engine::Handle<engine::Object> PanelSetting;
    engine::Handle<engine::Object> PanelGetHeart;
    engine::Handle<engine::Text> txtCoin, txtCoin1, txtCoin2;
    engine::Handle<engine::Text> txtHeart, txtHeart1;
    engine::Handle<engine::Text> txtLevel;
    engine::Handle<engine::Text> txtTimeCountDown, txtTimeCountDown1;
    engine::Handle<engine::SkeletonAnimation> skeletonGraphic;
    engine::Handle<engine::Object> Duoc1, Duoc2;
    int time = 0;  // seconds shown on the countdown

    void Start() override;

    void UpdateUI();
    // Restarts the countdown display from the stored countdown.
    void RefreshCountDown();
    void SetStt();
    void StartPuzzle();
    void ShowSetting();
    void SetActiveDuoc(bool active);
    void PlayFlag();

  private:
    void ShowCountDown(int seconds);
    engine::Coroutine CountDownDisplay();
    engine::Coroutine FlagSequence();

    engine::CoroutineId countDown_ = 0;
};

}  // namespace game
