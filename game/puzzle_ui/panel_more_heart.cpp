/*
 * Freezes the game while the panel is up, shows the heart balance against the cap, and grants
 * hearts for a rewarded video. OnEnable fills the texts and starts a coroutine that rereads the
 * stored countdown; SetStt redraws the balance and runs again on UpdateUIGamePlay. A finished
 * video comes back through a handle to CallBackVideo, which adds the hearts first and then posts
 * the events that tell other views. Close undoes the freeze set in OnEnable.
 */
#include "game/puzzle_ui/panel_more_heart.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/economy/count_down_heart.h"
#include "game/economy/heart_manager.h"
#include "game/puzzle_ui/puzzle_ui_context.h"

namespace game {

using namespace puzzle_ui;

// CallBackVideo is not in this table, so no operation name leads straight to the video's reward.
const std::array<NamedAction<PanelMoreHeart>, 3> PanelMoreHeart::kActions = {{
    {"Close", &PanelMoreHeart::Close},
    {"WatchVideoToGetHeart", &PanelMoreHeart::WatchVideoToGetHeart},
    {"SetStt", &PanelMoreHeart::SetStt},
}};

bool PanelMoreHeart::Invoke(std::string_view operation) {
    return RunNamed(*this, kActions, operation);
}

bool PanelMoreHeart::HasAction(std::string_view operation) const {
    return HasNamed(kActions, operation);
}

void PanelMoreHeart::Start() {
    // The click callbacks hold a handle instead of this, so a click after the panel is gone finds
    // null and does nothing.
    auto self = engine::HandleOf(this);
    for (auto* close : {&btnClose, &btnClose1})
        if (engine::Button* b = close->Get())
            b->onClick.AddListener([self] {
                if (PanelMoreHeart* p = self.Get()) p->Close();
            });
    if (engine::Button* b = btnVideo.Get())
        b->onClick.AddListener([self] {
            if (PanelMoreHeart* p = self.Get()) p->WatchVideoToGetHeart();
        });
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateUIGamePlay,
                                               [this] { SetStt(); });
}

void PanelMoreHeart::OnEnable() {
    GetWorld().Clock().SetTimeScale(0);
    if (engine::Text* total = txtHeartTotal.Get())
        total->SetText(std::to_string(CountDownHeart::kRegenerationCap));
    ShowTimeCountDown();
    SetStt();
    StartCoroutine(CountDown());
}

// The test comes after the refresh, so it uses the time just read. With 9 hearts and time 0 the
// loop goes on; with 10 hearts it ends once the stored time reaches 0.
engine::Coroutine PanelMoreHeart::CountDown() {
    do {
        co_await engine::WaitForSecondsRealtime(1);
        ShowTimeCountDown();
    } while (time > 0 || HeartManager::GetHeart(GetWorld()) <= 9);
}

void PanelMoreHeart::ShowTimeCountDown() {
    time = Store(GetWorld()).GetInt(KeySave::TimeCountDownHeart, 0);
    if (engine::Text* text = txtTime.Get())
        text->SetText(fmt::format("+1 Heart in {}", CountDownHeart::CountdownText(time)));
}

// At the cap or above it returns early and leaves btnVideo as it was; below the cap it shows the
// countdown again and enables the button.
void PanelMoreHeart::SetStt() {
    const int hearts = HeartManager::GetHeart(GetWorld());
    if (engine::Text* current = txtHeartCurrent.Get()) current->SetText(std::to_string(hearts));
    engine::Text* countdown = txtTime.Get();
    if (hearts >= CountDownHeart::kRegenerationCap) {
        if (countdown) countdown->GetObject().SetActive(false);
        return;
    }
    if (countdown) countdown->GetObject().SetActive(true);
    if (engine::Button* video = btnVideo.Get()) video->SetInteractable(true);
}

void PanelMoreHeart::WatchVideoToGetHeart() {
    engine::World& world = GetWorld();
    LogCustom(world, "ClickVideoGetHeart");
    engine::AdService* ads = Ads(world);
    if (!ads) return;
    ads->ShowRewardedVideo([self = engine::HandleOf(this)] {
        if (PanelMoreHeart* p = self.Get()) p->CallBackVideo();
    });
}

void PanelMoreHeart::CallBackVideo() {
    engine::World& world = GetWorld();
    LogCustom(world, "ShowVideoGetHeart");
    // Added before the events go out, so listeners read the raised balance: 2 hearts become 5.
    HeartManager::AddHeart(world, kVideoHearts);
    ShowReward(world, kRewardIconHeart, kVideoHearts);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIMain);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIGamePlay);
    SetStt();
}

void PanelMoreHeart::Close() {
    GetWorld().Clock().SetTimeScale(1);
    EventDispatcherExtension::PostEvent(this, EventID::ActiveDuoc);
    GetObject().SetActive(false);
}

}  // namespace game
