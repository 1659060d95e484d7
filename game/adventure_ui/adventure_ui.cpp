/*
 * Drives the adventure page: it shows the saved progress and the per-minute rates, starts and
 * stops fights, opens the result panels and keeps the booster icons current. LoadDataAndUpdateUI
 * reads the store and tables into fields and UpdateUIAdv writes those fields out, so calling the
 * second alone redraws the cached rates and experience. Events from the rest of the game arrive
 * through the listeners made in Start. `autofight` mirrors the auto toggle, and code that moves
 * the toggle silently has to set the field as well.
 */
#include "game/adventure_ui/adventure_ui.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/ad_service.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure/adventure_store.h"
#include "game/core/analytics_log.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/reward_notice.h"
#include "game/core/sound_player.h"
#include "game/data/data_manager.h"
#include "game/economy/booster_manager.h"
#include "game/economy/exp_manager.h"
#include "game/economy/icon_booster.h"
#include "game/ui_util/image_fade.h"

namespace game {
namespace {

// An unbound text is skipped without a log, so a page may leave out captions it does not use.
void SetHudText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

template <typename T>
void ShowComponentObject(const engine::Handle<T>& handle, bool shown) {
    if (T* c = handle.Get()) c->GetObject().SetActive(shown);
}

// A real number as the page writes it: "12", "1.5".
std::string HudNumber(double value) {
    return fmt::format("{}", value);
}

}  // namespace

void AdventureUI::Awake() {
    GetWorld().GetServices().Set<AdventureHud>(this);
}

void AdventureUI::OnDestroy() {
    GetWorld().GetServices().Remove<AdventureHud>(this);
}

// `instance` and the listeners are set first, then the controls, and the first draw comes after
// both. The booster loop starts last and updates the icons with its first pass.
void AdventureUI::Start() {
    instance = engine::HandleOf(this);
    using E = EventDispatcherExtension;
    E::RegisterListener(this, EventID::UpdateUIAdv, [this] { LoadDataAndUpdateUI(); });
    E::RegisterListener(this, EventID::FirstPlay, [this] { SetUpFirstPlay(); });
    E::RegisterListener(this, EventID::ShowClearStage, [this] { ShowClearStage(); });
    E::RegisterListener(this, EventID::ShowLoseStageAdv, [this] { ShowLose(); });
    // The event carries its number in a variant, so a post without an int is logged instead of
    // opening the panel with a stale skill number.
    E::RegisterListener(this, EventID::ShowPanelUnlockSkill, [this](const EventParam& p) {
        if (const int* n = std::get_if<int>(&p))
            ShowPanelUnlockSkill(*n);
        else
            engine::log::Error("AdventureUI '{}': ShowPanelUnlockSkill without a skill number",
                               Name());
    });
    E::RegisterListener(this, EventID::UpgradeHero, [this](const EventParam& p) {
        if (const int* level = std::get_if<int>(&p))
            ShowPanelEvolHerol(*level);
        else
            engine::log::Error("AdventureUI '{}': UpgradeHero without the new level", Name());
    });
    // A booster just used shows on its icon at once, not at the loop's next beat.
    for (EventID buff : {EventID::BuffAtk, EventID::BuffDef, EventID::BuffHp, EventID::BuffX2Speed})
        E::RegisterListener(this, buff, [this] { CheckBoosters(); });
    BindControls();
    LoadDataAndUpdateUI();
    StartCoroutine(_BoosterLoop());
    if (engine::AdService* ads = GetWorld().GetServices().Get<engine::AdService>())
        ads->HideBanner();
}

void AdventureUI::BindControls() {
    auto self = engine::HandleOf(this);
    // Ties a button to a member function without arguments. A missing button is logged under its
    // field name and the remaining ones are still bound. The handle in the handler makes a tap
    // harmless once the page is gone.
    auto bind = [&](const engine::Handle<engine::Button>& button, std::string_view field,
                    void (AdventureUI::*run)()) {
        engine::Button* b = button.Get();
        if (!b) {
            engine::log::Error("AdventureUI '{}': {} is not set", Name(), field);
            return;
        }
        b->onClick.AddListener([self, run] {
            if (AdventureUI* hud = self.Get()) (hud->*run)();
        });
    };
    // Bound by hand because Fight takes an argument, which the helper's member pointer cannot
    // carry.
    if (engine::Button* b = BtnFight.Get())
        b->onClick.AddListener([self] {
            if (AdventureUI* hud = self.Get()) hud->Fight(false);
        });
    else
        engine::log::Error("AdventureUI '{}': BtnFight is not set", Name());
    bind(BtnStop, "BtnStop", &AdventureUI::StopFight);
    bind(BtnStatTab, "BtnStatTab", &AdventureUI::PostEventClickStatTab);
    bind(BtnBoosterTab, "BtnBoosterTab", &AdventureUI::PostEventClickBoosterTab);
    // The chest button is laid on the page by its own template; until it is, the chest is
    // reached only through ShowPanelRWAfk.
    if (engine::Button* b = btnChest.Get())
        b->onClick.AddListener([self] {
            if (AdventureUI* hud = self.Get()) hud->ShowPanelRWAfk();
        });
    if (engine::Toggle* t = toggleAuto.Get()) {
        // The toggle takes the field's value here, and from then on the field follows the toggle
        // through ChangeAutoFight.
        t->SetIsOnWithoutNotify(autofight);
        t->onValueChanged.AddListener([self](bool) {
            if (AdventureUI* hud = self.Get()) hud->ChangeAutoFight();
        });
    } else {
        engine::log::Error("AdventureUI '{}': toggleAuto is not set", Name());
    }
}

// Refreshes the cached figures and then redraws. A stage or level of 0 counts as not yet written:
// its lookup is skipped without an error and the fields keep their values.
void AdventureUI::LoadDataAndUpdateUI() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = AdventureStoreOf(world);
    const int stage = store.GetInt(KeySave::CurStage, 0);
    const int level = store.GetInt(KeySave::LevelExpHeroAdv, 0);
    levelExpHero = level;
    const DataManager* data = DataManager::instance.In(world).handle.Get();
    if (stage > 0) {
        const DataStage* stages = data ? data->dataStage.table : nullptr;
        // Stages count from 1 and rows from 0, so stage 5 reads row 4 and the last valid stage
        // equals the row count. Past that, the earlier rates stay on show.
        if (stages && stage <= static_cast<int>(stages->listdataStage.size())) {
            const StageProperties& row = stages->listdataStage[stage - 1];
            expPerMin = row.ExpPerMin;
            coinPerMin = row.GoldPerMin;
        } else {
            engine::log::Error("AdventureUI '{}': stage {} has no row in the stage table", Name(),
                               stage);
        }
    }
    if (level > 0) {
        const DataHeroAdv* heroes = data ? data->dataHeroAdv.table : nullptr;
        // Indexing with the level itself picks the entry after the current one: at level 3, index
        // 3 holds the total at which level 4 is reached. That is why the test is a strict "less
        // than". At the last level `expNext` keeps its former value.
        if (heroes && level < static_cast<int>(heroes->listdataHero.size()))
            expNext = heroes->listdataHero[level].Exp;
        else
            engine::log::Error(
                "AdventureUI '{}': experience level {} has no next level in the "
                "hero table",
                Name(), level);
    }
    expCurrent = ExpManager::GetExp(world);
    if (stage == maxStage) ShowFightControls(false);
    UpdateUIAdv();
}

