/*
 * Shows the reward for cleared stages, pays it and moves the stage counters on. OnEnable runs
 * SetUp, which has the battle controller work the reward out, writes the texts, draws x and marks
 * the reward as pending in the store. Collect and CollectX pay through the controller and then
 * call ClosePanel, which clears the mark, settles the counters and announces the next stage. The
 * counters must keep their old values until ClosePanel, since the title and the settling both
 * depend on the gap between them.
 */
#include "game/adventure_ui/panel_clear_stage.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/ad_service.h"
#include "engine/store/settings_store.h"
#include "engine/time/date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/adventure/adventure_hud.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure_ui/adventure_ui.h"
#include "game/core/analytics_log.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/sound_player.h"
#include "game/economy/economy_context.h"

namespace game {
namespace {

void SetPanelText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// Of the 100 draws, one gives 5, fifteen give 3 and the other 84 give 2. A value outside 0 to 99
// also gives 2.
int PanelClearStage::MultiplierFor(int r) {
    if (r == 0) return kTopMultiplier;
    if (r >= 1 && r <= 15) return kHighMultiplier;
    return kMultiplier;
}

// Three digits are a minimum width: 42 gives "stage_042", while 1234 keeps all four digits.
std::string PanelClearStage::StageEventValue(int stage) {
    return fmt::format("stage_{:03d}", stage);
}

// Listeners are added here and not in OnEnable, which runs at every opening and would stack up a
// new pair each time.
void PanelClearStage::Awake() {
    auto self = engine::HandleOf(this);
    if (engine::Button* b = btnCollect.Get())
        b->onClick.AddListener([self] {
            if (PanelClearStage* p = self.Get()) p->Collect();
        });
    else
        engine::log::Error("PanelClearStage on '{}': btnCollect is not set", Name());
    if (engine::Button* b = btnCollectX.Get())
        b->onClick.AddListener([self] {
            if (PanelClearStage* p = self.Get()) p->CollectXClick();
        });
    else
        engine::log::Error("PanelClearStage on '{}': btnCollectX is not set", Name());
}

void PanelClearStage::OnEnable() {
    SetUp();
}

void PanelClearStage::SetUp() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = AdventureStoreOf(world);
    paid_ = false;
    PlaySound(world, SoundId::WinAdv);
    // GetResourceStage has to run before the controller's coin and exp are printed further down.
    // Without a controller both show 0.
    AdventureManager* manager = AdventureManager::instance.In(world).handle.Get();
    if (manager)
        manager->GetResourceStage();
    else
        engine::log::Error("PanelClearStage on '{}': no battle controller to work out the reward",
                           Name());

    const int cur = store.GetInt(KeySave::CurStage, 0);
    // A CurStage of 0 or 1 counts as the first stage, whatever LastStage holds.
    if (cur > 1) {
        stage1 = store.GetInt(KeySave::LastStage, 0);
        stage2 = cur;
    } else {
        stage1 = stage2 = 1;
    }
    auto logStage = [&](int stage) {
        LogEventText(world, "idle_popup", "clear_stage_popup", StageEventValue(stage));
    };
    // With LastStage 3 and CurStage 7 the title reads "REWARD STAGE 4-6". A gap of exactly 2, such
    // as 3 and 5, would give the range 4-4, so it falls to the last branch and reads "REWARD STAGE
    // 4".
    if (stage2 - stage1 > 2) {
        SetPanelText(txtStage, fmt::format("REWARD STAGE {}-{}", stage1 + 1, stage2 - 1));
        for (int s = stage1; s <= stage2; ++s) logStage(s);
    } else if (stage2 == 1) {
        // Needs its own branch: stage1 is 1 here, so the general title below would say stage 2.
        SetPanelText(txtStage, "REWARD STAGE 1");
        logStage(1);
    } else {
        SetPanelText(txtStage, fmt::format("REWARD STAGE {}", stage1 + 1));
        logStage(stage1 + 1);
    }

