/*
 * Connects a BoosterItems row to real widgets in both directions. Awake finds the row and forwards
 * button clicks to its hooks; LateUpdate copies the hooks' state and the caption back to the
 * widgets. The row stays the source of truth, and without one the view does nothing beyond logging
 * the error.
 */
#include "game/adventure_ui/booster_items_view.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/booster_items.h"

namespace game {

void BoosterItemsView::Awake() {
    BoosterItems* row = GetComponent<BoosterItems>();
    if (!row) {
        engine::log::Error("BoosterItemsView on '{}': no BoosterItems on the object", Name());
        return;
    }
    row_ = engine::HandleOf(row);
    // hook is a pointer to member, so one lambda serves both buttons. An unset button is logged
    // and skipped without stopping the other.
    auto bind = [&](const engine::Handle<engine::Button>& button, const char* field,
                    ButtonHook BoosterItems::*hook) {
        engine::Button* b = button.Get();
        if (!b) {
            engine::log::Error("BoosterItemsView on '{}': {} is not set", Name(), field);
            return;
        }
        // The listener outlives Awake, so it captures a handle and the hook by value and looks up
        // both view and row again at each click.
        b->onClick.AddListener([self = engine::HandleOf(this), hook] {
            BoosterItemsView* view = self.Get();
            if (BoosterItems* r = view ? view->row_.Get() : nullptr) (r->*hook).Press();
        });
    };
    bind(btnUse, "btnUse", &BoosterItems::btnUse);
    bind(btnGetByVideo, "btnGetByVideo", &BoosterItems::btnGetByVideo);
}

void BoosterItemsView::LateUpdate() {
    const BoosterItems* row = row_.Get();
    if (!row) return;
    auto show = [](const engine::Handle<engine::Button>& button, const ButtonHook& hook) {
        engine::Button* b = button.Get();
        if (!b) return;
        // Writes only on a difference, so an unchanged button is not set again every frame.
        if (b->GetObject().ActiveSelf() != hook.visible) b->GetObject().SetActive(hook.visible);
        if (b->Interactable() != hook.interactable) b->SetInteractable(hook.interactable);
    };
    show(btnUse, row->btnUse);
    show(btnGetByVideo, row->btnGetByVideo);
    if (engine::Text* t = txtNum.Get()) t->SetText(row->txtNum);
}

}  // namespace game
