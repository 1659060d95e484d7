#pragma once
// A fire trap: a nozzle that blows a jet of flame for `timePlay` seconds every `timeDelay`
// seconds (scaled game time) while its nozzle is free. The jet's deadly box kills the hero (by
// fire), the princess and enemies of both sides, and spoils a goal it reaches (darkened, `Fail`
// posted once per trap).
//
// Something solid over the nozzle (a pin, a rock, a box) keeps the trap from firing: the
// trigger area CheckReadyFire watches for that and cuts a burning jet at once. The hero, goals,
// ropes and enemies do not cover it. An area that overlaps anything at all when the level
// starts leaves the trap silent until a covering collider leaves it.
//
// Layout: the trap object holds this behaviour and the deadly box (a trigger BoxCollider2D,
// `thisBoxTrap`, lying along +x of the trap: the jet's direction); the flames are
// ParticleSystem children (`listfire`), the nozzle area a child with CheckReadyFire.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

class FireTrap : public engine::Behaviour {
  public:
    // Tunables.
    float timePlay = 1.5f;   // seconds of flame
    float timeDelay = 2.0f;  // seconds between flames
    float size = 1;          // length factor of the jet
    std::vector<engine::Handle<engine::ParticleSystem>> listfire;
    engine::Handle<engine::BoxCollider2D> thisBoxTrap;  // found on the object when not set

    bool isReady = false;  // the nozzle is free
    bool fail = false;     // this trap already spoiled a goal

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;

    void PlayFire();  // starts the firing cycle
    void StopFire();  // stops every flame and disables the deadly box

    // True while the jet burns (box enabled).
    bool Burning() const;

  private:
    engine::Coroutine _PlayTrap();
    void SetBox(bool on);
};

// The trigger area over a trap's nozzle.
class CheckReadyFire : public engine::Behaviour {
  public:
    engine::Handle<FireTrap> fireTrap;  // found in the parents when not set

    void Awake() override;
    void Start() override;
    void OnTriggerStay2D(const engine::TriggerInfo& info) override;
    void OnTriggerExit2D(const engine::TriggerInfo& info) override;

    // The start-of-level look at the area: the trap is ready only when nothing at all
    // overlaps it. Runs once, from whichever of the trap and the area starts first.
    void CheckAtStart();

  private:
    bool checked_ = false;
    bool Covers(const engine::TriggerInfo& info) const;

    std::vector<engine::Handle<engine::Object>> covering_;
};

}  // namespace game
