#pragma once
// The puzzle HUD's x2-speed button. Each switch-on spends one charge and doubles the game's
// time scale; a second tap returns it to 1. With no charge left the label reads "AD" and a tap
// offers a rewarded video worth 10 charges, which switches x2 on at once.
//
// x2 ends by itself as soon as anything else sets the time scale below 1.5 (pause panel,
// more-hearts panel, win or lose, an interstitial); the spent charge is not returned.
//
// The ring spin and arrow blink are the UI layer's tweens: it starts them on
// onActiveSpeedEff and kills them on onStop. Stop itself leaves the ring at its angle and
// sets both arrows to opaque white.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "game/economy/ui_hooks.h"

namespace game {

class BtnX2SpeedPuzzle : public engine::Behaviour {
  public:
    ImageHook imgCircle;
    ImageHook imgArrow1;
    ImageHook imgArrow2;
    bool active = false;  // x2 is on through this button
    ButtonHook btnX2;
    std::string txtNum;  // the charge count, or "AD"
    bool effectsRunning = false;

    // Bound by the UI layer to start and kill the ring and arrow tweens.
    std::function<void()> onActiveSpeedEff;
    std::function<void()> onStop;

    void Start() override;
    void Update() override;

    void OnClickX2();
    void SetStt();
    void WatchVideoToGetX2();
    void CallBackVideo();
    void CallX2Speed();
    void ActiveSpeedEff();
    void Stop();
    // Time scale 1 -> 2 (logs "speed_x2"), 2 -> 1; any other scale is left alone.
    void X2SpeedOnOff();
};

}  // namespace game
