#pragma once
// The enemy kinds that strike the hero directly from their animation: on each pass of the
// attack loop a strike animation is drawn, played once with "idle" queued after it, and its
// "atk" event lands the blow (DameToHero with `atk`, HitHeroMelee, the kind's sound), from
// whatever lane the enemy stands in. The loop starts once in an enemy's life, on the first
// StopAndFight, and ends when the enemy dies or the fight ends.
//
//   kind   strikes by the draw v (queued-idle delay)                 wait between passes
//   0, 1   v > 0.5 "atk1" (1.3), else "atk2" (0.867)                 1.3 – 1.45 s
//   6      v > 0.5 "atk1" (0.933), else "atk2" (0.833)               1.9 – 2.15 s
//   7      v > 0.66 "atk1" (0.8), v > 0.33 "atk2" (0.867), else "atk3" (0.833)   1.9 – 2.15 s
//   9      v > 0.66 "atk1" (1.1), v > 0.33 "atk2" (1.0), else "atk3" (1.233)     2.0 – 2.25 s

#include <string_view>
#include <vector>

#include "game/adventure/enemy_adv.h"
#include "game/core/sound_id.h"

namespace game {

struct StrikeChoice {
    float above;  // chosen when the draw is above this (the last entry takes the rest)
    std::string_view animation;
    float idleDelay;  // seconds before the queued "idle" starts
};

struct StrikeFamily {
    std::vector<StrikeChoice> strikes;
    float waitMin = 0, waitMax = 0;
    SoundId sound{};
    bool soundFirst = false;  // the sound plays before the blow is posted, not after
};

class EnemyMelee : public EnemyAdv {
  public:
    // Starts the attack loop when the enemy is alive, fighting and has not started it yet.
    void Attack() override;

    const StrikeFamily& Family() const { return family_; }
    // The strike a draw of `v` picks.
    const StrikeChoice& Choose(float v) const;

  protected:
    explicit EnemyMelee(StrikeFamily family) : family_(std::move(family)) {}
    void OnStrikeEvent(std::string_view name) override;

  private:
    engine::Coroutine _AttackLoop();
    bool IsStrike(std::string_view animation) const;

    StrikeFamily family_;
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
