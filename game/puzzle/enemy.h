#pragma once
// An enemy of a puzzle level. It stands, patrols, chases what it sees (the hero, the princess,
// creeps of the other side), strikes with a sword or shoots arrows, and dies to rocks, boxes,
// spikes, lava, fire traps and other enemies. The player defeats enemies only indirectly.
//
// Layout of an enemy object (tagged "Enemy" or "Creep"):
//   - the root: Rigidbody2D, its solid body collider, this behaviour;
//   - children: "Skeleton" with the SkeletonAnimation (the art faces left at positive x scale;
//     turning negates that object's x scale), the attack range (EnemyRangeAttack) and the head
//     sensor (CheckHeadEnemy) on their trigger colliders, a "Hitbox" trigger slightly larger
//     than the body (other enemies see and strike a creep through a collider whose parent is
//     tagged "Creep"), the flames object `animFire`, and the markers of the three line checks.
//
// Every physics step a patrolling or chasing enemy (`CanMove`, `ArrowCanMove`) checks every
// third frame for an obstacle in front and for ground ahead, and every tenth frame its line of
// sight; the checks ignore the enemy's own colliders. A turn limiter refuses a fourth turn
// within 350 ms of the last one, so an enemy boxed in between two walls idles instead of
// flickering.

#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {
class SkeletonAnimation;
struct RaycastHit2D;
}  // namespace engine

namespace game {

class ArrowEnemyPuzzle;

enum class EnemyType { NotMove = 0, CanMove = 1, ArrowNotMove = 2, ArrowCanMove = 3 };

class Enemy : public engine::Behaviour {
  public:
    // Tunables.
    EnemyType enemyType = EnemyType::NotMove;
    engine::Handle<engine::Object> startPoint, endPoint;  // the line of sight
    engine::Handle<engine::Object> flipPoint;             // startPoint to here: obstacle ahead
    engine::Handle<engine::Object> startmovePoint, endmovePoint;  // the ground line ahead
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
    engine::Handle<engine::Object> animFire;            // flames shown when it burns
    engine::Handle<ArrowEnemyPuzzle> arrowEnemyPuzzle;  // archers
    bool isMoveLeft = true;                             // walking direction
    bool ismove = false;                                // patrolling (set when a target is seen)

    bool seeTarget = false;
    bool isdie = false;
    bool isAttack = false;  // no movement while set
    bool isReadyFlip = true;
    int flipNum = 0;
    double dateTimeFlip = 0;  // real seconds of the last recorded turn
    bool oneshot = false;     // an ArrowCanMove enemy fired its shot
    engine::Vec3 laspost;     // position at the previous physics step

    static constexpr double kFlipGuardSeconds = 0.35;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;

    bool IsMover() const {
        return enemyType == EnemyType::CanMove || enemyType == EnemyType::ArrowCanMove;
    }
    bool IsArcher() const {
        return enemyType == EnemyType::ArrowNotMove || enemyType == EnemyType::ArrowCanMove;
    }
    // The art faces left at positive x scale.
    bool FacesLeft() const;

    // Turns (negates the skeleton's x scale, mirrors the markers of a mover), unless the turn
    // limiter refuses.
    void FlipEnemy();
    // Turns toward a point unless already facing it.
    void Face(engine::Vec2 worldPoint);

    void ShootArrow(bool repeat);
    // The death sequence; every call restarts the sounds and the animation, and the enemy is
    // removed 1.5 game seconds after the first.
    void EnemyDie(bool fire = false);

    // Plays a one-shot strike: "atk" for archers, "atk1" or "atk2" (even chance) for swords.
    void PlayStrike();
    // Queues "idle" 0.8 seconds after the current animation, unless dead.
    void QueueIdle();

    void PlayAnimation(std::string_view name, bool loop);
    std::string_view CurrentAnimation() const;

    // The Enemy of a collider's object when that object's parent is tagged "Creep" (how enemies
    // recognise a creep they see or strike), else null.
    static Enemy* CreepOfCollider(const engine::Object* colliderObject);
    // True when `o` is this enemy's object or below it.
    bool Owns(const engine::Object* o) const;

  private:
    void ObstacleCheck();
    void GroundCheck();
    void SightCheck();
    void Chase();
    void Patrol();
    void CorrectFacing();
    void StepToward(float speed);
    void StopAndShoot();
    void OnSkeletonEvent(std::string_view name);
    // The first hit along the line that is not one of this enemy's own colliders.
    bool FirstForeignHit(engine::Vec2 from, engine::Vec2 to, uint32_t mask,
                         engine::RaycastHit2D& out) const;
    engine::Object& SkeletonObject() const;

    engine::Coroutine _ShootArrow(bool repeat);
    engine::Coroutine _EnemyDie(bool fire);

    bool shotPending_ = false;  // the "atk" now playing releases the arrow
    bool burning_ = false;      // the "fire" event shows the flames
};

}  // namespace game
