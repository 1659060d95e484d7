#pragma once
// A box: ground and pushable for the hero, crushing whatever it lands on (tagged "Box"; the
// head sensors decide). Here only its impact sound.

#include "engine/core/behaviour.h"

namespace game {

class Box : public engine::Behaviour {
  public:
    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;
};

}  // namespace game
