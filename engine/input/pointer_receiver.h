#pragma once
// Which object a tap on a hit object is for. The pointer hits a graphic or a collider; the
// events go to the behaviours of the nearest object, from the hit one up through its parents
// (no further than `top`), that carries a control (a button, toggle or text input), or failing
// that the nearest that carries any enabled behaviour on an active object. So a tap on a
// button's caption clicks the button, and a behaviour on a child of a button does not take
// the button's taps. Plain data components (images, texts, colliders) receive nothing.

namespace engine {

class Object;

// Null when no object on the way carries a behaviour; the hit still blocks what lies below.
Object* PointerReceiverOf(Object& hit, const Object* top = nullptr);

// True when an enabled behaviour of `receiver` acts on pointer events
// (Behaviour::TakesPointerEvents); false for null.
bool TakesPointerEvents(const Object* receiver);

}  // namespace engine
