#pragma once
// The one projectile a ranged enemy owns, reused for every shot: a child of the enemy's
// template with a sprite and a trigger area. A shot aims at the hero (EnemiesManager::Hero)
// raised by the class's offset, turns the art (drawn pointing left, toward the hero) along the
// line of flight, shows it and flies it there in scaled time. The first contact with an object
// tagged "Hero" during a flight lands the hit: DameToHero with the owner's `atk` at that moment,
// then the class's hit-effect event; the projectile hides and, 0.2 s later, is back at rest.
//
//   class          owner   aim above the hero   flight                              missed
//   ArrowEnemy2    2, 3    0.7                  straight, linear, 0.4 s             stays there
//   ArrowEnemy5    5       0.75                 straight, linear, 0.5 s             stays there
//   BulletEnemy8   8       0.7                  straight, linear, 0.5 s             stays there
//   RockEnemy4     4       0.1                  x linear 0.4 s; up 1 in 0.15 s      back to rest,
//                                               (out-cubic), down in 0.25 s (in-cubic) hidden
//
// A missed straight shot stays visible at its target until the next shot, which starts from
// there. Without the lanes manager or its Hero there is no shot.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/tween/tween_ref.h"
#include "game/core/event_id.h"

namespace game {

class EnemyAdv;

struct ProjectileFlight {
    float aimOffset;  // above the hero's position
    float seconds;    // of the flight (the rock's across)
    bool arc;         // the rock's rise and fall, and its return after a miss
    EventID hitEvent;
};

class EnemyProjectile : public engine::Behaviour {
  public:
    static constexpr float kArcRise = 1.f;
    static constexpr float kArcUpSeconds = 0.15f;
    static constexpr float kArcDownSeconds = 0.25f;
    static constexpr float kRestAfterHit = 0.2f;

    // --- tunables of the template ---
    engine::Handle<EnemyAdv> owner;    // its `atk` is the damage; the enemy above when unset
    engine::Vec3 startPos;             // rest position, local to its parent
    engine::Handle<engine::Object> g;  // a marker put at the target point, when set

    // --- state ---
    bool onTarget = false;  // a hit has landed and the projectile is not back yet
    engine::Vec2 target;    // the point aimed at by the current shot

    void Awake() override;
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;

    // Launch at the hero.
    void Shoot();
    // Sprite shown and area enabled together, or both off.
    void OnOff(bool onoff);
    void BackToStart();

    const ProjectileFlight& Flight() const { return flight_; }

  protected:
    explicit EnemyProjectile(ProjectileFlight flight) : flight_(flight) {}

  private:
    engine::Coroutine _BackAfterHit();
    void KillFlight();

    ProjectileFlight flight_;
    engine::TweenRef across_;
    engine::TweenRef height_;
};

// Kind 2's arrow (kind 3's template carries it too).
class ArrowEnemy2 : public EnemyProjectile {
  public:
    ArrowEnemy2();
    void ShootArrow() { Shoot(); }
    void OnOffArrow(bool onoff) { OnOff(onoff); }
};
// Kind 5's crossbow bolt.
class ArrowEnemy5 : public EnemyProjectile {
  public:
    ArrowEnemy5();
    void ShootArrow() { Shoot(); }
    void OnOffArrow(bool onoff) { OnOff(onoff); }
};
// Kind 8's musket ball.
class BulletEnemy8 : public EnemyProjectile {
  public:
    BulletEnemy8();
    void ShootArrow() { Shoot(); }
    void OnOffArrow(bool onoff) { OnOff(onoff); }
};
// Kind 4's thrown rock.
class RockEnemy4 : public EnemyProjectile {
  public:
    RockEnemy4();
    void ShootRock() { Shoot(); }
    void OnOffRock(bool onoff) { OnOff(onoff); }
};

}  // namespace game
