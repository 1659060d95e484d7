#pragma once
// The lose moment: as the hero dies or fails, or the princess dies, the scene flashes red and
// darkens but for a ring of light round what ended the run (the lava, the arrow, the enemy, the
// fire, the rock...; the hero himself when nothing was named), taking in the victim too when
// he lies near it, which pulses there until the lose panel comes in. The pause before the panel is
// the hero's and the princess's own (1 s after a death, 2 s after a failure, 0.7 s for the
// princess); this only draws over it. Drawn on the canvas over the level and the HUD, in real time.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "engine/sprite/draw_source.h"

namespace engine {
class Object;
}

namespace game {

class LossMoment : public engine::Behaviour, public engine::DrawSource {
  public:
    static constexpr double kFlashSeconds = 0.3;
    static constexpr double kDimSeconds = 0.25;  // the darkness comes in over this long
    static constexpr float kDim = 0.55f;         // alpha of the darkness at its full
    static constexpr float kRingRadius = 130;    // canvas units, round the cause
    static constexpr float kTakeIn = 420;        // a victim this near the cause is ringed too

    void Update() override;

    bool Showing() const { return started_ && !over_; }
    // The canvas point the ring is round, and its radius (valid while Showing()).
    engine::Vec2 Spot() const { return spot_; }
    float Radius() const { return radius_; }
    const engine::Object* Cause() const { return cause_.Get(); }

    // DrawSource
    engine::DrawSpace Space() const override { return engine::DrawSpace::Canvas; }
    void EmitDraw(engine::DrawList& out) override;

  private:
    // The object the run was lost to, once the loss is under way; nullptr before.
    engine::Object* FindCause(bool& lost, engine::Object*& victim);
    bool PanelUp();

    engine::Handle<engine::Object> cause_, victim_;
    engine::Vec2 world_, victimWorld_;  // where they were last seen (they may be gone since)
    engine::Vec2 spot_;
    float radius_ = kRingRadius;
    double age_ = 0;
    bool started_ = false;
    bool over_ = false;
};

}  // namespace game
