/*
 * Slides a pin between its start place and its pulled-out place. Start derives both positions; a
 * request goes through DragLatch, which refuses it or calls MoveLatch, and the end of the tween
 * calls CompleteMove for the results. `end` always holds the target of the next move, so
 * alternating pins have it switched as soon as a move begins, not when it completes.
 */
#include "game/puzzle/latch.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween_system.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_tag.h"
#include "game/core/sound_player.h"
#include "game/puzzle/pin_motion.h"

namespace game {

void Latch::Start() {
    engine::Object& self = GetObject();
    start = GetTransform().LocalPosition();
    float d = 0;
    if (P0 && P1) {
        engine::Vec3 span = P1->GetTransform().LocalPosition() - P0->GetTransform().LocalPosition();
        d = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z);
    } else
        engine::log::Error("Latch '{}': markers P0 and P1 are not both set; the pin cannot slide",
                           self.Name());
    // Without a turn about z the pin's x axis is taken as its parent's, so the distance is simply
    // added: start.x 1 and d 1.5 give end1.x 4.
    if (GetTransform().LocalRotationQuat().z == 0) {
        end1 = {start.x + 2 * d, start.y, start.z};
    } else {
        // Along the pin's own axis, at the height of its P0 end, taken back into the frame
        // the pin moves in (so an offset or rotated parent does not throw it elsewhere).
        float y0 = P0 ? P0->GetTransform().LocalPosition().y : 0;
        end1 = PiecePointInParentFrame(self, {2 * d, y0});
    }
    end = end1;
    if (!self.CompareTag(KeyTag::Ghim)) ready = true;
}

void Latch::OnPointerDown(const engine::PointerEvent&) {
    if (latchType != LatchType::Control) DragLatch();
}

void Latch::DragLatch() {
    if (ready && GetWorld().Clock().TimeScale() != 0) {
        MoveLatch(end, hideOnEnd);
    } else {
        PlaySound(GetWorld(), SoundId::CollGhim);
    }
}

void Latch::MoveLatch(engine::Vec3 endd, bool /*hideOneEnd*/) {
    PlaySound(GetWorld(), SoundId::DragLatch);
    if (hideOnEnd)
        if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);

    if (auto* tweens = TweensOf(GetWorld(), "Latch")) {
        // If a second move begins while the first runs, moveId_ becomes 2 and the first setter,
        // still holding 1, stops matching.
        unsigned id = ++moveId_;
        engine::Object& self = GetObject();
        engine::Handle<Latch> me = engine::HandleOf(this);
        tweens
            ->To<engine::Vec3>(
                self, [&self] { return self.GetTransform().LocalPosition(); },
                [me, id](engine::Vec3 p) {
                    // Only the latest move places the pin; earlier ones just run out.
                    if (Latch* l = me.Get(); l && l->moveId_ == id)
                        l->GetTransform().SetLocalPosition(p);
                },
                endd, time)
            .SetEase(ease)
            .OnComplete([me] {
                if (Latch* l = me.Get()) l->CompleteMove();
            });
    }

    // The running move got its target by value, so this changes only the next one. From drag
    // false, the first move goes to end1 and leaves `end` at start; the second goes back and
    // leaves `end` at end1.
    if (latchType == LatchType::MultiMove || latchType == LatchType::Control) {
        if (drag) {
            drag = false;
            end = end1;
        } else {
            drag = true;
            end = start;
        }
    }
}

void Latch::CompleteMove() {
    engine::Object& self = GetObject();
    ClickDone = true;
    if (effClick) effClick->SetActive(false);
    // Deactivating the pin does not leave this function: the ListChot objects and the OpenHero
    // event are still handled below.
    if (hideOnEnd) self.SetActive(false);
    if (self.CompareTag(KeyTag::Ghim))
        for (auto& chot : ListChot)
            if (chot) chot->SetActive(false);
    if (LatchHero) EventDispatcherExtension::PostEvent(this, EventID::OpenHero);
}

}  // namespace game
