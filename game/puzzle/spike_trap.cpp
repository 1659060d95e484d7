/*
 * Moves a spike to a fixed end point and lets two trigger areas control it. The plate calls Action
 * once, the holding area calls StopMove when a pin enters and ContinueMove once none is left. Both
 * thrusts go through Thrust, which keeps its tween in thrust_ so that a later call can kill it.
 */
#include "game/puzzle/spike_trap.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween_system.h"
#include "game/core/key_tag.h"
#include "game/puzzle/pin_motion.h"

namespace game {

void PileControl::Start() {
    // Fallback target: without a marker a thrust ends where the spike already stands.
    end_ = GetTransform().LocalPosition();
    if (point)
        end_ = MarkerInPieceFrame(GetObject(), *point);
    else
        engine::log::Error("PileControl '{}': no end point; the spike cannot move", Name());
}

void PileControl::Action() {
    Thrust(time);
}

void PileControl::ContinueMove() {
    Thrust(timeContinue);
}

void PileControl::StopMove() {
    thrust_.Kill();
}

void PileControl::Thrust(float seconds) {
    // The old tween must go first, or two would drive the same position. The new one spends all of
    // `seconds` on the distance left, so a spike stopped near its end resumes slowly.
    thrust_.Kill();
    if (auto* tweens = TweensOf(GetWorld(), "PileControl"))
        thrust_ = tweens->MoveLocal(GetObject(), end_, seconds).SetEase(engine::Ease::Linear);
}

void ActivePileControl::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    if (fired_) return;
    auto* otherCollider = dynamic_cast<engine::Collider2D*>(info.otherCollider.Get());
    engine::Object* other = info.other.Get();
    if (!otherCollider || otherCollider->IsTrigger() || !other ||
        other->CompareTag(KeyTag::Metaball_liquid))
        return;
    fired_ = true;
    // The target is a local position, not an offset from where the plate stands.
    if (auto* tweens = TweensOf(GetWorld(), "ActivePileControl"))
        tweens->MoveLocal(GetObject(), engine::Vec3{0, -0.042f, 0}, 0.5f)
            .SetEase(engine::Ease::Linear);
    if (PileControl* spike = pileControl.Get())
        spike->Action();
    else
        engine::log::Error("ActivePileControl '{}': no spike to fire", Name());
    if (auto* own = dynamic_cast<engine::Collider2D*>(info.ownCollider.Get()))
        own->SetEnabled(false);
}

void PileTrapColl::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    engine::Object* other = info.other.Get();
    if (!other || !other->CompareTag(KeyTag::Latch)) return;
    pins_.push_back(info.other);
    if (PileControl* spike = pileControl.Get()) spike->StopMove();
}

void PileTrapColl::OnTriggerExit2D(const engine::TriggerInfo& info) {
    // Matched against the pins that entered, so a pin destroyed inside still lets go.
    auto it = std::find(pins_.begin(), pins_.end(), info.other);
    if (it == pins_.end()) return;
    // Removes one entry per exit, so a pin that entered twice must also leave twice.
    pins_.erase(it);
    // Resumes only once no pin holds it any more.
    if (std::any_of(pins_.begin(), pins_.end(),
                    [](const engine::Handle<engine::Object>& h) { return h.IsAlive(); }))
        return;
    // Only dead handles can be left here. With pins A and B inside and B destroyed, A's exit drops
    // B too and frees the spike.
    pins_.clear();
    if (PileControl* spike = pileControl.Get()) spike->ContinueMove();
}

}  // namespace game
