/*
 * Plays an element's entrance by tween: PlayEntrance puts the element in its starting state, hands
 * the way back to the tween system and keeps the reference in entrance_, by which the next showing
 * can finish a run that has not ended. A scale entrance ends in EntranceDone; a move entrance has
 * no such step. _DoMove stands outside this cycle and its tween is not kept.
 */
#include "game/ui_util/tween_control.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/tween/tween_system.h"
#include "game/economy/x2_shake.h"

namespace game {

engine::TweenSystem* TweenControl::Tweens() {
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    if (!tweens) engine::log::Error("TweenControl on '{}': the world has no tween system", Name());
    return tweens;
}

void TweenControl::OnEnable() {
    if (RunOnEnable) PlayEntrance();
}

void TweenControl::PlayEntrance() {
    engine::TweenSystem* tweens = Tweens();
    if (!tweens) return;
    // Must come before the resting value is read below: a scale entrance still in its delay would
    // otherwise give 0 as its rest.
    if (entrance_.IsAlive()) entrance_.Kill(true);
    engine::Object& self = GetObject();
    engine::Transform& t = GetTransform();
    if (type == TypeTween::move) {
        engine::Object* from = point.Get();
        if (!from) {
            engine::log::Error("TweenControl on '{}': a move entrance without a start point",
                               Name());
            return;
        }
        engine::Vec3 rest = t.LocalPosition();
        // The jump happens now, not after the delay, so the element waits at the start point.
        t.SetLocalPosition(from->GetTransform().LocalPosition());
        entrance_ = tweens->MoveLocal(self, rest, time).SetDelay(delayTime).SetEase(ease);
        return;
    }
    engine::Vec2 rest = t.LocalScale();
    t.SetLocalScale({0, 0});
    // The callbacks hold a handle, so a run that outlasts this component finds null and does
    // nothing.
    auto self_ = engine::HandleOf(this);
    engine::Vec2 from{start.x, start.y};
    engine::SequenceRef run = tweens->NewSequence(self);
    // The callback stands between the delay and the tween so that growth begins at `start`, not at
    // the 0 set above.
    run.AppendInterval(delayTime)
        .AppendCallback([self_, from] {
            if (TweenControl* c = self_.Get()) c->GetTransform().SetLocalScale(from);
        })
        .Append(tweens->Scale(self, rest, time).SetEase(ease))
        .OnComplete([self_] {
            if (TweenControl* c = self_.Get()) c->EntranceDone();
        });
    entrance_ = run;
}

void TweenControl::EntranceDone() {
    engine::Object& self = GetObject();
    if (auto* rig = self.GetComponent<engine::SkeletonAnimation>()) rig->SetEnabled(true);
    if (auto* shake = self.GetComponent<X2Shake>()) shake->SetEnabled(true);
}

void TweenControl::_DoMove() {
    if (type != TypeTween::move) return;
    if (engine::TweenSystem* tweens = Tweens())
        tweens->MoveLocal(GetObject(), end, time).SetEase(ease);
}

}  // namespace game
