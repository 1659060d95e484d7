#pragma once
// The attack loop every enemy kind shares: on each pass a strike animation is drawn, played
// once with "idle" queued after it, and the pass waits a random time before the next. The
// strike itself lands on the animation's "atk" event, and what it does is the kind's (a blow
// for melee kinds, a shot for ranged ones). The loop starts once in an enemy's life, on the
// first StopAndFight, and ends when the enemy dies or the fight ends.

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
    std::vector<StrikeChoice> strikes;  // one entry: no draw
    float waitMin = 0, waitMax = 0;     // seconds between passes
    SoundId sound{};
    bool soundFirst = false;  // the sound plays before the strike lands, not after
};

class EnemyAttackLoop : public EnemyAdv {
  public:
    // Starts the attack loop when the enemy is alive, fighting and has not started it yet.
    void Attack() override;

    const StrikeFamily& Family() const { return family_; }
    // The strike a draw of `v` picks.
    const StrikeChoice& Choose(float v) const;

  protected:
    explicit EnemyAttackLoop(StrikeFamily family) : family_(std::move(family)) {}
    void OnStrikeEvent(std::string_view name) override;
    // What the kind does when its strike lands (the sound is played around it).
    virtual void Strike() = 0;

  private:
    engine::Coroutine _AttackLoop();
    bool IsStrike(std::string_view animation) const;

    StrikeFamily family_;
};

}  // namespace game
