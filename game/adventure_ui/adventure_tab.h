#pragma once
// One of the adventure page's tab buttons (stats, boosters): a click shows the tab's page and
// hides the pages of the other tabs of its group, and lights its own face. Which page a tab
// shows is set on the tab; the HUD adds only its analytics handler to the same button.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class AdventureTab : public engine::Behaviour {
  public:
    engine::Handle<engine::Button> button;  // this object's Button when unset
    engine::Handle<engine::Object> page;
    std::vector<engine::Handle<AdventureTab>> group;  // the other tabs of the row
    engine::Handle<engine::Image> imgFace;
    engine::Handle<engine::Text> txtLabel;
    engine::Color selectedColor{1, 1, 1, 1};
    engine::Color idleColor{1, 1, 1, 1};
    engine::Color selectedLabelColor{1, 1, 1, 1};
    engine::Color idleLabelColor{1, 1, 1, 1};
    bool selected = false;  // the tab shown when the page opens

    void Awake() override;
    void Start() override;

    // Shows this tab's page, hides the group's.
    void Select();
    void SetSelected(bool on);
    bool Selected() const { return selected; }
};

}  // namespace game
