#pragma once
// Shrinks an element on wide screens: each time it is shown, its uniform scale becomes 0.65
// when the main camera's aspect (width / height) is 0.75 or more (tablets), else 1.

#include "engine/core/behaviour.h"

namespace game {

class ScaleUIbyRatio : public engine::Behaviour {
  public:
    static constexpr float kWideAspect = 0.75f;
    static constexpr float kWideScale = 0.65f;

    void OnEnable() override;
};

}  // namespace game
