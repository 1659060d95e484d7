/*
 * Runs the HUD of a puzzle level. Start clears the win and lose flags, wires the skip button and
 * subscribes to bus events; from then on events, named actions and callbacks all call the same
 * public operations. Balance changes pass through ShowNumber, which chooses between plain text, a
 * pop and a count-up. Replay, next level, skip and the level-jump controls all lead to Restart,
 * which reloads the scene, so they must write the store and BoolLogicGame::isLose before calling
 * it.
 */
#include "game/puzzle_ui/ui_game_play_puzzle.h"

#include <charconv>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/ad_service.h"
#include "engine/store/settings_store.h"
#include "engine/time/calendar_clock.h"
#include "engine/time/stored_date.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/music_player.h"
#include "game/core/shared_state.h"
#include "game/core/sound_player.h"
#include "game/economy/coin_manager.h"
#include "game/economy/heart_manager.h"
#include "game/puzzle/puzzle_layers.h"
#include "game/puzzle_ui/panel_more_heart.h"
#include "game/puzzle_ui/panel_pause.h"
#include "game/puzzle_ui/panel_rate.h"
#include "game/puzzle_ui/puzzle_ui_context.h"

namespace game {

using namespace puzzle_ui;

// Controls are bound to these strings, so renaming one here breaks the controls that use it. A
// further entry needs the array size raised both here and in the header.
const std::array<NamedAction<UIGamePlayPuzzle>, 12> UIGamePlayPuzzle::kActions = {{
    {"ShowPause", &UIGamePlayPuzzle::ShowPause},
    {"Restart", &UIGamePlayPuzzle::Restart},
    {"RestartManual", &UIGamePlayPuzzle::RestartManual},
    {"Next", &UIGamePlayPuzzle::Next},
    {"SkipLevel", &UIGamePlayPuzzle::SkipLevel},
    {"ShowPanelGetHeart", &UIGamePlayPuzzle::ShowPanelGetHeart},
    {"ShowPanelConfirmToAdv", &UIGamePlayPuzzle::ShowPanelConfirmToAdv},
    {"TutToAdventure", &UIGamePlayPuzzle::TutToAdventure},
    {"UpdateUI", &UIGamePlayPuzzle::UpdateUI},
    {"_LoadLevel", &UIGamePlayPuzzle::_LoadLevel},
    {"Forward", &UIGamePlayPuzzle::Forward},
    {"X2SpeedOnOff", &UIGamePlayPuzzle::X2SpeedOnOff},
}};

bool UIGamePlayPuzzle::Invoke(std::string_view operation) {
    return RunNamed(*this, kActions, operation);
}

bool UIGamePlayPuzzle::HasAction(std::string_view operation) const {
    return HasNamed(kActions, operation);
}

void UIGamePlayPuzzle::Start() {
    engine::World& world = GetWorld();
    if (engine::Button* skipButton = BtnSkipLevel.Get())
        skipButton->onClick.AddListener([self = engine::HandleOf(this)] {
            if (UIGamePlayPuzzle* hud = self.Get()) hud->SkipLevel();
        });
    // These flags are static and outlive the scene reload, so a new HUD must clear what the last
    // attempt left.
    BoolLogicGame::isLose = false;
    BoolLogicGame::isWin = false;
    if (engine::Text* label = txtLevel.Get())
        label->SetText(fmt::format("Level {}", CurrentPuzzleLevel(world)));
    UpdateUI();
    SetActive(devTools, PuzzleUiSettings::Of(world).devTools);

    auto self = this;
    EventDispatcherExtension::RegisterListener(this, EventID::Win, [self] { self->ShowWin(); });
    EventDispatcherExtension::RegisterListener(this, EventID::Lose, [self] { self->ShowLose(); });
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateUIGamePlay,
                                               [self] { self->UpdateUI(); });
    EventDispatcherExtension::RegisterListener(
        this, EventID::ShowNotiPuzzle, [self](const EventParam& param) {
            // The parameter is a variant, and only its string form can be shown as a notice.
            if (const auto* text = std::get_if<std::string>(&param))
                self->PushNotify(*text);
            else
                engine::log::Error("HUD: a ShowNotiPuzzle event without a text was ignored");
        });
    EventDispatcherExtension::RegisterListener(this, EventID::ShowConfirmToAdv,
                                               [self] { self->ShowPanelConfirmToAdv(); });
    EventDispatcherExtension::RegisterListener(this, EventID::ShowTutToAdv,
                                               [self] { self->TutToAdventure(); });

