/*
 * Shows a lost fight for a moment and then puts the adventure back into training without any
 * input. OnEnable starts the slide in and the _Show coroutine, which slides the content out again
 * and calls ClosePanel. The positions are all measured from rest_, taken once in Awake.
 */
#include "game/adventure_ui/panel_lose_adv.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_system.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure_ui/adventure_ui.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/sound_player.h"

namespace game {

void PanelLoseAdv::Awake() {
    // Read before OnEnable shifts the content; taken later, the rest position could already
    // include the 1600 unit offset.
    if (engine::Object* c = Container.Get())
        rest_ = c->GetTransform().LocalPosition();
    else
        engine::log::Error("PanelLoseAdv on '{}': Container is not set", Name());
}

void PanelLoseAdv::OnEnable() {
    PlaySound(GetWorld(), SoundId::LoseAdv);
    if (engine::Object* c = Container.Get()) {
        c->GetTransform().SetLocalPosition(engine::Vec3{rest_.x + kSlideOffset, rest_.y, rest_.z});
        Slide(rest_.x);
    }
    StartCoroutine(_Show());
}

void PanelLoseAdv::Slide(float toX) {
    engine::Object* c = Container.Get();
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    if (!c) return;
    if (!tweens) {
        engine::log::Error("PanelLoseAdv on '{}': the world has no tween system", Name());
        c->GetTransform().SetLocalPosition(engine::Vec3{toX, rest_.y, rest_.z});
        return;
    }
    // The slide in may still be running when the slide out begins, and two tweens would pull x in
    // opposite directions.
    tweens->KillAllOf(*c);
    tweens->MoveLocalX(*c, toX, kSlideSeconds).SetEase(engine::Ease::OutQuad);
}

engine::Coroutine PanelLoseAdv::_Show() {
    // Counted from the start of the slide in, so at normal game speed the content rests for about
    // 0.9 s (1.5 - 0.6).
    co_await engine::WaitForSecondsRealtime(kShownSeconds);
    Slide(rest_.x + kSlideOffset);
    co_await engine::WaitForSecondsRealtime(kClosingSeconds);
    ClosePanel();
}

void PanelLoseAdv::ClosePanel() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = AdventureStoreOf(world);
    store.SetInt(KeySave::CurStage, store.GetInt(KeySave::CurStage, 0) - 1);
    if (AdventureUI* hud = AdventureUI::instance.In(world).handle.Get()) hud->ShowBtnfight();
    // Stage and state are stored before the events go out, so that listeners reading them find the
    // new values.
    store.SetInt(KeySave::AdvState, 1);
    store.Save();
    EventDispatcherExtension::PostEvent(this, EventID::ContinueFightAfk);
    // The page's stage lines still read the lost fight's stage: they show training again.
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIAdv);
    GetObject().SetActive(false);
}

}  // namespace game
