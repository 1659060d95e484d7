/*
 * Runs a booster row: its two buttons lead to a use or to a rewarded video, and a watched video
 * ends in UseBooster as well. SetStt picks the button to show from the stored count, and runs on
 * enable, on RefreshBoosterNum and after a use. A use takes one from the count, starts or
 * lengthens the buff through BoosterManager, then announces it by event and sound and saves.
 */
#include "game/economy/booster_items.h"

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/ad_service.h"
#include "game/core/event_dispatcher.h"
#include "game/core/sound_player.h"
#include "game/economy/booster_manager.h"
#include "game/economy/economy_context.h"

namespace game {
namespace {

// The default serves X2Speed. Kinds without a booster would land there too, but UseBooster returns
// before asking for them.
EventID BuffEvent(BoosterType type) {
    switch (type) {
        case BoosterType::Atk:
            return EventID::BuffAtk;
        case BoosterType::Def:
            return EventID::BuffDef;
        case BoosterType::Hp:
            return EventID::BuffHp;
        default:
            return EventID::BuffX2Speed;
    }
}

void PlayBuffSound(engine::World& world, BoosterType type) {
    switch (type) {
        case BoosterType::Atk:
            PlaySound(world, SoundId::BuffAtk);
            break;
        case BoosterType::Hp:
            PlaySound(world, SoundId::BuffHp);
            break;
        default:  // defence, and the x2-speed booster shares its sound
            PlaySound(world, SoundId::BuffDef);
            break;
    }
}

}  // namespace

std::string_view BoosterItems::VideoEventValue(BoosterType type) {
    switch (type) {
        case BoosterType::Atk:
            return "attack_up_ads";
        case BoosterType::Def:
            return "defensive_up_ads";
        case BoosterType::Hp:
            return "recovery_hp_ads";
        case BoosterType::X2Speed:
            return "speed_x2_ads";
        default:
            return "";
    }
}

void BoosterItems::OnEnable() {
    SetStt();
}

void BoosterItems::Start() {
    // The buttons hold a handle, not the row itself, so a click after the row is gone finds null
    // and does nothing.
    auto self = engine::HandleOf(this);
    btnUse.onClick = [self] {
        if (BoosterItems* row = self.Get()) row->UseBooster();
    };
    btnGetByVideo.onClick = [self] {
        if (BoosterItems* row = self.Get()) row->WatchVideoToGet();
    };
    EventDispatcherExtension::RegisterListener(this, EventID::RefreshBoosterNum,
                                               [this] { SetStt(); });
}

void BoosterItems::SetStt() {
    // Tested before the count, since GetCount gives 0 for such a kind and the row would then offer
    // a video for it.
    if (!BoosterManager::KeysOf(boosterType)) {
        engine::log::Error("booster row '{}' names kind {}, which has no booster", Name(),
                           static_cast<int>(boosterType));
        btnGetByVideo.visible = false;
        btnUse.visible = false;
        return;
    }
    num = BoosterManager::GetCount(GetWorld(), boosterType);
    if (num <= 0) {
        btnGetByVideo.visible = true;
        btnUse.visible = false;
        return;
    }
    btnGetByVideo.visible = false;
    btnUse.visible = true;
    txtNum = "Use(" + std::to_string(num) + ")";
}

void BoosterItems::UseBooster() {
    engine::World& world = GetWorld();
    if (!BoosterManager::KeysOf(boosterType)) {
        SetStt();
        return;
    }
    num -= 1;
    BoosterManager::AddCount(world, boosterType, -1);
    BoosterManager::StartOrLengthen(world, boosterType);
    // Posted once the buff's keys are written, so a listener that asks BoosterManager finds it
    // running.
    EventDispatcherExtension::PostEvent(this, BuffEvent(boosterType));
    PlayBuffSound(world, boosterType);
    // AddCount has saved the count, but StartOrLengthen leaves its start and allowance unsaved.
    StoreOf(world).Save();
    SetStt();
}

void BoosterItems::WatchVideoToGet() {
    engine::World& world = GetWorld();
    if (engine::AdService* ads = AdsOf(world)) {
        // The video may close after the tab (or its scene) is gone.
        ads->ShowRewardedVideo([self = engine::HandleOf(this)] {
            if (BoosterItems* row = self.Get()) row->CallBackGetBooster();
        });
    }
    LogEventText(world, "idle_screen", "click_booster_up", VideoEventValue(boosterType));
    LogEventText(world, "ads_all_game", "ads_click", "ads_booster_up_idle");
}

// The granted booster is spent at once: a count of 0 goes to 1 and back to 0, the buff runs, and
// the video button stays. UseBooster takes num to -1 on the way, which SetStt puts right from the
// store.
void BoosterItems::CallBackGetBooster() {
    engine::World& world = GetWorld();
    BoosterManager::AddCount(world, boosterType, 1);
    LogEventText(world, "ads_all_game", "ads_click_complete", "ads_booster_up_idle");
    UseBooster();
    SetStt();
}

}  // namespace game
