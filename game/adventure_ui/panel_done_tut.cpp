/*
 * Two paths lead to one payment: the collect button calls Pay at once, while the video button goes
 * through the ad service, whose callback reaches Pay by way of SetX3. They share paid_, so
 * whichever arrives first pays and the later one does nothing until OnEnable clears the flag.
 */
#include "game/adventure_ui/panel_done_tut.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/ad_service.h"
#include "engine/ui/button.h"
#include "game/core/event_dispatcher.h"
#include "game/core/reward_notice.h"
#include "game/economy/coin_manager.h"

namespace game {

void PanelDoneTut::Start() {
    auto self = engine::HandleOf(this);
    if (engine::Button* b = btnCollect.Get()) {
        b->onClick.AddListener([self] {
            if (PanelDoneTut* p = self.Get()) p->Collect();
        });
        b->GetObject().SetActive(false);
    } else {
        engine::log::Error("PanelDoneTut on '{}': btnCollect is not set", Name());
    }
    if (engine::Button* b = btnCollectX3.Get())
        b->onClick.AddListener([self] {
            if (PanelDoneTut* p = self.Get()) p->ClickCollectX3();
        });
    else
        engine::log::Error("PanelDoneTut on '{}': btnCollectX3 is not set", Name());
    // Start runs once, so the delay is not repeated: Pay hides the panel and not the button, which
    // stays visible for later openings.
    StartCoroutine(_ShowCollect());
}

engine::Coroutine PanelDoneTut::_ShowCollect() {
    co_await engine::WaitForSecondsRealtime(kCollectDelay);
    if (engine::Button* b = btnCollect.Get()) b->GetObject().SetActive(true);
}

void PanelDoneTut::Collect() {
    Pay(kGift);
}

void PanelDoneTut::ClickCollectX3() {
    // Pay would refuse a second gift anyway; this test also spares the player a video that could
    // no longer pay.
    if (paid_) return;
    engine::AdService* ads = GetWorld().GetServices().Get<engine::AdService>();
    if (!ads) {
        engine::log::Error("PanelDoneTut on '{}': no advertising service for the video", Name());
        return;
    }
    ads->ShowRewardedVideo([self = engine::HandleOf(this)] {
        if (PanelDoneTut* p = self.Get()) p->SetX3();
    });
}

void PanelDoneTut::SetX3() {
    Pay(kVideoGift);
}

void PanelDoneTut::Pay(int coins) {
    if (paid_) return;
    // Set ahead of the coins and events, so a listener that leads back into Pay finds the gift
    // already given.
    paid_ = true;
    engine::World& world = GetWorld();
    CoinManager::AddCoin(world, coins);
    if (RewardNotice* notice = world.GetServices().Get<RewardNotice>()) notice->ShowRW(0, coins);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIAdv);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateUIMain);
    GetObject().SetActive(false);
}

}  // namespace game
