#pragma once
// The hero's three sensor children, each a box trigger on his body that reports to him:
//   HeroCheckGround  under his feet: ground recognised, walking by physics, falling
//   HeroCheckPush    in front of him: pushing a rock or box
//   CheckCollHead    over his head: blocked climbs, and heavy things falling on him
// Each finds its HeroControl in its parents when `heroControl` is not set.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace game {

class HeroControl;

class HeroSensor : public engine::Behaviour {
  public:
    engine::Handle<HeroControl> heroControl;

    void Awake() override;

  protected:
    // The hero, or null when he or the other object is gone; contacts of colliders other than
    // this object's own are not this sensor's.
    HeroControl* Hero(const engine::TriggerInfo& info) const;
    // The same, also when the other object is already destroyed (exit events).
    HeroControl* OwnHero(const engine::TriggerInfo& info) const;
};

class HeroCheckGround : public HeroSensor {
  public:
    void OnTriggerStay2D(const engine::TriggerInfo& info) override;
    void OnTriggerExit2D(const engine::TriggerInfo& info) override;
};

class HeroCheckPush : public HeroSensor {
  public:
    void OnTriggerStay2D(const engine::TriggerInfo& info) override;
    void OnTriggerExit2D(const engine::TriggerInfo& info) override;
};

class CheckCollHead : public HeroSensor {
  public:
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;
    void OnTriggerExit2D(const engine::TriggerInfo& info) override;
};

}  // namespace game
