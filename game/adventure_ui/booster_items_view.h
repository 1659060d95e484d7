#pragma once
// Draws a row of the boosters tab (BoosterItems on the same object) with real widgets: taps
// on the use and video Buttons go to the row's button hooks, and each frame the hooks decide
// which of the two shows and the use button's caption ("Use(3)") is copied into its Text.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class BoosterItems;

class BoosterItemsView : public engine::Behaviour {
  public:
    engine::Handle<engine::Button> btnUse;
    engine::Handle<engine::Button> btnGetByVideo;
    engine::Handle<engine::Text> txtNum;

    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Handle<BoosterItems> row_;
};

}  // namespace game
