/*
 * Settles a won puzzle level in Start: it pays the coins, draws the progress of the group of five,
 * and moves the saved level on. Coroutines then grow the bar and play the coin sounds in real
 * time, sharing level and unit with Start. On an invitation level, next is disabled and
 * ShowConfirmToAdv is posted after a delay; the answer comes back as ShowTutToAdv, which points at
 * the home button, or ContinuePuzzle, which enables next again. WatchVideoX2 leads to SetX2, which
 * pays the amount kept in _coin once more.
 */
#include "game/puzzle_ui/panel_win.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/delay_action.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/sound_player.h"
#include "game/economy/coin_manager.h"
#include "game/puzzle_ui/item_level_win.h"
#include "game/puzzle_ui/puzzle_ui_context.h"

namespace game {

using namespace puzzle_ui;

// SetX2 and ShowTutToAdv are left out, so neither can be run by an operation name; they are
// reached through the ad callback and the event.
const std::array<NamedAction<PanelWin>, 3> PanelWin::kActions = {{
    {"WatchVideoX2", &PanelWin::WatchVideoX2},
    {"BackHome", &PanelWin::BackHome},
    {"ContinuePuzzle", &PanelWin::ContinuePuzzle},
}};

bool PanelWin::Invoke(std::string_view operation) {
    return RunNamed(*this, kActions, operation);
}

bool PanelWin::HasAction(std::string_view operation) const {
    return HasNamed(kActions, operation);
}

bool PanelWin::IsInvitationLevel(int level) {
    // Level 45 passes because (45 - 25) % 20 is 0; level 5 gives 0 as well (-20 % 20), which is
    // why the level > 25 test is needed.
    return level == 25 || (level > 25 && (level - 25) % 20 == 0);
}

void PanelWin::Start() {
    engine::World& world = GetWorld();
    const int puzzleLevel = CurrentPuzzleLevel(world);
    LogText(world, "puzzle_gameplay", "win", fmt::format("win_level{:03d}", puzzleLevel));
    LogText(world, "puzzle_win_lose_settingpopup", "puzzle_popup_win", "show_popup");
    unit = 0.25f;
    level = puzzleLevel % 5;
    if (engine::Text* t = txtCompleteLevel.Get())
        t->SetText(fmt::format("Complete Level {}", puzzleLevel));
    // The reward and the next level are saved as one write: a kill between two saves would
    // keep the coins but replay (and pay) the level again.
    engine::SettingsStore& store = Store(world);
    // Lives until Start returns, so it spans both the coin payment and the level change further
    // down.
    engine::SaveGroup winSave(store);
    CoinReward = GoldOfLevel(world, puzzleLevel);
    _coin = CoinReward;
    if (engine::Text* t = txtCoinReward.Get()) t->SetText(fmt::format("+{}", _coin));
    CoinManager::AddCoin(world, _coin);
    LogNumber(world, "cash_follow", "addition_coin_puzzle", _coin);
    ShowReward(world, kRewardIconCoin, _coin);

    if (engine::Object* title = skeletonGraphic.Get()) {
        // The title is shrunk only when a tween system is there to grow it back; without one it
        // would stay at 0.6 scale.
        if (engine::TweenSystem* tweens = Tweens(world)) {
            title->GetTransform().SetLocalScale(engine::Vec2{0.6f, 0.6f});
            tweens->Scale(*title, 1.0f, 0.45f).SetEase(engine::Ease::OutBack);
        }
    }

    const float fill = SetItemsLevel(itemLevelWins, puzzleLevel);
    if (engine::Image* bar = LevelBar.Get()) bar->SetFillAmount(fill);
    // The first level of a group has no stretch of bar before its marker, so it is marked at once.
    // For the others, the fifth (level 0) included, _ShowBar marks it when the bar arrives.
    if (level != 1) {
        ShowBar();
    } else if (!itemLevelWins.empty()) {
        MarkWonLevel();
    }
    PlaySound(GetWorld(), SoundId::Win);
    StartCoroutine(_PlayCoin());
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIGamePlay);

    const int current = store.GetInt(KeySave::CurrentLevel, 1);
    // Tests the level just won, before it is advanced: winning 25 invites, and the saved level
    // then becomes 26. Once StartTutorial is stored, later wins no longer invite; ContinuePuzzle
    // does not store it, so that answer alone leaves level 45 free to ask again.
    if (IsInvitationLevel(current) && !store.HasKey(KeySave::StartTutorial)) {
        if (engine::Button* next = btnNext.Get()) next->SetInteractable(false);
        Extension::StartDelayAction(this, static_cast<float>(kInvitationDelay), true, [this] {
            EventDispatcherExtension::PostEvent(this, EventID::ShowConfirmToAdv);
        });
    }
    // The last level stays put: with a maximum of 100, 99 becomes 100 and 100 remains 100.
    store.SetInt(KeySave::CurrentLevel, current < MaxPuzzleLevel(world) ? current + 1 : current);
    store.Save();

