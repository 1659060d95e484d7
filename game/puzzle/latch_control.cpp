/*
 * Passes press and release alike to the pin's DragLatch, so the pin alone decides whether it moves
 * and which way.
 */
#include "game/puzzle/latch_control.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/puzzle/latch.h"

namespace game {

void ControlLatch::OnPointerDown(const engine::PointerEvent&) {
    Drive();
}

void ControlLatch::OnPointerUp(const engine::PointerEvent&) {
    Drive();
}

void ControlLatch::Drive() {
    if (Latch* pin = latch.Get())
        pin->DragLatch();
    else
        engine::log::Error("ControlLatch '{}': no pin to drive", Name());
}

}  // namespace game