    engine::SettingsStore& store = Store(world);
    // -1 means no loss counted yet: a win or a skip writes it back, and each loss or manual replay
    // adds one, so the first loss stores 0.
    LoseNum = store.GetInt(KeySave::LoseNum, -1);

    if (store.HasKey(KeySave::StartTimeAfk)) {
        auto* calendar = world.GetServices().Get<engine::CalendarClock>();
        auto started =
            engine::ParseStoredDate(KeySave::StartTimeAfk, store.GetString(KeySave::StartTimeAfk));
        if (calendar && started) {
            // Integer division drops the part minute: 43,200 seconds gives 720 and reaches
            // kAfkFullMinutes, 43,199 gives 719 and does not.
            const int64_t minutes = (calendar->Now().unixSeconds - started->unixSeconds) / 60;
            // The random draw keeps the notice from appearing at every start; for an even draw
            // between 0 and 1 it passes about two times in five. A notice already sliding is left
            // alone.
            if (minutes >= kAfkFullMinutes && !isPushingNoti && world.Rng().Value() > 0.6f)
                PushNotify(std::string(kAfkFullNotice));
        }
    }
}

void UIGamePlayPuzzle::UpdateUI() {
    UpdateHeartText();
    UpdateCoinText();
}

void UIGamePlayPuzzle::UpdateHeartText() {
    engine::World& world = GetWorld();
    const int hearts = HeartManager::GetHeart(world);
    if (engine::Text* text = txtHeart.Get()) ShowNumber(*text, hearts);
    engine::Object* icon = imgHeart.Get();
    engine::TweenSystem* tweens = Tweens(world);
    if (!icon || !tweens) return;
    // This runs on every UI update, and the pulse loops for ever, so without the kill the pulses
    // would pile up on the icon.
    tweens->KillAllOf(*icon);
    if (hearts <= kLowHearts)
        tweens->Scale(*icon, 1.3f, 0.5f)
            .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InQuad);
}

void UIGamePlayPuzzle::UpdateCoinText() {
    const int coins = CoinManager::GetCoin(GetWorld());
    if (engine::Text* text = txtCoin.Get()) {
        // The flag is passed before it is set: the first display gets false and shows the balance
        // directly, later ones get true and may count up.
        ShowNumber(*text, coins, coinsShown_);
        coinsShown_ = true;
    }
}

void UIGamePlayPuzzle::ShowLandedCoins(int value) {
    if (engine::Text* text = txtCoin.Get()) {
        // Without countUp the figure jumps and pops. When the balance later reaches the same
        // value, UpdateCoinText finds the text unchanged and nothing moves again.
        ShowNumber(*text, value);
        coinsShown_ = true;
    }
}

void UIGamePlayPuzzle::ShowNumber(engine::Text& text, int value, bool countUp) {
    std::string shown = std::to_string(value);
    // An unchanged number stops here, so UpdateUI can be called as often as needed without making
    // the balances pop.
    if (text.GetText() == shown) return;
    engine::TweenSystem* tweens = Tweens(GetWorld());
    // The first display at start neither counts nor pops.
    if (!HasStarted() || !tweens) {
        text.SetText(std::move(shown));
        return;
    }
    engine::Object& object = text.GetObject();
    tweens->KillAllOf(object);  // a count under way goes on from the number it shows
    int from = 0;
    const std::string& current = text.GetText();
    // Text that does not begin with a number, or is empty, leaves an error code; there is then
    // nothing to count from.
    const bool numeric =
        std::from_chars(current.data(), current.data() + current.size(), from).ec == std::errc{};
    // With "120" showing, 150 with countUp goes on to the count below; 90, or 150 without countUp,
    // is written at once and pops.
    if (!countUp || !numeric || from >= value) {
        text.SetText(std::move(shown));
        Pop(object);
        return;
    }
    // The text or the HUD may be destroyed while the count runs, so the callbacks hold handles and
    // check them.
    auto target = engine::HandleOf(&text);
    auto self = engine::HandleOf(this);
    // Keeps the fractional value between frames, since the text shows only whole numbers. Both the
    // getter and the setter use it after this function has returned, hence the shared pointer.
    auto counted = std::make_shared<float>(static_cast<float>(from));
    tweens
        ->To<float>(
            object, [counted] { return *counted; },
            [counted, target](float v) {
                *counted = v;
                if (engine::Text* t = target.Get()) t->SetText(std::to_string(std::lround(v)));
            },
            static_cast<float>(value), kCoinCountSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self, target, shown] {
            engine::Text* t = target.Get();
            UIGamePlayPuzzle* hud = self.Get();
            if (!t || !hud) return;
            // Writes the exact figure at the end, because a float cannot hold every whole number
            // above 16,777,216.
            t->SetText(shown);
            hud->Pop(t->GetObject());
        });
}

