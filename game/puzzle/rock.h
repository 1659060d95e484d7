#pragma once
// Rocks keep their tag in step with their speed: a moving rock is "RockHurt" (it kills an enemy
// it hits and the princess it runs into), a resting one "RockNoHurt". Until its first change a
// rock keeps the tag of its template. Both kinds are ground and pushable for the hero and crush
// whatever they fall on (the head sensors of the hero, the princess and the enemies decide).
//
// `Rock` switches at 1.3 units per second both ways. `LavaRock`, the stone left where lava met
// water, is tagged hurting above 1.0 and harmless again only once it slows to 0.4, keeping its
// tag in between. A Rock also plays its impact and rolling sounds and shakes the camera when it
// hits a platform hard.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Rock : public engine::Behaviour {
  public:
    engine::Handle<engine::Rigidbody2D> rigid2d;  // found on the object when not set
    bool hurtHero = false;                        // tagged "RockHurt" because of its speed

    static constexpr float kHurtSpeed = 1.3f;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;
};

class LavaRock : public engine::Behaviour {
  public:
    engine::Handle<engine::Rigidbody2D> rigid2d;
    bool hurtHero = false;

    static constexpr float kHurtSpeed = 1.0f;
    static constexpr float kHarmlessSpeed = 0.4f;

    void Awake() override;
    void Update() override;
};

}  // namespace game
