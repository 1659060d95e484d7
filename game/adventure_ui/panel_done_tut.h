#pragma once
// The gift at the end of the adventure tour. Its video button is there from the start; the
// collect button shows 3 s (real time) after the panel first starts.
//
//   Collect        50000 coins, their notice, UpdateUIAdv and UpdateUIMain, the panel hides.
//   ClickCollectX3 a rewarded video; watched to the end (SetX3) it pays 150000 instead, the
//                  same way. An unfinished video pays nothing and the panel stays.
// The panel pays once per opening.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
}

namespace game {

class PanelDoneTut : public engine::Behaviour {
  public:
    static constexpr int kGift = 50000;
    static constexpr int kVideoGift = 150000;
    static constexpr double kCollectDelay = 3;  // real time

    engine::Handle<engine::Button> btnCollect;
    engine::Handle<engine::Button> btnCollectX3;

    void Start() override;
    void OnEnable() override { paid_ = false; }

    void Collect();
    void ClickCollectX3();
    void SetX3();

  private:
    void Pay(int coins);
    engine::Coroutine _ShowCollect();

    bool paid_ = false;
};

}  // namespace game