void AdventureUI::UpdateUIAdv() {
    // The flag works once: this call draws the fixed texts of a new game and clears it, and the
    // next call draws the stored values.
    if (first) {
        first = false;
        for (const auto* t : {&txtStage, &txtStageCur, &txtStageCur1}) SetHudText(*t, "STAGE 1");
        SetHudText(txtExpPermin, "0/Min");
        SetHudText(txtCoinPermin, "0/Min");
        SetHudText(txtLevelExpHero, "Lv 1");
        SetHudText(txtExpLevelHero, "0/10");
        ShowComponentObject(toggleAuto, false);
        return;
    }
    engine::SettingsStore& store = AdventureStoreOf(GetWorld());
    const int stage = store.GetInt(KeySave::CurStage, 0);
    // Names the stage after the stored one, so a CurStage of 4 reads "STAGE 5".
    SetHudText(txtStage, fmt::format("STAGE {}", stage + 1));
    SetHudText(txtExpPermin, HudNumber(expPerMin) + "/Min");
    SetHudText(txtCoinPermin, HudNumber(coinPerMin) + "/Min");
    SetHudText(txtLevelExpHero, fmt::format("Lv {}", store.GetInt(KeySave::LevelExpHeroAdv, 0)));
    SetHudText(txtExpLevelHero, HudNumber(expCurrent) + "/" + HudNumber(expNext));
    // The test on `expNext` avoids dividing by zero before a next level has been loaded; the bar
    // is then empty.
    if (engine::Image* bar = imgExpUserBar.Get())
        bar->SetFillAmount(expNext > 0 ? static_cast<float>(expCurrent / expNext) : 0);
    UpdateTextStage(stage);
}

// The caption follows the battle state: above 1 is a fight, 1 is training, and with anything lower
// both texts stay as they are.
void AdventureUI::UpdateTextStage(int stage) {
    const int state = AdvStateOf(GetWorld());
    std::string line;
    if (state > 1)
        line = fmt::format("FIGHT STAGE {}", stage);
    else if (state == 1)
        line = fmt::format("TRAINING STAGE {}", stage);
    else
        return;
    SetHudText(txtStageCur, line);
    SetHudText(txtStageCur1, line);
}