// Kills no tweens itself: ShowNumber clears the object's tweens beforehand, so two scalings do not
// compete.
void UIGamePlayPuzzle::Pop(engine::Object& object) {
    engine::TweenSystem* tweens = Tweens(GetWorld());
    if (!tweens) return;
    object.GetTransform().SetLocalScale(engine::Vec2{kNumberPop, kNumberPop});
    tweens->Scale(object, 1.0f, kNumberPopSeconds).SetEase(engine::Ease::OutBack);
}

void UIGamePlayPuzzle::SaveLoseNum() {
    engine::SettingsStore& store = Store(GetWorld());
    store.SetInt(KeySave::LoseNum, LoseNum);
    store.Save();
}

// Animates the descendant named "Box", not the panel itself; a panel without one simply appears at
// full size.
void UIGamePlayPuzzle::PanelEntrance(const engine::Handle<engine::Object>& panel) {
    engine::Object* object = panel.Get();
    engine::Object* box = object ? object->FindDescendant("Box") : nullptr;
    engine::TweenSystem* tweens = Tweens(GetWorld());
    if (!box || !tweens) return;
    // It grows into place with a little overshoot; it takes taps as soon as it is shown.
    tweens->KillAllOf(*box);
    // Set explicitly, because a killed entrance may have left the box at any scale in between.
    box->GetTransform().SetLocalScale(engine::Vec2{kEntranceScale, kEntranceScale});
    tweens->Scale(*box, 1.0f, kEntranceSeconds).SetEase(engine::Ease::OutBack);
}

void UIGamePlayPuzzle::ShowWin() {
    engine::World& world = GetWorld();
    LoseNum = -1;
    SaveLoseNum();
    // Ends double speed, which would also rush the entrance, as that runs on game time.
    world.Clock().SetTimeScale(1);
    SetActive(PanelWin, true);
    PanelEntrance(PanelWin);
    engine::SettingsStore& store = Store(world);
    // Level 9 does not qualify, level 10 does. The key is saved before the delay starts, so
    // leaving the scene early does not bring the rate panel up again at the next win.
    if (CurrentPuzzleLevel(world) > 9 && !store.HasKey(KeySave::ShowRate)) {
        store.SetInt(KeySave::ShowRate, 1);
        store.Save();
        StartCoroutine(_ShowRate());
    }
    HideBanner(world);
}

engine::Coroutine UIGamePlayPuzzle::_ShowRate() {
    // Waits in real time, so a change of the time scale neither stretches nor shortens the delay.
    co_await engine::WaitForSecondsRealtime(kRateDelay);
    SetActive(PanelRate, true);
}

void UIGamePlayPuzzle::ShowLose() {
    engine::World& world = GetWorld();
    LoseNum += 1;
    SaveLoseNum();
    PlayMusic(GetWorld(), "OnEndLevel");
    world.Clock().SetTimeScale(1);
    SetActive(PanelLose, true);
    PanelEntrance(PanelLose);
    HideBanner(world);
}

void UIGamePlayPuzzle::ShowPause() {
    LogText(GetWorld(), "puzzle_gameplay", "click_button_gameplay", "pause_level");
    SetActive(PanelPause, true);
}

void UIGamePlayPuzzle::Restart() {
    engine::World& world = GetWorld();
    // A lost level needs a heart to replay, so with none left the player gets the hearts panel and
    // no reload. When isLose is false the restart is free and an empty balance does not block it.
    if (HeartManager::GetHeart(world) <= 0 && BoolLogicGame::isLose) {
        ShowPanelGetHeart();
        return;
    }
    PuzzleLayers::RestoreHeadCollisions(world);
    StopSound(GetWorld(), SoundId::Lava);
    engine::AdService* ads = Ads(world);
    // Holds game time still while an interstitial covers the screen; otherwise it returns to
    // normal speed, whatever X2SpeedOnOff had set.
    world.Clock().SetTimeScale(ads && ads->IsShowingInterstitial() ? 0.0f : 1.0f);
    if (BoolLogicGame::isLose) {
        HeartManager::AddHeart(world, -1);
        UpdateUI();
        const int level = CurrentPuzzleLevel(world);
        // Only a replay from the lose panel at level 12 or later asks for an advert; one started
        // while that panel is hidden does not.
        if (IsShowing(PanelLose) && level >= 12 && ads) {
            // The first replay at level 12 shows an advert at once (when one is loaded).
            if (level == 12) ads->SetInterstitialCounter(2);
            ads->RequestInterstitial();
        }
    }
    // Last: outside a frame the reload happens at once and takes this HUD with it.
    world.LoadScene(world.SceneName());
}