    x = MultiplierFor(world.Rng().RangeInt(0, 100));
    SetPanelText(txtX, fmt::format("X{}", x));
    SetPanelText(txtCoinNum, std::to_string(manager ? manager->coin : 0));
    SetPanelText(txtExpNum, std::to_string(manager ? manager->exp : 0));
    // Stays 1 in the store until ClosePanel resets it, which is how a restart can tell that the
    // reward was not taken.
    store.SetInt(KeySave::IsGetRWStage, 1);
    if (stage2 == MaxStageOf(world))
        if (AdventureUI* hud = AdventureUI::instance.In(world).handle.Get()) hud->FinishAllStage();
    store.Save();
}

// Pays the plain reward. paid_ is set before the controller is called, so a repeated call returns
// at once.
void PanelClearStage::Collect() {
    if (paid_) return;
    paid_ = true;
    engine::World& world = GetWorld();
    if (AdventureManager* manager = AdventureManager::instance.In(world).handle.Get())
        manager->SetResourceStage(1);
    else
        engine::log::Error("PanelClearStage on '{}': no battle controller to pay the reward",
                           Name());
    LogEventText(world, "idle_popup", "clear_stage_popup", "click_collect");
    // The tutorial event goes out while DoneTutIdleStep3 is unset or not above 0, so it can be
    // posted at several openings.
    if (AdventureStoreOf(world).GetInt(KeySave::DoneTutIdleStep3, 0) <= 0)
        EventDispatcherExtension::PostEvent(this, EventID::CallTut3);
    ClosePanel();
}

void PanelClearStage::CollectXClick() {
    engine::World& world = GetWorld();
    LogEventText(world, "idle_popup", "clear_stage_popup", "click_x2_ads");
    LogEventText(world, "ads_all_game", "ads_click", "ads_x2_clear_stage_idle");
    engine::AdService* ads = AdsOf(world);
    if (!ads) {
        engine::log::Error("PanelClearStage on '{}': no advertising service for the video", Name());
        return;
    }
    // The video may end after the panel (or its scene) is gone.
    ads->ShowRewardedVideo([self = engine::HandleOf(this)] {
        if (PanelClearStage* p = self.Get()) p->CollectX();
    });
}

// Runs when the rewarded video pays out. The paid_ test belongs here and not only at the click,
// because Collect may have been pressed between the two.
void PanelClearStage::CollectX() {
    if (paid_) return;
    paid_ = true;
    engine::World& world = GetWorld();
    if (AdventureStoreOf(world).GetInt(KeySave::DoneTutIdleStep3, 0) <= 0)
        EventDispatcherExtension::PostEvent(this, EventID::CallTut3);
    if (AdventureManager* manager = AdventureManager::instance.In(world).handle.Get())
        manager->SetResourceStage(x);
    else
        engine::log::Error("PanelClearStage on '{}': no battle controller to pay the reward",
                           Name());
    LogEventText(world, "ads_all_game", "ads_click_complete", "ads_x2_clear_stage_idle");
    ClosePanel();
}

// Pays nothing itself; a direct call would drop the pending reward.
void PanelClearStage::ClosePanel() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = AdventureStoreOf(world);
    store.SetInt(KeySave::IsGetRWStage, 0);
    int stage = store.GetInt(KeySave::CurStage, 0);
    // LastStage is read before it is overwritten. With LastStage 3 and CurStage 7 both counters
    // become 6; with 3 and 4 the gap is 1 and both become 4.
    if (stage - store.GetInt(KeySave::LastStage, 0) > 1 && stage > 1) stage -= 1;
    store.SetInt(KeySave::LastStage, stage);
    store.SetInt(KeySave::CurStage, stage);
    if (AdventureUI* hud = AdventureUI::instance.In(world).handle.Get()) hud->ShowBtnfight();
    // After the first stage both AFK start times are set to the same moment, so the chest counts
    // from now.
    if (store.GetInt(KeySave::CurStage, 0) == 1) {
        const std::string now = engine::FormatDateTime(NowOf(world));
        store.SetInt(KeySave::LastStage, 1);
        store.SetString(KeySave::StartTimeAfkLastLevel, now);
        store.SetString(KeySave::StartTimeAfk, now);
    }
    store.SetInt(KeySave::AdvState, 1);
    store.Save();
    // Posted after the store is written, so a listener that reads the counters or AdvState gets
    // the new values. The panel hides itself last.
    EventDispatcherExtension::PostEvent(this, EventID::ContinueFightAfk);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIAdv);
    EventDispatcherExtension::PostEvent(this, EventID::NewStage);
    GetObject().SetActive(false);
}

}  // namespace game
