#pragma once
// Draws a booster icon of the HUD (IconBooster on the same object) with real widgets: the
// icon's hooks tint the icon picture (with every picture drawn on it) and the minutes' plate
// as a tint would, multiplying each picture's own colour, and the minutes' text is copied
// into the Text each frame.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class IconBooster;

class IconBoosterView : public engine::Behaviour {
  public:
    engine::Handle<engine::Image> imgBooster;
    engine::Handle<engine::Image> imgbgMinNumber;
    engine::Handle<engine::Text> txtMinNum;

    void Awake() override;
    void LateUpdate() override;

  private:
    struct Tinted {
        engine::Handle<engine::Image> image;
        engine::Color own;
    };
    void Collect(const engine::Handle<engine::Image>& root, std::vector<Tinted>& into);

    engine::Handle<IconBooster> icon_;
    std::vector<Tinted> booster_, plate_;
    engine::Color textOwn_{1, 1, 1, 1};
};

}  // namespace game
