/*
 * Shows the adventure button as locked or open according to saved progress. CheckLock reads the
 * settings store and picks Lock or Unlock; Unlock also starts the endless sword tweens when a
 * fight is under way, and keeps them in rock1_ and rock2_ so a later call can end them.
 */
#include "game/adventure_ui/btn_adventure.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/key_save.h"

namespace game {
namespace {

// A white tint: the picture in its own colours, at `alpha`.
void Tint(const engine::Handle<engine::Image>& image, float alpha) {
    if (engine::Image* i = image.Get()) i->SetAlpha(alpha);
}

void Show(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

// An unset image gives an empty handle, which Show then ignores.
engine::Handle<engine::Object> ObjectOf(const engine::Handle<engine::Image>& image) {
    engine::Image* i = image.Get();
    return i ? i->GetObject().GetHandle() : engine::Handle<engine::Object>{};
}

}  // namespace

void BtnAdventure::Start() {
    if (!btn) btn = engine::HandleOf(GetComponent<engine::Button>());
    CheckLock();
}

void BtnAdventure::CheckLock() {
    auto* store = GetWorld().GetServices().Get<engine::SettingsStore>();
    if (!store) {
        engine::log::Error("BtnAdventure on '{}': the world has no settings store", Name());
        return;
    }
    // Both comparisons are strict: CurrentLevel 25 is still locked and 26 opens. AdvState 1 leaves
    // the swords still, 2 sets them rocking.
    if (store->GetInt(KeySave::CurrentLevel, 0) > kUnlockAfterLevel)
        Unlock(store->GetInt(KeySave::AdvState, 0) > 1);
    else
        Lock();
}

void BtnAdventure::Lock() {
    locked_ = true;
    if (engine::Button* b = btn.Get()) b->SetEnabled(false);
    Tint(imgShield, kLockedAlpha);
    Tint(imgSword2, kLockedAlpha);
    Show(ObjectOf(imgSword1), false);
    Show(imgLock, true);
}

void BtnAdventure::StopRocking() {
    rock1_.Kill();
    rock2_.Kill();
}

void BtnAdventure::Unlock(bool fight) {
    locked_ = false;
    // CheckLock can run many times, and these tweens never finish by themselves. Without the kill,
    // each new pass would add another pair to the same swords.
    StopRocking();
    if (engine::Button* b = btn.Get()) b->SetEnabled(true);
    Tint(imgShield, 1);
    Tint(imgSword2, 1);
    Show(imgLock, false);
    if (!fight) {
        Show(ObjectOf(imgSword1), false);
        return;
    }
    Show(ObjectOf(imgSword1), true);
    Tint(imgSword1, 1);
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    // The button is already open and its pictures set by now, so a missing tween system costs only
    // the rocking.
    if (!tweens) {
        engine::log::Error("BtnAdventure on '{}': the world has no tween system", Name());
        return;
    }
    // A missing picture yields an empty TweenRef, so the other sword still rocks. With Yoyo, one
    // swing out and back takes two loops of 0.5 s, 1 s in all.
    auto rock = [&](const engine::Handle<engine::Image>& sword, float degrees) {
        engine::Image* image = sword.Get();
        if (!image) return engine::TweenRef{};
        return tweens->RotateLocal(image->GetObject(), degrees, kRockSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    };
    rock1_ = rock(imgSword1, kRockDegrees);
    // The opposite sign makes the swords swing against each other.
    rock2_ = rock(imgSword2, -kRockDegrees);
}

}  // namespace game
