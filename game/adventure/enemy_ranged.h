#pragma once
// The enemy kinds that shoot: the "atk" event of their one strike (no draw) plays the kind's
// sound and launches the enemy's projectile (enemy_projectile.h), which carries the damage.
//
//   kind   strike (queued-idle delay)   wait between passes   sound          projectile
//   2, 3   "atk" (0.8)                  2.3 – 2.6 s           Enemy2_3Hit    arrowEnemy2
//   4      "atk" (1.267)                2.9 – 3.05 s          Enemy4Shoot    rockEnemy4
//   5      "atk" (1.3)                  3.15 – 3.25 s         Enemy5Shoot    arrowEnemy5
//   8      "atk1" (0.833)               2.3 – 2.6 s           Enemy8Atk      bulletEnemy8

#include "game/adventure/enemy_attack_loop.h"
#include "game/adventure/enemy_projectile.h"

namespace game {

// Kind 2; the template of kind 3 carries it too, with its own look.
class Enemy2 : public EnemyAttackLoop {
  public:
    Enemy2();
    engine::Handle<ArrowEnemy2> arrowEnemy2;

  protected:
    void Strike() override;
};

class Enemy4 : public EnemyAttackLoop {
  public:
    Enemy4();
    engine::Handle<RockEnemy4> rockEnemy4;

  protected:
    void Strike() override;
};

class Enemy5 : public EnemyAttackLoop {
  public:
    Enemy5();
    engine::Handle<ArrowEnemy5> arrowEnemy5;

  protected:
    void Strike() override;
};

class Enemy8 : public EnemyAttackLoop {
  public:
    Enemy8();
    engine::Handle<BulletEnemy8> bulletEnemy8;

  protected:
    void Strike() override;
};

}  // namespace game
