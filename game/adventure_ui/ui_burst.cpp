/*
 * Plays a burst by sending each child from the centre to a place recorded in Awake, then hides the
 * object when the time is up. A new Play replaces the running tweens and the pending hide, so one
 * burst does not cut the next short.
 */
#include "game/adventure_ui/ui_burst.h"

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/graphic.h"
#include "game/adventure_ui/hero_progress_context.h"

namespace game {

void UiBurst::Awake() {
    rest_.clear();
    for (engine::Object* spark : GetObject().Children())
        rest_.push_back(engine::Vec2{spark->GetTransform().LocalPosition().x,
                                     spark->GetTransform().LocalPosition().y});
}

void UiBurst::Play() {
    engine::Object& self = GetObject();
    self.SetActive(true);
    // The check needs the object switched on first; after that it fails if a parent is hidden or
    // this component is disabled.
    if (!IsActiveAndEnabled()) {
        // Its screen is not showing (the other tab is): there is no one to see it.
        self.SetActive(false);
        return;
    }
    engine::TweenSystem* tweens = hero_progress::Tweens(GetWorld());
    size_t i = 0;
    for (engine::Object* spark : self.Children()) {
        // Places are matched to children by order, so a child added after Awake has none and takes
        // no part.
        if (i >= rest_.size()) break;
        const engine::Vec2 place = rest_[i++];
        // Tweens left from an earlier burst would go on pulling the spark away from the start
        // values set below.
        if (tweens) tweens->KillAllOf(*spark);
        spark->GetTransform().SetLocalPosition(engine::Vec2{0, 0});
        spark->GetTransform().SetLocalScale(engine::Vec2{0.3f, 0.3f});
        auto* graphic = spark->GetComponent<engine::Graphic>();
        if (graphic) graphic->SetAlpha(1);
        // Without a tween system the sparks stay small at the centre until the hide.
        if (!tweens) continue;
        tweens->MoveLocal(*spark, place, seconds).SetEase(engine::Ease::OutQuart);
        tweens->Scale(*spark, 1.0f, seconds * 0.5f).SetEase(engine::Ease::OutBack);
        if (graphic) tweens->Fade(*graphic, 0, seconds).SetEase(engine::Ease::InQuad);
    }
    playing_ = true;
    // Otherwise a restart 0.5 s into a 0.7 s burst would be hidden after only 0.2 s.
    if (hide_ != engine::CoroutineId{}) StopCoroutine(hide_);
    hide_ = StartCoroutine(_HideAfter());
}

engine::Coroutine UiBurst::_HideAfter() {
    co_await engine::WaitForSeconds(seconds);
    playing_ = false;
    hide_ = {};
    GetObject().SetActive(false);
}

}  // namespace game
