/*
 * Switches between the pages of a tab row. A click goes through Select, which turns the other tabs
 * of the group off and then this one on; SetSelected does the showing, hiding and colouring. Each
 * tab holds its own state, so exclusivity rests on every tab listing the others.
 */
#include "game/adventure_ui/adventure_tab.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void AdventureTab::Awake() {
    if (!button) button = engine::HandleOf(GetComponent<engine::Button>());
}

void AdventureTab::Start() {
    engine::Button* b = button.Get();
    if (!b) {
        engine::log::Error("AdventureTab '{}': no button to switch the page with", Name());
        return;
    }
    if (!page) engine::log::Error("AdventureTab '{}': page is not set", Name());
    // The handler holds a handle instead of `this`, so a click after the tab is gone does nothing.
    b->onClick.AddListener([self = engine::HandleOf(this)] {
        if (AdventureTab* tab = self.Get()) tab->Select();
    });
    // Applies the initial state to this tab's own page and colours; the others do the same in
    // their Start.
    SetSelected(selected);
}

void AdventureTab::Select() {
    for (const auto& other : group)
        if (AdventureTab* tab = other.Get(); tab && tab != this) tab->SetSelected(false);
    SetSelected(true);
}

void AdventureTab::SetSelected(bool on) {
    selected = on;
    if (engine::Object* p = page.Get()) p->SetActive(on);
    if (engine::Image* face = imgFace.Get()) face->SetColor(on ? selectedColor : idleColor);
    if (engine::Text* label = txtLabel.Get())
        label->SetColor(on ? selectedLabelColor : idleLabelColor);
}

}  // namespace game
