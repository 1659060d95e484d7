/*
 * Moves a column between two ends, one tap at a time. Start fixes the ends and the full distance,
 * Tap either kills the running tween or starts Travel, and Arrive reverses the direction once the
 * tween completes. The `running` flag decides what a tap means and changes together with the
 * indicator.
 */
#include "game/puzzle/column_object.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"
#include "game/puzzle/pin_motion.h"

namespace game {
namespace {

float Distance3(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void ColumnObject::Start() {
    engine::Object& self = GetObject();
    // Both ends default to the column's own position, so with a marker missing the distance is 0.
    end1_ = end2_ = GetTransform().LocalPosition();
    if (point1 && point2) {
        end1_ = MarkerInPieceFrame(self, *point1);
        end2_ = MarkerInPieceFrame(self, *point2);
    } else {
        engine::log::Error("ColumnObject '{}': point1 and point2 are not both set; it stays put",
                           self.Name());
    }
    distance = Distance3(end1_, end2_);
    unitTime = moveTime;
}

void ColumnObject::OnPointerDown(const engine::PointerEvent&) {
    Tap();
}

void ColumnObject::Tap() {
    if (running) {
        // isMoveLeft is left alone here, so the next tap heads for the same end.
        travel_.Kill();
        running = false;
        ShowRunning(false);
    } else {
        running = true;
        ShowRunning(true);
        Travel();
    }
}

void ColumnObject::Travel() {
    // With ends 4 apart and moveTime 2, a column stopped 1 short of its target gets 1 / 4 * 2 =
    // 0.5 seconds.
    engine::Vec3 target = isMoveLeft ? end1_ : end2_;
    // Two ends in one place make no distance to share out: the travel is instant.
    unitTime =
        distance > 0 ? Distance3(GetTransform().LocalPosition(), target) / distance * moveTime : 0;
    auto* tweens = TweensOf(GetWorld(), "ColumnObject");
    if (!tweens) return;
    engine::Handle<ColumnObject> me = engine::HandleOf(this);
    travel_ = tweens->MoveLocal(GetObject(), target, unitTime)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([me] {
                      if (ColumnObject* c = me.Get()) c->Arrive();
                  });
}

void ColumnObject::Arrive() {
    running = false;
    ShowRunning(false);
    isMoveLeft = !isMoveLeft;
}

void ColumnObject::ShowRunning(bool on) {
    if (btnOn) btnOn->SetActive(on);
    if (btnOff) btnOff->SetActive(!on);
}

}  // namespace game
