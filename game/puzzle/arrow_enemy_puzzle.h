#pragma once
// The arrow of an archer: a sprite with a trigger box, hidden between shots. A shot turns it
// toward its target marker `g` and flies it there in 0.7 game seconds. The first solid
// collider it meets (other than its own archer) stops it: the hero is struck at once, the
// princess dies, a creep hit by an "Enemy" archer's arrow dies. The arrow then waits and goes
// back to its rest position (`startPos`, local), ready for the next shot; a moving archer may
// move and shoot again. A creep's arrow that hits a creep stays hidden for good.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/tween/tween_ref.h"

namespace game {

class Enemy;

class ArrowEnemyPuzzle : public engine::Behaviour {
  public:
    // Tunables.
    engine::Handle<Enemy> enemy;       // the archer; found in the parents when not set
    engine::Vec3 startPos;             // local rest position
    engine::Handle<engine::Object> g;  // the target marker
    bool onTarget = false;             // hit something, waiting to be reset

    static constexpr float kFlightSeconds = 0.7f;

    void Awake() override;
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;

    void ShootArrow();
    // Shows or hides the sprite and switches the collider.
    void OnOffArrow(bool on);
    void BackToStart();

  private:
    engine::Coroutine _ResetAfter(float seconds);
    engine::Coroutine _ArcherRestsAfter(float seconds);

    engine::TweenRef flight_;
};

}  // namespace game