// The level is saved before the redraw, so the store already agrees with the "Lv 1" that
// UpdateUIAdv is about to show. Raising `first` beforehand is what selects those fixed texts.
void AdventureUI::SetUpFirstPlay() {
    first = true;
    levelExpHero = 1;
    engine::SettingsStore& store = AdventureStoreOf(GetWorld());
    store.SetInt(KeySave::LevelExpHeroAdv, 1);
    store.Save();
    UpdateUIAdv();
}

// Prepares the page before handing over to the battle controller: fade, tutorial step, hidden
// fight controls, booster tab and stop button. The Fight event and its sound come after
// FightManual, and they are left out when there is no controller.
void AdventureUI::Fight(bool _continue) {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = AdventureStoreOf(world);
    FadeIn();
    // Moving the step from 1 to 2 makes this a one-time branch: later fights no longer match, and
    // DoneTut2 is not posted again from here.
    if (store.GetInt(KeySave::TutIdleStep3, 0) == 1) {
        store.SetInt(KeySave::TutIdleStep3, 2);
        store.Save();
        EventDispatcherExtension::PostEvent(this, EventID::DoneTut2);
    }
    ShowFightControls(false);
    // Every handler of the tab runs, as for a tap: its page switch and its analytics.
    if (engine::Button* tab = BtnBoosterTab.Get()) tab->Click();
    const engine::Toggle* toggle = toggleAuto.Get();
    // The stop button belongs to auto fights, so it appears when the toggle is on or the saved
    // state is already 3. The captions are reset because StopFight may have left its waiting text
    // in them.
    if ((toggle && toggle->IsOn()) || AdvStateOf(world) == 3) {
        OnOffBtnStop(true);
        SetHudText(txtStop, "STOP");
        SetHudText(txtStop1, "STOP");
    }
    AdventureManager* manager = AdventureManager::instance.In(world).handle.Get();
    if (!manager) {
        engine::log::Error("AdventureUI '{}': no battle controller to start a fight", Name());
        return;
    }
    manager->FightManual(_continue);
    const int stage = CurStageOf(world);
    // The caption takes the stage after the stored one, as UpdateUIAdv does for `txtStage`. With
    // no stage stored it is left alone.
    if (stage > 0) UpdateTextStage(stage + 1);
    EventDispatcherExtension::PostEvent(this, EventID::Fight);
    PlaySound(world, SoundId::Fight);
}

void AdventureUI::FadeIn() {
    ImageFade* fade = imageFade.Get();
    if (!fade) return;
    fade->GetObject().SetActive(true);
    fade->FadeIn();
}

// Ends the auto run without breaking off the current stage: the saved state drops from auto to a
// single fight (2), and the waiting text stays on the disabled button. The toggle is moved without
// its handler, so `autofight` is cleared by hand.
void AdventureUI::StopFight() {
    if (engine::Button* b = BtnStop.Get()) b->SetInteractable(false);
    SetHudText(txtStop, "Wait for comlete stage...");
    SetHudText(txtStop1, "Wait for comlete stage...");
    if (engine::Toggle* t = toggleAuto.Get()) t->SetIsOnWithoutNotify(false);
    autofight = false;
    SaveAdvState(GetWorld(), 2);
}

void AdventureUI::ChangeAutoFight() {
    const engine::Toggle* t = toggleAuto.Get();
    autofight = t && t->IsOn();
}

// Brings the page back to its state before a fight: the fight controls are shown, auto is off and
// the stop button is hidden.
void AdventureUI::ShowBtnfight() {
    ShowFightControls(true);
    if (engine::Toggle* t = toggleAuto.Get()) t->SetIsOnWithoutNotify(false);
    autofight = false;
    OnOffBtnStop(false);
}

// Visibility and interactivity change together, so a button that StopFight disabled can be tapped
// again the next time it is shown.
void AdventureUI::OnOffBtnStop(bool check) {
    if (engine::Button* b = BtnStop.Get()) {
        b->GetObject().SetActive(check);
        b->SetInteractable(check);
    }
    // The caption's second copy stands beside the controls: it goes with the button.
    ShowComponentObject(txtStop1, check);
}

void AdventureUI::FinishAllStage() {
    ShowFightControls(false);
}

// The fight button and the auto toggle appear and vanish as a pair, since the toggle is a choice
// for the next fight.
void AdventureUI::ShowFightControls(bool shown) {
    ShowComponentObject(BtnFight, shown);
    ShowComponentObject(toggleAuto, shown);
}

