#pragma once
// Draws the HUD's x2-speed button (BtnX2SpeedPuzzle on the same object) with real widgets:
// taps on the Button go to the behaviour's button hook, its label and arrow colours are
// copied to the Text and Images every frame, and its effect hooks spin the ring and blink the
// arrows with tweens in game time.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class BtnX2SpeedPuzzle;

class BtnX2SpeedView : public engine::Behaviour {
  public:
    static constexpr float kRingTurnSeconds = 1.0f;
    static constexpr float kArrowBlinkSeconds = 0.3f;

    engine::Handle<engine::Button> button;  // the control; this object's Button when unset
    engine::Handle<engine::Text> txtNum;
    engine::Handle<engine::Image> imgCircle;
    engine::Handle<engine::Image> imgArrow1;
    engine::Handle<engine::Image> imgArrow2;

    void Awake() override;
    void LateUpdate() override;

  private:
    void StartEffects();
    void StopEffects();
    engine::Handle<BtnX2SpeedPuzzle> x2_;
};

}  // namespace game
