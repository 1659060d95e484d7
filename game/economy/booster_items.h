#pragma once
// One row of the boosters tab: shows how many boosters of its kind the player owns, uses one
// (starting or lengthening the buff) or, with none left, offers a rewarded video that grants
// one and uses it at once.

#include <string>

#include "engine/core/behaviour.h"
#include "game/economy/booster_type.h"
#include "game/economy/ui_hooks.h"

namespace game {

class BoosterItems : public engine::Behaviour {
  public:
    BoosterType boosterType = BoosterType::Atk;
    int num = 0;  // count shown
    ButtonHook btnGetByVideo;
    ButtonHook btnUse;
    std::string txtNum;  // "Use(<num>)"

    void OnEnable() override;
    void Start() override;

    // Refreshes the row: the video button alone with none owned, else the use button.
    void SetStt();
    void UseBooster();
    void WatchVideoToGet();
    void CallBackGetBooster();
    void ShowHideBtnUse(bool interactable) { btnUse.interactable = interactable; }

    // The "click_booster_up" value of the row's kind ("attack_up_ads" ...).
    static std::string_view VideoEventValue(BoosterType type);
};

}  // namespace game
