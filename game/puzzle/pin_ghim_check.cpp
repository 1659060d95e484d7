#include "game/puzzle/pin_ghim_check.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/core/key_tag.h"
#include "game/puzzle/latch.h"

namespace game {

void GhimCheck::Awake() {
    if (!latchParrent)
        if (engine::Object* parent = GetObject().Parent())
            latchParrent = engine::HandleOf(parent->GetComponentInParent<Latch>());
    if (!latchParrent) engine::log::Error("GhimCheck '{}': no pin to guard", Name());
}

void GhimCheck::Start() {
    // A level made during a frame is touched by the physics step before its pieces start: a
    // crossing pin may already lie across this one.
    const bool blocked =
        std::any_of(blockers_.begin(), blockers_.end(),
                    [](const engine::Handle<engine::Object>& h) { return h.IsAlive(); });
    if (Latch* pin = latchParrent.Get()) pin->ready = !blocked;
}

bool GhimCheck::IsCrossingPin(const engine::Object* other) const {
    if (!other || !other->CompareTag(KeyTag::Ghim)) return false;
    Latch* pin = latchParrent.Get();
    return !pin || other != &pin->GetObject();
}

void GhimCheck::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    engine::Object* other = info.other.Get();
    if (!IsCrossingPin(other)) return;
    blockers_.push_back(info.other);
    if (Latch* pin = latchParrent.Get()) pin->ready = false;
}

void GhimCheck::OnTriggerExit2D(const engine::TriggerInfo& info) {
    // The exit of a destroyed pin arrives with a dead handle: match by target, not liveness.
    auto it =
        std::find_if(blockers_.begin(), blockers_.end(),
                     [&](const engine::Handle<engine::Object>& h) { return h == info.other; });
    if (it == blockers_.end()) return;
    blockers_.erase(it);
    bool stillBlocked =
        std::any_of(blockers_.begin(), blockers_.end(),
                    [](const engine::Handle<engine::Object>& h) { return h.IsAlive(); });
    if (!stillBlocked) {
        blockers_.clear();
        if (Latch* pin = latchParrent.Get()) pin->ready = true;
    }
}

void GhimCheck::OnPointerDown(const engine::PointerEvent&) {
    if (Latch* pin = latchParrent.Get(); pin && pin->latchType != LatchType::Control)
        pin->DragLatch();
}

bool GhimCheck::TakesPointerEvents() const {
    const Latch* pin = latchParrent.Get();
    return pin && pin->latchType != LatchType::Control;
}

}  // namespace game
