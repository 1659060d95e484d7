#pragma once
// The win moment's coins: when the hero reaches the gold (the coin pile or the chest; the
// princess on her levels), a handful of coins bursts up and out of it, slows, and each curves
// into the HUD's coin icon, one after the other; the icon pops and the counter moves up by
// that coin's share of the level's reward as each lands, so the counter shows the reward by
// the time the win panel pays it (the panel's payment then changes nothing on the counter).
// Drawn on the canvas over the HUD, in real time (the hero's win pause runs in real time too),
// and all landed within kLastLanding seconds, before the panel comes in.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "engine/sprite/draw_source.h"

namespace engine {
class Object;
}

namespace game {

class CoinBurst : public engine::Behaviour, public engine::DrawSource {
  public:
    engine::Handle<engine::Object> target;  // the HUD's coin icon
    int coins = 12;

    static constexpr double kBurstSeconds = 0.32;  // flung up and out, slowing
    static constexpr double kFlightSeconds = 0.6;  // the curve from there into the icon
    static constexpr double kStagger = 0.045;      // between one coin's flight and the next
    static constexpr double kLastLanding = 1.6;    // the hero posts Win at 1.7 s

    void Update() override;

    // Starts the burst at a canvas point (what Update does when the hero wins).
    void Burst(engine::Vec2 canvasFrom);
    bool Flying() const { return !coins_.empty(); }
    int Landed() const { return landed_; }
    // Where coin `i` of the burst is drawn now (canvas units); the burst point for none.
    engine::Vec2 CoinPosition(int i) const;
    // Where the coin counter stands after `landed` of the burst's coins: the balance at the
    // burst plus that share of the reward, the last coin bringing the whole of it.
    int CounterAfter(int landed) const;

    // DrawSource
    engine::DrawSpace Space() const override { return engine::DrawSpace::Canvas; }
    void EmitDraw(engine::DrawList& out) override;

  private:
    struct Coin {
        engine::Vec2 from, velocity;  // canvas units, y down; the velocity the coin is flung at
        double delay = 0;             // before its flight to the icon
        float spin = 0;
        bool landed = false;
    };
    engine::Vec2 Position(const Coin& c, double t) const;
    engine::Vec2 TargetPoint() const;
    bool Won();
    engine::Vec2 GoalOnCanvas();

    engine::Vec2 BurstPoint(const Coin& c, float t) const;
    void ShowCounter();

    std::vector<Coin> coins_;
    int balanceAtBurst_ = 0, reward_ = 0;
    double age_ = 0;
    int landed_ = 0;
    bool burst_ = false;
};

}  // namespace game