// The common way to open a panel. An unbound one is logged under its field name, and the caller
// carries on.
void AdventureUI::OpenPanel(const engine::Handle<engine::Object>& panel, std::string_view field) {
    engine::Object* object = panel.Get();
    if (!object) {
        engine::log::Error("AdventureUI '{}': {} is not bound, nothing to open", Name(), field);
        return;
    }
    object->SetActive(true);
}

void AdventureUI::ShowClearStage() {
    StartCoroutine(_ShowClearStage());
}

engine::Coroutine AdventureUI::_ShowClearStage() {
    // Real time is used so that the delay does not stretch or shrink with the game's time scale.
    co_await engine::WaitForSecondsRealtime(kClearStagePanelDelay);
    OpenPanel(PanelClearStage, "PanelClearStage");
}

void AdventureUI::ShowLose() {
    OpenPanel(PanelLoseAdv, "PanelLoseAdv");
}

void AdventureUI::ShowPanelRWAfk() {
    engine::World& world = GetWorld();
    const AdventureManager* manager = AdventureManager::instance.In(world).handle.Get();
    // The chest opens when the controller says that it holds a reward. Without a controller or a
    // reward the player gets the notice, and no click is logged.
    if (manager && manager->getRWafkOK) {
        PlaySound(world, SoundId::ChestAfk);
        OpenPanel(PanelRWAfk, "PanelRWAfk");
        LogEventText(world, "idle_screen", "click_idle_screen", "click_chest_afk");
        return;
    }
    if (RewardNotice* notice = world.GetServices().Get<RewardNotice>())
        notice->ShowText("AFK Reward not ready now!");
}

void AdventureUI::ShowPanelUnlockSkill(int skillnum) {
    // Stored before the panel is activated, so code that runs on activation already finds the new
    // number.
    unlockSkillnum = skillnum;
    OpenPanel(PanelUnlockSkill, "PanelUnlockSkill");
}

void AdventureUI::ShowPanelEvolHerol(int levelupgrade) {
    // A panel opens just for levels below kEvolveBelow that are multiples of kEvolveEvery; other
    // upgrades pass without one.
    if (levelupgrade >= kEvolveBelow || levelupgrade % kEvolveEvery != 0) return;
    levelupgradeHero = levelupgrade;
    OpenPanel(PanelEvolHero, "PanelEvolHero");
}

void AdventureUI::ShowPanelDoneTut() {
    OpenPanel(PanelDoneTut, "PanelDoneTut");
}

// Logs the tap and nothing more: showing the page is the work of the tab's own click handler.
void AdventureUI::PostEventClickStatTab() {
    LogEventText(GetWorld(), "idle_screen", "click_idle_screen", "click_starts_tab");
}

void AdventureUI::PostEventClickBoosterTab() {
    LogEventText(GetWorld(), "idle_screen", "click_idle_screen", "click_boosterup_tab");
}

void AdventureUI::UpdateBooter() {
    StartCoroutine(_BoosterLoop());
}

// Checks first and waits afterwards, so the icons are right as soon as the loop starts. The wait
// runs on real time, which keeps the beat steady when the battle is sped up.
engine::Coroutine AdventureUI::_BoosterLoop() {
    for (;;) {
        CheckBoosters();
        co_await engine::WaitForSecondsRealtime(kBoosterLoopSeconds);
    }
}

// The four ticks come before the speed test, so a speed-up that runs out on this beat is noticed
// on the same beat.
void AdventureUI::CheckBoosters() {
    CheckTimeBooster(boosteratk, BoosterType::Atk);
    CheckTimeBooster(boosterdef, BoosterType::Def);
    CheckTimeBooster(boosterhp, BoosterType::Hp);
    CheckTimeBooster(boosterx2Speed, BoosterType::X2Speed);
    // The controller's own timer only follows a speed-up that ran when the scene started: one
    // used on this page ends here, and the battle goes back to normal speed.
    AdventureManager* manager = AdventureManager::instance.In(GetWorld()).handle.Get();
    if (manager && manager->usedX2Booster &&
        !BoosterManager::IsActive(GetWorld(), BoosterType::X2Speed))
        manager->SetX2Speed();
}

void AdventureUI::CheckTimeBooster(const engine::Handle<IconBooster>& icon, BoosterType type) {
    // The allowance of a running buff is counted from its start; only an ended one is cleared.
    const int left = BoosterManager::TickBooster(GetWorld(), type);
    IconBooster* shown = icon.Get();
    if (!shown) return;
    if (left <= 0) {
        shown->UnActive();
        return;
    }
    shown->Active();
    // Whole minutes, rounded down: 119 left shows 1, and anything below 60 shows 0 while the icon
    // stays lit until nothing is left.
    shown->SetTextMin(left / 60);
}

}  // namespace game
