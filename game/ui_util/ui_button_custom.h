#pragma once
// The press feel and click sound of a button: while the player holds it, the button sits 0.05
// smaller and 5 units lower; a click plays the click sound (the home start button, an object
// named "BtnStartPuzzle", plays the start-game clip instead).
//
// Put it on the object of a Button. It takes presses only while that button is interactable
// and enabled, and one press at a time. A release puts back only a press it made, so a button
// that became pressable between press and release does not creep upwards.

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
}

namespace game {

class UIButtonCustom : public engine::Behaviour {
  public:
    static constexpr float kPressedScaleDrop = 0.05f;
    static constexpr float kPressedDrop = 5;  // canvas units
    static constexpr std::string_view kStartButtonName = "BtnStartPuzzle";

    engine::Handle<engine::Button> btn;
    // The element's resting uniform scale, from its x scale (1 when that is 0).
    float localSacleXOrinignal = 1;
    bool bDown = false;  // pressed and not yet released

    void Awake() override;
    void OnPointerDown(const engine::PointerEvent&) override;
    void OnPointerUp(const engine::PointerEvent&) override;

    // The click: the click sound (or the start-game clip), and the press is over.
    void ResetDown();

  private:
    bool ButtonTakesPresses() const;
};

}  // namespace game