void UIGamePlayPuzzle::RestartManual() {
    // Makes Restart treat a voluntary replay as a loss and charge for it: with 3 hearts the level
    // reloads with 2.
    BoolLogicGame::isLose = true;
    LoseNum += 1;
    SaveLoseNum();
    LogText(GetWorld(), "puzzle_gameplay", "click_button_gameplay", "replay_level");
    Restart();
}

void UIGamePlayPuzzle::Next() {
    engine::World& world = GetWorld();
    LogText(world, "puzzle_win_lose_settingpopup", "puzzle_popup_win", "click_next");
    const int level = CurrentPuzzleLevel(world);
    // There is no level after the last, so the end panel replaces the win panel and the scene is
    // not reloaded.
    if (level == MaxPuzzleLevel(world)) {
        SetActive(PanelWin, false);
        SetActive(PanelEnd, true);
        return;
    }
    engine::SettingsStore& store = Store(world);
    const int current = store.GetInt(KeySave::CurrentLevel, 1);
    if (level > 11) {
        if (engine::AdService* ads = Ads(world)) ads->RequestInterstitial();
    }
    // Only a skip pays coins and moves the stored level on here; after an ordinary win
    // CurrentLevel is left as it was found.
    if (skip) {
        skip = false;
        // As for a win: the skipped level's coins and the next level in one write.
        engine::SaveGroup skipSave(store);
        const int reward = GoldOfLevel(world, current);
        CoinManager::AddCoin(world, reward);
        ShowReward(world, kRewardIconCoin, reward);
        // With 5 stored, the skip pays level 5's reward and stores 6, which the reloaded scene
        // then reads.
        store.SetInt(KeySave::CurrentLevel, current + 1);
    }
    store.Save();
    // Must come before Restart, which would otherwise charge a heart, or stop at the hearts panel,
    // for a level that was passed.
    BoolLogicGame::isLose = false;
    Restart();
}

void UIGamePlayPuzzle::SkipLevel() {
    engine::World& world = GetWorld();
    LogText(world, "ads_all_game", "ads_click", "ads_skip_gameplay_puzzle");
    LogText(world, "puzzle_gameplay", "click_button_gameplay", "skip_level");
    engine::AdService* ads = Ads(world);
    // Without an ad service the click is still logged, but the level is not skipped.
    if (!ads) return;
    // The video may close after this scene is gone.
    ads->ShowRewardedVideo([self = engine::HandleOf(this)] {
        if (UIGamePlayPuzzle* hud = self.Get()) hud->CallBackSkip();
    });
}

void UIGamePlayPuzzle::CallBackSkip() {
    engine::World& world = GetWorld();
    LoseNum = -1;
    SaveLoseNum();
    // Next clears isLose before it reloads, so the heart given here is not spent on the restart.
    if (HeartManager::GetHeart(world) <= 0) HeartManager::AddHeart(world, 1);
    // Must be set before Next, which reads it to pay the reward and advance the level.
    skip = true;
    Next();
    // Uses the local world reference, because Next may have reloaded the scene at once and
    // destroyed this HUD; members must not be touched from here on.
    LogText(world, "ads_all_game", "ads_click_complete", "ads_skip_gameplay_puzzle");
}

void UIGamePlayPuzzle::ShowPanelGetHeart() {
    SetActive(PanelGetHeart, true);
}

void UIGamePlayPuzzle::ShowPanelConfirmToAdv() {
    SetActive(PanelConfirmToAdv, true);
}

void UIGamePlayPuzzle::TutToAdventure() {
    SetActive(PanelMask, true);
    SetActive(MaskTut, true);
    engine::Object* home = BtnHomeWin.Get();
    if (!home) return;
    if (auto* canvas = home->GetComponent<engine::Canvas>()) {
        // Its own sorting takes the button out of the win panel's order, so it can be drawn above
        // the mask.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("b");
    } else {
        engine::log::Error(
            "HUD: the win panel's home button '{}' has no canvas to lift above "
            "the mask",
            home->Name());
    }
    if (auto* receiver = home->GetComponent<engine::ClickReceiver>()) receiver->SetEnabled(true);
}

