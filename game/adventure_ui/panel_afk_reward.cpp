/*
 * Runs the AFK chest's panel from opening to payout. OnEnable calls SetUp, which has the battle
 * controller top the chest up, shows its content and draws the booster kind and the multiplier
 * into fields. Collect and the video path both end in Pay, which reads those same fields, so the
 * player gets what the panel showed. The paid_ flag links the two halves: SetUp clears it, Pay
 * sets it, and both paths test it first.
 */
#include "game/adventure_ui/panel_afk_reward.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/ad_service.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure/stage_rewards.h"
#include "game/adventure_ui/btn_chest.h"
#include "game/core/analytics_log.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/reward_notice.h"
#include "game/core/sound_player.h"
#include "game/economy/booster_manager.h"

namespace game {
namespace {

void SetAfkText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// The notice picture of each booster kind the chest pays (health, attack, defence).
constexpr int kAfkBoosterNotice[] = {2, 3, 4};

// The kinds follow the order of kAfkBoosterNotice; a new kind needs a case here and an entry
// there.
void AddChestBoosters(engine::World& world, int kind, int amount) {
    switch (kind) {
        case 0:
            BoosterManager::AddBhp(world, amount);
            break;
        case 1:
            BoosterManager::AddBatk(world, amount);
            break;
        default:
            BoosterManager::AddBdef(world, amount);
            break;
    }
}

}  // namespace

// Tested from the longest absence down, so the first match wins: 539 minutes gives 2 and 540 gives
// 3.
int PanelAFKReward::BoostersFor(float minutes) {
    if (minutes >= 540) return 3;
    if (minutes >= 360) return 2;
    if (minutes >= 180) return 1;
    return 0;
}

// Binds the buttons through a handle and a member pointer, so a click after the panel is gone does
// nothing. A missing button is logged and the others still work.
void PanelAFKReward::Start() {
    auto self = engine::HandleOf(this);
    auto bind = [&](const engine::Handle<engine::Button>& button, const char* field,
                    void (PanelAFKReward::*op)()) {
        if (engine::Button* b = button.Get())
            b->onClick.AddListener([self, op] {
                if (PanelAFKReward* p = self.Get()) (p->*op)();
            });
        else
            engine::log::Error("PanelAFKReward on '{}': {} is not set", Name(), field);
    };
    bind(btnCollect, "btnCollect", &PanelAFKReward::Collect);
    bind(btnCollectX, "btnCollectX", &PanelAFKReward::ClickCollectX);
    bind(btnClose, "btnClose", &PanelAFKReward::ClosePanel);
}

void PanelAFKReward::OnEnable() {
    SetUp();
}

void PanelAFKReward::SetUp() {
    engine::World& world = GetWorld();
    paid_ = false;
    AdventureManager* manager = AdventureManager::instance.In(world).handle.Get();
    // The top-up comes before the store and totaltimeAfk are read, so that the panel shows the
    // chest with the latest gains in it.
    if (manager)
        manager->AddCoinExpAfk();
    else
        engine::log::Error(
            "PanelAFKReward on '{}': no battle controller: the chest is not topped up", Name());
    engine::SettingsStore& store = AdventureStoreOf(world);
    exp = static_cast<float>(store.GetInt(KeySave::ExpAfk, 0));
    coin = static_cast<float>(store.GetInt(KeySave::CoinAfk, 0));
    SetAfkText(txtExp, fmt::format("{}", exp));
    SetAfkText(txtCoin, fmt::format("{}", coin));
    // With no controller the time is 0, which also means no boosters.
    totaltime = static_cast<float>(std::min(manager ? manager->totaltimeAfk : 0, kMaxMinutes));
    SetAfkText(txtTime, fmt::format("Total Time: {} min", totaltime));

    // Drawn from 0, 1 and 2 even when no booster is due; isBooster decides below whether it
    // counts.
    booster = world.Rng().RangeInt(0, 3);
    for (size_t i = 0; i < boosterSprites.size(); ++i)
        if (engine::Object* look = boosterSprites[i].Get())
            look->SetActive(static_cast<int>(i) == booster);
    boosterNum = BoostersFor(totaltime);
    isBooster = boosterNum > 0;
    if (engine::Object* picture = ImgBooster.Get()) picture->SetActive(isBooster);
    if (isBooster) SetAfkText(txtBooster, fmt::format("{}", boosterNum));

    // Draws of 0 to 20 out of 0 to 99 give 3, which makes the 21 percent.
    x = world.Rng().RangeInt(0, 100) < kTripleChancePercent ? 3 : 2;
    SetAfkText(txtX, fmt::format("X{}", x));
}

void PanelAFKReward::Collect() {
    if (paid_) return;
    Pay(1);
    LogEventText(GetWorld(), "idle_popup", "afk_reward_poup", "click_collect");
}

void PanelAFKReward::ClickCollectX() {
    if (paid_) return;
    engine::World& world = GetWorld();
    PlaySound(world, SoundId::ChestAfk);
    LogEventText(world, "idle_popup", "afk_reward_poup", "click_x2_ads");
    engine::AdService* ads = world.GetServices().Get<engine::AdService>();
    if (!ads) {
        engine::log::Error("PanelAFKReward on '{}': no advertising service for the video", Name());
        return;
    }
    // The handle covers a panel destroyed while the video plays, and CollectX tests paid_ again
    // because the chest may have been collected meanwhile.
    ads->ShowRewardedVideo([self = engine::HandleOf(this)] {
        if (PanelAFKReward* p = self.Get()) p->CollectX();
    });
}

void PanelAFKReward::CollectX() {
    if (paid_) return;
    Pay(x);
}

// Pays the chest and the boosters, multiplied alike: x of 3 with 2 boosters adds 6. Callers must
// test paid_ first, as nothing here does.
void PanelAFKReward::Pay(int multiplier) {
    engine::World& world = GetWorld();
    // Set before anything is paid, so a second tap during the 1.2 seconds until the panel hides
    // finds it true.
    paid_ = true;
    // On the video path ClickCollectX has already played this sound.
    if (multiplier == 1) PlaySound(world, SoundId::ChestAfk);
    AdventureManager* manager = AdventureManager::instance.In(world).handle.Get();
    if (manager)
        manager->GetResourceAfk(multiplier);
    else
        engine::log::Error("PanelAFKReward on '{}': no battle controller: the chest is not paid",
                           Name());
    if (isBooster) {
        const int amount = Times(multiplier, boosterNum);
        AddChestBoosters(world, booster, amount);
        // The clamp keeps the index inside the three-entry notice table.
        StartCoroutine(_ShowBoosters(kAfkBoosterNotice[std::clamp(booster, 0, 2)], amount));
        EventDispatcherExtension::PostEvent(this, EventID::RefreshBoosterNum);
    }
    if (BtnChest* chest = btnChest.Get()) chest->NotReady();
    StartCoroutine(_Close());
}

engine::Coroutine PanelAFKReward::_ShowBoosters(int type, int amount) {
    co_await engine::WaitForSecondsRealtime(kNoticeDelay);
    if (RewardNotice* notice = GetWorld().GetServices().Get<RewardNotice>())
        notice->ShowRW(type, amount);
}

// Waits in real time, so a paused or slowed game does not hold the panel open; the booster notice,
// due after 0.5 seconds, comes first.
engine::Coroutine PanelAFKReward::_Close() {
    co_await engine::WaitForSecondsRealtime(kCloseDelay);
    ClosePanel();
}

void PanelAFKReward::ClosePanel() {
    GetObject().SetActive(false);
}

}  // namespace game
