/*
 * Turns double speed on and off from one button, with `active`, the time scale and the effects
 * switched together. A tap while on goes back to normal for free; a tap while off spends a charge
 * or, with none left, shows a video whose reward comes back in through OnClickX2. Update watches
 * the time scale, since other code can change it without telling the button.
 */
#include "game/economy/btn_x2_speed_puzzle.h"

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "game/economy/economy_context.h"
#include "game/economy/x2_speed_puzzle_mng.h"

namespace game {

void BtnX2SpeedPuzzle::Start() {
    active = false;
    Stop();
    btnX2.onClick = [self = engine::HandleOf(this)] {
        if (BtnX2SpeedPuzzle* b = self.Get()) b->OnClickX2();
    };
    SetStt();
}

void BtnX2SpeedPuzzle::Update() {
    // 1.5 lies between the two scales, so 2 keeps the button on. The scale is left as found, so a
    // pause at 0 stays paused.
    if (GetWorld().Clock().TimeScale() < 1.5f && active) {
        active = false;
        Stop();
    }
}

void BtnX2SpeedPuzzle::OnClickX2() {
    engine::World& world = GetWorld();
    if (active) {
        active = false;
        Stop();
        X2SpeedOnOff();
        return;
    }
    int n = X2SpeedPuzzleMng::GetX2Num(world);
    if (n <= 0) {
        WatchVideoToGetX2();
    } else {
        X2SpeedPuzzleMng::AddX2Num(world, -1);
        CallX2Speed();
    }
    SetStt();
}

void BtnX2SpeedPuzzle::SetStt() {
    int n = X2SpeedPuzzleMng::GetX2Num(GetWorld());
    txtNum = n <= 0 ? "AD" : std::to_string(n);
}

void BtnX2SpeedPuzzle::WatchVideoToGetX2() {
    engine::AdService* ads = AdsOf(GetWorld());
    if (!ads) return;
    // The video may close after this button's scene is gone.
    ads->ShowRewardedVideo([self = engine::HandleOf(this)] {
        if (BtnX2SpeedPuzzle* b = self.Get()) b->CallBackVideo();
    });
}

void BtnX2SpeedPuzzle::CallBackVideo() {
    engine::World& world = GetWorld();
    X2SpeedPuzzleMng::GetX2Num(world);
    X2SpeedPuzzleMng::AddX2Num(world, 10);
    // Acts as a tap: 0 + 10 charges, less the one spent here, leave 9 on the label.
    OnClickX2();
}

void BtnX2SpeedPuzzle::CallX2Speed() {
    active = !active;
    if (!active) {
        Stop();
        return;
    }
    ActiveSpeedEff();
    X2SpeedOnOff();
}

void BtnX2SpeedPuzzle::ActiveSpeedEff() {
    effectsRunning = true;
    if (onActiveSpeedEff) onActiveSpeedEff();
}

void BtnX2SpeedPuzzle::Stop() {
    effectsRunning = false;
    if (onStop) onStop();
    // Set after onStop has killed the blink, which may have left the arrows part faded.
    imgArrow1.color = engine::Color(1, 1, 1, 1);
    imgArrow2.color = engine::Color(1, 1, 1, 1);
}

void BtnX2SpeedPuzzle::X2SpeedOnOff() {
    engine::GameClock& clock = GetWorld().Clock();
    // Exact comparison works here, as 1 and 2 have exact float values.
    if (clock.TimeScale() == 1.0f) {
        clock.SetTimeScale(2);
        LogEventText(GetWorld(), "puzzle_gameplay", "click_button_gameplay", "speed_x2");
    } else if (clock.TimeScale() == 2.0f) {
        clock.SetTimeScale(1);
    }
}

}  // namespace game
