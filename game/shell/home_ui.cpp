/*
 * Keeps the home page's texts in step with the stored balances and runs two coroutines, one for
 * the countdown and one for the flag. Work arrives through the event and button listeners that
 * Start sets up. SetStt decides by the heart balance whether the countdown shows, and
 * RefreshCountDown restarts its display. countDown_ holds the id of the running display, or 0 for
 * none, so that no two run at once.
 */
#include "game/shell/home_ui.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/play_time.h"
#include "game/core/scene_names.h"
#include "game/core/shared_state.h"
#include "game/economy/coin_manager.h"
#include "game/economy/count_down_heart.h"
#include "game/economy/economy_context.h"
#include "game/economy/heart_manager.h"

namespace game {
namespace {

// A handle with nothing behind it gives null, so a text missing from the layout is skipped.
void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

void Show(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

// Switches the text's whole object, not just the text component.
void ShowText(const engine::Handle<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.Get()) t->GetObject().SetActive(shown);
}

}  // namespace

void HomeUI::Start() {
    // The display has to be restarted along with the texts: it ends above 9 hearts, and the
    // balance may have dropped again since.
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateUIMain, [this] {
        UpdateUI();
        RefreshCountDown();
    });
    EventDispatcherExtension::RegisterListener(this, EventID::ActiveDuoc,
                                               [this] { SetActiveDuoc(true); });
    EventDispatcherExtension::RegisterListener(this, EventID::DeactiveDuoc,
                                               [this] { SetActiveDuoc(false); });
    // The button listeners hold a handle instead of `this`, so a click that comes after the page
    // is gone does nothing.
    auto self = engine::HandleOf(this);
    if (engine::Button* b = BtnStart.Get())
        b->onClick.AddListener([self] {
            if (HomeUI* h = self.Get()) h->StartPuzzle();
        });
    else
        engine::log::Error("HomeUI on '{}': no start button", Name());
    // Settings buttons are optional and skipped quietly, while a missing start button is logged.
    for (const auto& setting : {BtnSetting, BtnSetting1})
        if (engine::Button* b = setting.Get())
            b->onClick.AddListener([self] {
                if (HomeUI* h = self.Get()) h->ShowSetting();
            });
    UpdateUI();
    RefreshCountDown();
    StartCoroutine(FlagSequence());
}

void HomeUI::UpdateUI() {
    engine::World& world = GetWorld();
    const std::string coins = std::to_string(CoinManager::GetCoin(world));
    for (const auto& t : {txtCoin, txtCoin1, txtCoin2}) SetText(t, coins);
    const std::string hearts = std::to_string(HeartManager::GetHeart(world));
    for (const auto& t : {txtHeart, txtHeart1}) SetText(t, hearts);
    SetStt();
    // With no level stored yet the label reads "LEVEL 1".
    SetText(txtLevel, "LEVEL " + std::to_string(StoreOf(world).GetInt(KeySave::CurrentLevel, 1)));
}

void HomeUI::SetStt() {
    // The limit is inclusive: 9 hearts show the countdown, 10 hide it.
    const bool shown = HeartManager::GetHeart(GetWorld()) <= kCountdownShownUpTo;
    ShowText(txtTimeCountDown, shown);
    ShowText(txtTimeCountDown1, shown);
}

void HomeUI::ShowCountDown(int seconds) {
    const std::string text = CountDownHeart::CountdownText(seconds);
    SetText(txtTimeCountDown, text);
    SetText(txtTimeCountDown1, text);
}

void HomeUI::RefreshCountDown() {
    // Only the display restarts: a refresh in the first half second must not cancel the flag
    // sequence, or the flag would stay undrawn for the whole visit.
    if (countDown_) StopCoroutine(countDown_);
    // Cleared because a new display may not start below, and the old id must not be stopped again
    // later.
    countDown_ = 0;
    time = StoreOf(GetWorld()).GetInt(KeySave::TimeCountDownHeart, kFirstCountdown);
    ShowCountDown(time);
    // Above the limit no coroutine runs at all; the next UpdateUIMain event comes back here and
    // tests again.
    if (HeartManager::GetHeart(GetWorld()) <= kCountdownShownUpTo)
        countDown_ = StartCoroutine(CountDownDisplay());
}

engine::Coroutine HomeUI::CountDownDisplay() {
    for (;;) {
        // Waits in real time, so a changed time scale does not alter the pace of the display.
        co_await engine::WaitForSecondsRealtime(1);
        time = SaveTemp::timeCountHeart;
        ShowCountDown(time);
        // The balance is looked at only when the countdown has run out. With 10 hearts by then,
        // SetStt hides the texts and the loop ends; with 9 it goes on and shows the next
        // countdown.
        if (time <= 0) {
            SetStt();
            if (HeartManager::GetHeart(GetWorld()) > kCountdownShownUpTo) break;
        }
    }
    // Marks the display as ended, so that RefreshCountDown does not stop a finished coroutine.
    countDown_ = 0;
}

void HomeUI::StartPuzzle() {
    engine::World& world = GetWorld();
    // Returns before the play interval, the log entry and the save, so a click without hearts
    // leaves all three untouched.
    if (HeartManager::GetHeart(world) <= 0) {
        SetActiveDuoc(false);
        if (!PanelGetHeart) engine::log::Error("HomeUI on '{}': no more-hearts panel", Name());
        Show(PanelGetHeart, true);
        return;
    }
    engine::SettingsStore& store = StoreOf(world);
    // Opened before the save below, so that what it puts in the store is written before the scene
    // changes.
    OpenPlayInterval(store, NowOf(world), PuzzlePlayTime());
    LogEventText(world, "main_menu", "click_button", "start");
    // Only a sped-up clock is reset; a scale of 1 or less is left as it is.
    if (world.Clock().TimeScale() > 1) world.Clock().SetTimeScale(1);
    store.Save();
    world.LoadScene(kPuzzleScene);
}

void HomeUI::ShowSetting() {
    LogEventText(GetWorld(), "main_menu", "click_button", "setting");
    if (!PanelSetting) engine::log::Error("HomeUI on '{}': no settings panel", Name());
    // The effect objects are hidden while the panel is opened; an ActiveDuoc event brings them
    // back.
    Show(PanelSetting, true);
    SetActiveDuoc(false);
}

void HomeUI::SetActiveDuoc(bool active) {
    Show(Duoc1, active);
    Show(Duoc2, active);
}

void HomeUI::PlayFlag() {
    if (engine::SkeletonAnimation* flag = skeletonGraphic.Get()) {
        // Both animations share track 0: the first starts at once and the second is queued behind
        // it with a delay of 10.66 seconds.
        flag->SetAnimation(0, kFlagAnimation, true);
        flag->AddAnimation(0, kFlagHoldAnimation, true, kFlagHoldDelay);
    }
    SetActiveDuoc(true);
}

engine::Coroutine HomeUI::FlagSequence() {
    // Counted in real time, like the countdown, so the time scale does not shift the start of the
    // flag.
    co_await engine::WaitForSecondsRealtime(kFlagDelay);
    PlayFlag();
    co_await engine::EndOfFrame();
    // The flag is drawn only once its animation has begun.
    if (engine::SkeletonAnimation* flag = skeletonGraphic.Get()) flag->color = {1, 1, 1, 1};
}

}  // namespace game
