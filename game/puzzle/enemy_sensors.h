#pragma once
// The two trigger areas of an enemy: its attack range in front of it and its head sensor.
//
// Range: the hero or the princess entering it is struck (an archer's blow lands at once, a
// sword's 0.6 game seconds later through the hero's own delay; the princess dies at once); a
// creep entering it (a collider whose parent is tagged "Creep") is struck by a living `CanMove`
// or `ArrowCanMove` enemy. Head: a chest, box or rock entering it crushes the enemy.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

namespace game {

class Enemy;

class EnemyRangeAttack : public engine::Behaviour {
  public:
    engine::Handle<Enemy> enemy;  // found in the parents when not set

    void Awake() override;
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;

  private:
    void StrikeTarget(Enemy& self, engine::Object& target);
    engine::Coroutine _SwordOnCreep(engine::Handle<Enemy> self, engine::Handle<Enemy> creep);
    engine::Coroutine _ArrowOnCreep(engine::Handle<Enemy> self);
};

class CheckHeadEnemy : public engine::Behaviour {
  public:
    engine::Handle<Enemy> enemy;  // found in the parents when not set

    void Awake() override;
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;
};

}  // namespace game