void UIGamePlayPuzzle::PushNotify(const std::string& content) {
    isPushingNoti = true;
    engine::Text* text = txtContentNoti.Get();
    engine::TweenSystem* tweens = Tweens(GetWorld());
    if (!text || !tweens) {
        // The slide's completion normally clears this flag; no slide starts here, so it is cleared
        // by hand.
        isPushingNoti = false;
        return;
    }
    engine::Object& textObject = text->GetObject();
    // A new notice replaces one still sliding and starts again from the left edge of its path.
    tweens->KillAllOf(textObject);
    textObject.GetTransform().SetLocalPosition(engine::Vec2{-kNotiTravel, 0});
    SetActive(ImgPushNoti, true);
    text->SetText(content);
    // Covers 2000 units, from -1000 to 1000, in 7 seconds, or about 286 units a second at an even
    // pace.
    tweens->MoveLocalX(textObject, kNotiTravel, kNotiSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::HandleOf(this)] {
            if (UIGamePlayPuzzle* hud = self.Get()) {
                hud->isPushingNoti = false;
                SetActive(hud->ImgPushNoti, false);
            }
        });
}

void UIGamePlayPuzzle::_LoadLevel() {
    engine::TextInput* input = inputField.Get();
    if (!input) return;
    const std::string& text = input->GetText();
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one number that fits an int: "12" passes, while "12a", " 12" and an
    // empty field are ignored.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return;
    engine::SettingsStore& store = Store(GetWorld());
    // Zero and negative numbers parse but are not stored, so the scene reloads at the level
    // already saved.
    if (number > 0) store.SetInt(KeySave::CurrentLevel, number);
    store.Save();
    BoolLogicGame::isLose = false;
    Restart();
}

void UIGamePlayPuzzle::Forward() {
    engine::SettingsStore& store = Store(GetWorld());
    // Stores the level one lower, so a saved 5 becomes 4; a missing key counts as level 1.
    store.SetInt(KeySave::CurrentLevel, store.GetInt(KeySave::CurrentLevel, 1) - 1);
    store.Save();
    BoolLogicGame::isLose = false;
    Restart();
}

void UIGamePlayPuzzle::X2SpeedOnOff() {
    engine::GameClock& clock = GetWorld().Clock();
    // Comparing floats exactly works because 1 and 2 are stored without rounding. At any other
    // scale, such as the 0 that Restart sets behind an advert, the button does nothing and cannot
    // set time running.
    if (clock.TimeScale() == 1.0f) {
        clock.SetTimeScale(2);
        LogText(GetWorld(), "puzzle_gameplay", "click_button_gameplay", "speed_x2");
    } else if (clock.TimeScale() == 2.0f) {
        clock.SetTimeScale(1);
    }
}

// Closes at most one panel per call, so repeated presses of the back key peel them off one by one.
bool UIGamePlayPuzzle::CloseTopPanel() {
    // Most recently opened first: the rate panel opens over the win panel, more hearts over
    // the lose panel.
    if (engine::Object* o = PanelRate.Get(); o && o->ActiveInHierarchy()) {
        // Prefers the panel's own closing method, so that whatever it does on closing still
        // happens; hiding the object is the fallback. The two panels below follow the same
        // pattern.
        if (auto* rate = o->GetComponent<game::PanelRate>())
            rate->ClosePanel();
        else
            o->SetActive(false);
        return true;
    }
    if (engine::Object* o = PanelGetHeart.Get(); o && o->ActiveInHierarchy()) {
        if (auto* hearts = o->GetComponent<PanelMoreHeart>())
            hearts->Close();
        else
            o->SetActive(false);
        return true;
    }
    if (engine::Object* o = PanelPause.Get(); o && o->ActiveInHierarchy()) {
        if (auto* pause = o->GetComponent<game::PanelPause>())
            pause->ClosePanel();
        else
            o->SetActive(false);
        return true;
    }
    // The win, lose, end and confirm panels are not closed here; OnEscape then asks
    // AnyPanelShowing, so pause does not open over them.
    return false;
}

bool UIGamePlayPuzzle::AnyPanelShowing() const {
    // PanelMask also stands for MaskTut, since TutToAdventure shows the two together.
    for (const auto* panel : {&PanelWin, &PanelLose, &PanelPause, &PanelGetHeart, &PanelEnd,
                              &PanelRate, &PanelConfirmToAdv, &PanelMask})
        if (IsShowing(*panel)) return true;
    return false;
}

}  // namespace game
