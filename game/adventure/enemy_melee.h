#pragma once
// The enemy kinds that strike the hero directly from their animation: the "atk" event of each
// strike of the attack loop (enemy_attack_loop.h) lands the blow (DameToHero with `atk`,
// HitHeroMelee, the kind's sound), from whatever lane the enemy stands in.
//
//   kind   strikes by the draw v (queued-idle delay)                 wait between passes
//   0, 1   v > 0.5 "atk1" (1.3), else "atk2" (0.867)                 1.3 – 1.45 s
//   6      v > 0.5 "atk1" (0.933), else "atk2" (0.833)               1.9 – 2.15 s
//   7      v > 0.66 "atk1" (0.8), v > 0.33 "atk2" (0.867), else "atk3" (0.833)   1.9 – 2.15 s
//   9      v > 0.66 "atk1" (1.1), v > 0.33 "atk2" (1.0), else "atk3" (1.233)     2.0 – 2.25 s

#include "game/adventure/enemy_attack_loop.h"

namespace game {

class EnemyMelee : public EnemyAttackLoop {
  protected:
    explicit EnemyMelee(StrikeFamily family) : EnemyAttackLoop(std::move(family)) {}
    // DameToHero with `atk`, then HitHeroMelee.
    void Strike() override;
};

// Kind 0; the template of kind 1 carries it too, with its own look.
class Enemy0 : public EnemyMelee {
  public:
    Enemy0();
};
class Enemy6 : public EnemyMelee {
  public:
    Enemy6();
};
class Enemy7 : public EnemyMelee {
  public:
    Enemy7();
};
class Enemy9 : public EnemyMelee {
  public:
    Enemy9();
};

}  // namespace game
