/*
 * Gives the two answers of a confirm panel two ways in: clicks wired up in Start, and operations
 * looked up by name through Invoke. Both end in the same two methods, which post an event for
 * others to act on and then hide the panel.
 */
#include "game/puzzle_ui/panel_confirm_play_idle.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/core/event_dispatcher.h"

namespace game {

// Invoke and HasAction both read this table, so a new named operation needs an entry here to be
// found by either.
const std::array<NamedAction<PanelConfirmPlayIdle>, 2> PanelConfirmPlayIdle::kActions = {{
    {"ShowTutToAdv", &PanelConfirmPlayIdle::ShowTutToAdv},
    {"ContinuePuzzle", &PanelConfirmPlayIdle::ContinuePuzzle},
}};

bool PanelConfirmPlayIdle::Invoke(std::string_view operation) {
    return RunNamed(*this, kActions, operation);
}

bool PanelConfirmPlayIdle::HasAction(std::string_view operation) const {
    return HasNamed(kActions, operation);
}

void PanelConfirmPlayIdle::Start() {
    auto self = engine::HandleOf(this);
    if (engine::Button* b = btnPlayAdv.Get())
        b->onClick.AddListener([self] {
            if (PanelConfirmPlayIdle* p = self.Get()) p->ShowTutToAdv();
        });
    if (engine::Button* b = btnContinePuzzle.Get())
        b->onClick.AddListener([self] {
            if (PanelConfirmPlayIdle* p = self.Get()) p->ContinuePuzzle();
        });
}

void PanelConfirmPlayIdle::ShowTutToAdv() {
    // The event is posted while the panel is still active; hiding it comes last.
    EventDispatcherExtension::PostEvent(this, EventID::ShowTutToAdv);
    GetObject().SetActive(false);
}

void PanelConfirmPlayIdle::ContinuePuzzle() {
    EventDispatcherExtension::PostEvent(this, EventID::ContinuePuzzle);
    GetObject().SetActive(false);
}

}  // namespace game