    EventDispatcherExtension::RegisterListener(this, EventID::ShowTutToAdv,
                                               [this] { ShowTutToAdv(); });
    EventDispatcherExtension::RegisterListener(this, EventID::ContinuePuzzle,
                                               [this] { ContinuePuzzle(); });
}

void PanelWin::ShowBar() {
    StartCoroutine(_ShowBar());
}

// Works off unit, which Start sets to 0.25: about 50 steps of 0.005, one each 0.04 seconds, so
// roughly 2 seconds. The marker changes only after the last step.
engine::Coroutine PanelWin::_ShowBar() {
    do {
        if (engine::Image* bar = LevelBar.Get()) bar->SetFillAmount(bar->FillAmount() + kBarStep);
        unit -= kBarStep;
        co_await engine::WaitForSecondsRealtime(kBarStepSeconds);
    } while (unit > 0);
    MarkWonLevel();
}

void PanelWin::MarkWonLevel() {
    // Remainder 3 maps to index 2, and remainder 0, the fifth level, to index 4. A list too short
    // for the index is left alone.
    const size_t index = level == 0 ? 4 : static_cast<size_t>(level - 1);
    if (index >= itemLevelWins.size()) return;
    if (ItemLevelWin* marker = itemLevelWins[index].Get()) {
        marker->done = true;
        marker->SetImageLevel();
    }
}

// Plays six coin sounds at uneven gaps, the first after 0.45 seconds and the last at about 0.86.
// Without a sound player it ends before any wait.
engine::Coroutine PanelWin::_PlayCoin() {
    if (!GetWorld().GetServices().Get<SoundPlayer>()) co_return;
    co_await engine::WaitForSecondsRealtime(0.45);
    for (double wait : {0.05, 0.08, 0.1, 0.13, 0.05, 0.1}) {
        PlaySound(GetWorld(), SoundId::CoinWin);
        co_await engine::WaitForSecondsRealtime(wait);
    }
}

void PanelWin::WatchVideoX2() {
    engine::World& world = GetWorld();
    LogText(world, "ads_all_game", "ads_click", "ads_x2coin_levels_puzzle");
    LogText(world, "puzzle_win_lose_settingpopup", "puzzle_popup_win", "click_x2_coin");
    engine::AdService* ads = Ads(world);
    if (!ads) return;
    ads->ShowRewardedVideo([self = engine::HandleOf(this)] {
        if (PanelWin* p = self.Get()) p->SetX2();
    });
}

void PanelWin::SetX2() {
    engine::World& world = GetWorld();
    // Disabled before paying, so the button cannot start another doubling. A reward of 50 comes to
    // 100 in total.
    if (engine::Button* b = btnX2.Get()) b->SetInteractable(false);
    if (engine::Text* t = txtBtnX2.Get()) t->SetColor(engine::Color(1, 1, 1, 128.0f / 255.0f));
    CoinManager::AddCoin(world, _coin);
    LogNumber(world, "cash_follow", "addition_coin_puzzle", _coin);
    ShowReward(world, kRewardIconCoin, _coin);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIGamePlay);
    // Only a counter standing at exactly 2 is set back to 1; other values are kept.
    if (engine::AdService* ads = Ads(world); ads && ads->InterstitialCounter() == 2)
        ads->SetInterstitialCounter(1);
    LogText(world, "ads_all_game", "ads_click_complete", "ads_x2coin_levels_puzzle");
}

void PanelWin::BackHome() {
    engine::World& world = GetWorld();
    world.Clock().SetTimeScale(1);
    LogText(world, "puzzle_win_lose_settingpopup", "puzzle_popup_win", "click_home");
    HideBanner(world);
    world.LoadScene(kHomeScene);
}

void PanelWin::ShowTutToAdv() {
    engine::Object* ring = CircleFollow.Get();
    engine::Object* home = btnHome.Get();
    if (ring && home) {
        auto* ringRect = ring->GetComponent<engine::RectTransform>();
        auto* homeRect = home->GetComponent<engine::RectTransform>();
        // The ring is centred on the home button only if both have a RectTransform, but it is
        // shown either way.
        if (ringRect && homeRect) ringRect->SetPivotCanvasPosition(homeRect->CanvasCenter());
        ring->SetActive(true);
    }
    if (engine::Object* pointing = hand.Get()) {
        pointing->SetActive(true);
        // The hand bobs towards the button so the eye finds it.
        if (engine::TweenSystem* tweens = Tweens(GetWorld())) {
            const float restY = pointing->GetTransform().LocalPosition().y;
            // Ends tweens already on the hand, so that two do not move it at once. The new one
            // swings 30 units down and back, 0.45 seconds each way, without end.
            tweens->KillAllOf(*pointing);
            tweens->MoveLocalY(*pointing, restY - kHandBob, kHandBobSeconds)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
        }
    }
    SetActive(txtUnlock, true);
    // The presence of this key is what Start tests, so storing it stops further invitations.
    Store(GetWorld()).SetInt(KeySave::StartTutorial, 1);
}

void PanelWin::ContinuePuzzle() {
    if (engine::Button* next = btnNext.Get()) next->SetInteractable(true);
}

}  // namespace game
