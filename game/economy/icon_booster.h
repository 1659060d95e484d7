#pragma once
// A running buff's icon on the adventure HUD: full colour with the minutes left while the buff
// runs, dimmed with "0 min" otherwise. The HUD's booster loop decides which.

#include <string>

#include "engine/core/behaviour.h"
#include "game/economy/ui_hooks.h"

namespace game {

class IconBooster : public engine::Behaviour {
  public:
    static constexpr engine::Color kActiveColor{1, 1, 1, 1};
    static constexpr engine::Color kDimmedColor{60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 60 / 255.0f};

    ImageHook imgBooster;
    ImageHook imgbgMinNumber;
    std::string txtMinNum;
    engine::Color txtMinNumColor = kActiveColor;

    void Active();
    void UnActive();
    // "<min> min".
    void SetTextMin(int min);
};

}  // namespace game
