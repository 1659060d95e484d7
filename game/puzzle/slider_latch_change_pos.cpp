/*
 * Walks a piece between three stored positions, one tween at a time, while a drag is held. Start
 * fills stops_ from the markers; the drag events set dragging_, and Update repeats DragStep so
 * that a finger held still keeps the piece going. The move flag gates the steps: DragStep sets it
 * and the end of the tween clears it.
 */
#include "game/puzzle/slider_latch_change_pos.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"
#include "game/puzzle/pin_motion.h"

namespace game {

void LatchChangePos::Start() {
    engine::Object& self = GetObject();
    const engine::Handle<engine::Object>* markers[3] = {&p, &p1, &p2};
    for (int i = 0; i < 3; ++i) {
        if (*markers[i]) {
            stops_[i] = MarkerInPieceFrame(self, **markers[i]);
        } else {
            engine::log::Error("LatchChangePos '{}': stop {} has no marker; it stays in place",
                               self.Name(), i);
            stops_[i] = GetTransform().LocalPosition();
        }
    }
}

void LatchChangePos::Update() {
    if (dragging_) DragStep();
}

// The drag is held from the press to the release; a drag event on its own also counts.
void LatchChangePos::OnPointerDown(const engine::PointerEvent&) {}
void LatchChangePos::OnPointerUp(const engine::PointerEvent&) {
    dragging_ = false;
}
void LatchChangePos::OnBeginDrag(const engine::PointerEvent&) {
    dragging_ = true;
    DragStep();
}
void LatchChangePos::OnDrag(const engine::PointerEvent&) {
    dragging_ = true;
    DragStep();
}
void LatchChangePos::OnEndDrag(const engine::PointerEvent&) {
    dragging_ = false;
}

void LatchChangePos::DragStep() {
    if (move) return;
    move = true;
    int target;
    switch (pos) {
        case 0:
            target = 1;
            next = true;
            break;
        case 1:
            target = next ? 2 : 0;
            next = !next;
            break;
        case 2:
            // `next` became false on the way here from stop 1, so the following step from 1 leads
            // back to 0.
            target = 1;
            break;
        default:
            return;  // locked: `move` stays set
    }
    // Changed before the tween runs, so during a move `pos` is already the stop being approached.
    pos = target;
    auto* tweens = TweensOf(GetWorld(), "LatchChangePos");
    if (!tweens) return;
    // The callback holds a handle, not `this`, because the piece may be gone when it runs.
    engine::Handle<LatchChangePos> me = engine::HandleOf(this);
    tweens->MoveLocal(GetObject(), stops_[target], time)
        .SetEase(engine::Ease::Linear)
        .OnComplete([me] {
            if (LatchChangePos* s = me.Get()) s->move = false;
        });
}

}  // namespace game
