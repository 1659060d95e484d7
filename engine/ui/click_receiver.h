#pragma once
// Lets the graphics of the canvas on the same object take taps. Without an enabled one, a
// canvas still draws but the pointer passes through its elements (to whatever lies below,
// another canvas or the world). Each canvas needs its own: a nested canvas is not served by
// its parent's.

#include "engine/core/behaviour.h"

namespace engine {

class ClickReceiver : public Behaviour {};

}  // namespace engine
