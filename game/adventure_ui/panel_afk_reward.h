#pragma once
// The AFK chest's reward panel. Each time it becomes visible it tops the chest up and shows
// its content: the coins and experience waiting ("CoinAfk", "ExpAfk"), "Total Time: N min"
// (N at most 720), a booster reward for long absences and a video multiplier, drawn afresh
// at every opening:
//   booster kind   0 health, 1 attack, 2 defence, equal chances (its picture shown)
//   boosters       below 180 minutes none (the picture hidden), from 180 one, from 360 two,
//                  from 540 three
//   x              3 with a 21 % chance, else 2; shown as "X3" / "X2"
//
//   Collect    the chest sound, the chest paid once and emptied (GetResourceAfk(1)), the
//              boosters added, their notice 0.5 s later (type 2, 3 or 4), RefreshBoosterNum,
//              the chest button's NotReady, "click_collect", and the panel hides 1.2 s later
//              (real time).
//   video      the chest sound, "click_x2_ads", a rewarded video; only a video watched to the
//              end pays (CollectX): x times the chest and x times the boosters, then as
//              Collect without its analytics. An unfinished video pays nothing and the panel
//              stays open.
// One opening pays once: after a collect the panel's buttons stop answering until it opens
// again.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class BtnChest;

class PanelAFKReward : public engine::Behaviour {
  public:
    static constexpr int kMaxMinutes = 720;
    static constexpr int kTripleChancePercent = 21;
    static constexpr double kNoticeDelay = 0.5;  // real time
    static constexpr double kCloseDelay = 1.2;   // real time

    engine::Handle<engine::Text> txtTime, txtExp, txtCoin, txtBooster, txtX;
    // The booster's picture, and its three looks: health, attack, defence.
    engine::Handle<engine::Object> ImgBooster;
    std::vector<engine::Handle<engine::Object>> boosterSprites;
    engine::Handle<engine::Button> btnCollect, btnCollectX, btnClose;
    // The HUD's chest button, told when the chest has been paid.
    engine::Handle<BtnChest> btnChest;

    float exp = 0, coin = 0;
    float totaltime = 0;
    int x = 2;
    int booster = 0;
    int boosterNum = 0;
    bool isBooster = false;

    void Start() override;
    void OnEnable() override;

    void Collect();
    void ClickCollectX();
    void CollectX();
    void ClosePanel();

    // The boosters paid for `minutes` away (0 to 3).
    static int BoostersFor(float minutes);
    // Whether this opening has paid already.
    bool Paid() const { return paid_; }

  private:
    void SetUp();
    void Pay(int multiplier);
    engine::Coroutine _ShowBoosters(int type, int amount);
    engine::Coroutine _Close();

    bool paid_ = false;
};

}  // namespace game
