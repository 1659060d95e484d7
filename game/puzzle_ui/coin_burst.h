#pragma once
// The win moment's coins: when the hero reaches the gold (the coin pile or the chest; the
// princess on her levels), a handful of coins bursts from it, arcs, and flies one after the
// other into the HUD's coin icon, which pops as each lands; the win panel then opens and
// the counter counts the reward up. Drawn on the canvas over the HUD, in real time (the
// hero's win pause runs in real time too), and all landed within kLastLanding seconds, before
// the panel comes in.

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

    static constexpr double kBurstSeconds = 0.5;    // flung out and falling back
    static constexpr double kFlightSeconds = 0.55;  // from the arc to the icon
    static constexpr double kStagger = 0.045;       // between one coin's flight and the next
    static constexpr double kLastLanding = 1.6;     // the hero posts Win at 1.7 s

    void Update() override;

    // Starts the burst at a canvas point (what Update does when the hero wins).
    void Burst(engine::Vec2 canvasFrom);
    bool Flying() const { return !coins_.empty(); }
    int Landed() const { return landed_; }

    // DrawSource
    engine::DrawSpace Space() const override { return engine::DrawSpace::Canvas; }
    void EmitDraw(engine::DrawList& out) override;

  private:
    struct Coin {
        engine::Vec2 from, velocity;  // canvas units, y down
        double delay = 0;             // before its flight to the icon
        float spin = 0;
        bool landed = false;
    };
    engine::Vec2 Position(const Coin& c, double t) const;
    engine::Vec2 TargetPoint() const;
    bool Won();
    engine::Vec2 GoalOnCanvas();

    std::vector<Coin> coins_;
    double age_ = 0;
    int landed_ = 0;
    bool burst_ = false;
};

}  // namespace game
