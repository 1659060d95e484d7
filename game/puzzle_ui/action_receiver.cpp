/*
 * Turns a button click into a call of an operation found by name. Start checks the wiring and
 * subscribes to the button; each click then reaches Run, which searches again through Find and
 * invokes the result.
 */
#include "game/puzzle_ui/action_receiver.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"

namespace game {
namespace {

ActionReceiver* ReceiverOn(engine::Object& object, std::string_view operation) {
    for (ActionReceiver* r : object.GetComponents<ActionReceiver>())
        if (r->HasAction(operation)) return r;
    return nullptr;
}

}  // namespace

ActionReceiver* ButtonAction::Find() const {
    // A live `receiver` settles the search: if it lacks the operation, the parents are not tried.
    if (engine::Object* target = receiver.Get()) return ReceiverOn(*target, operation);
    // Starts at the button's own object, then climbs to the root.
    for (engine::Object* o = &GetObject(); o; o = o->Parent())
        if (ActionReceiver* r = ReceiverOn(*o, operation)) return r;
    return nullptr;
}

void ButtonAction::Start() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::log::Error("ButtonAction on '{}': the object has no Button; '{}' is never run",
                           Name(), operation);
        return;
    }
    // Only logged; the listener is still added, since each click repeats the search.
    if (!Find())
        engine::log::Error("ButtonAction on '{}': no screen above it has the operation '{}'",
                           Name(), operation);
    button->onClick.AddListener([self = engine::HandleOf(this)] {
        if (ButtonAction* a = self.Get()) a->Run();
    });
}

void ButtonAction::Run() {
    ActionReceiver* r = Find();
    if (!r) {
        engine::log::Error("ButtonAction on '{}': nothing runs '{}'", Name(), operation);
        return;
    }
    r->Invoke(operation);
}

}  // namespace game
