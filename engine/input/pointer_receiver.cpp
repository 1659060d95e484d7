/*
 * Finds the object that should receive a tap by climbing from the hit object through its parents,
 * and tells whether that object reacts to pointer events at all.
 */
#include "engine/input/pointer_receiver.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

bool HasLiveBehaviour(const Object& o) {
    for (const Behaviour* b : o.GetComponents<Behaviour>())
        if (b->IsActiveAndEnabled()) return true;
    return false;
}

}  // namespace

Object* PointerReceiverOf(Object& hit, const Object* top) {
    Object* firstWithBehaviour = nullptr;
    for (Object* o = &hit; o; o = o->Parent()) {
        for (const Selectable* s : o->GetComponents<Selectable>())
            if (s->IsActiveAndEnabled()) return o;
        // Only remembered, not returned, since a control further up still wins: a live behaviour
        // on a caption gives way to the button above it.
        if (!firstWithBehaviour && HasLiveBehaviour(*o)) firstWithBehaviour = o;
        if (o == top) break;
    }
    return firstWithBehaviour;
}

bool TakesPointerEvents(const Object* receiver) {
    if (!receiver) return false;
    for (const Behaviour* b : receiver->GetComponents<Behaviour>())
        if (b->IsActiveAndEnabled() && b->TakesPointerEvents()) return true;
    return false;
}

}  // namespace engine
