/*
 * Keeps the chest button in step with the AFK reward. Start launches an endless coroutine that
 * waits for the battle controller, then runs CheckOnce at a fixed interval. CheckOnce tops the
 * chest up, compares the controller's flag with the mark on screen, and calls ReadyGetRW or
 * NotReady when they disagree.
 */
#include "game/adventure_ui/btn_chest.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure/adventure_store.h"
#include "game/core/key_save.h"

namespace game {
namespace {

void ShowChestPart(const engine::Handle<engine::Object>& part, bool shown) {
    if (engine::Object* o = part.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void BtnChest::Start() {
    if (!btn) btn = engine::HandleOf(GetComponent<engine::Button>());
    // Only hides the picture; once the key exists, CheckOnce is what shows it again.
    if (!AdventureStoreOf(GetWorld()).HasKey(KeySave::StartTimeAfk)) ShowChestPart(imgChest, false);
    Check();
}

void BtnChest::Check() {
    StartCoroutine(_Check());
}

engine::Coroutine BtnChest::_Check() {
    for (;;) {
        // The controller stands later in the scene: the first check waits for its start, so
        // it has its stage table (still in the frame the scene loaded).
        for (;;) {
            // A missing controller ends the wait as well, so CheckOnce still runs and can report
            // it. The lookup is repeated every frame because the controller may appear or go
            // meanwhile.
            AdventureManager* manager = AdventureManager::instance.In(GetWorld()).handle.Get();
            if (!manager || manager->HasStarted()) break;
            co_await engine::NextFrame{};
        }
        CheckOnce();
        // Real time keeps the 15 s spacing the same whatever the game speed.
        co_await engine::WaitForSecondsRealtime(kCheckSeconds);
    }
}

void BtnChest::CheckOnce() {
    ++checksDone;
    engine::World& world = GetWorld();
    if (!AdventureStoreOf(world).HasKey(KeySave::StartTimeAfk)) return;
    ShowChestPart(imgChest, true);
    AdventureManager* manager = AdventureManager::instance.In(world).handle.Get();
    if (!manager) {
        // Logged once per button, or the loop would repeat the error every 15 s.
        if (!reportedNoController_)
            engine::log::Error("BtnChest on '{}': no battle controller to top the AFK chest up",
                               Name());
        reportedNoController_ = true;
        return;
    }
    // The top-up comes before getRWafkOK is read, so a chest that it fills is marked in this same
    // check.
    manager->AddCoinExpAfk();
    // Acts only when flag and mark differ. Calling ReadyGetRW on every check would cut the running
    // shake and start it afresh each time.
    if (manager->getRWafkOK && !ReadyShown())
        ReadyGetRW();
    else if (!manager->getRWafkOK && ReadyShown())
        NotReady();
}

bool BtnChest::ReadyShown() const {
    const engine::Object* mark = imgReady.Get();
    return mark && mark->ActiveSelf();
}

void BtnChest::ReadyGetRW() {
    ShowChestPart(imgReady, true);
    // The old shake loops for ever, so it must end before its reference is replaced; otherwise
    // nothing here could stop it.
    shake_.Kill();
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    if (!tweens) {
        engine::log::Error("BtnChest on '{}': the world has no tween system to shake the chest",
                           Name());
        return;
    }
    shake_ = tweens
                 ->ShakeRotation(GetObject(), kShakeSeconds, kShakeDegrees, kShakeVibrato,
                                 kShakeRandomness, true)
                 .SetEase(engine::Ease::OutQuart)
                 .SetLoops(engine::kInfiniteLoops, engine::LoopType::Restart);
}

void BtnChest::NotReady() {
    ShowChestPart(imgReady, false);
    shake_.Kill();
}

}  // namespace game
