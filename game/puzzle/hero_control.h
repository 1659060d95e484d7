#pragma once
// The puzzle hero. Once released he walks on his own in one direction, falls when the ground
// under him goes, turns at "WallChangeDirect" walls, shoots a rope and climbs it when he picks
// up a rope item, and ends the level: touching the goal (coin pile, gold chest, princess) wins
// (`Win` posted 1.7 real seconds later), dying or a failure loses (`Lose` posted 1 or 2 real
// seconds later). The player only pulls pins.
//
// The hero object carries a Rigidbody2D, a solid collider, this behaviour and a
// SkeletonAnimation; its children are the ground, push and head sensors (hero_sensors.h) and
// the rope child with its line and hook (hero_rope.h). When he wakes his skeleton is turned to
// face the way he will walk (`isMoveLeft`), whatever the level template's mirroring.
//
// Win and Die are final: later contacts, sensors and deaths are ignored. Lose is not: a later
// deadly contact still kills and replaces the pending lose sequence.

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class LineSwing;

enum class HeroState { Idle = 0, Run = 1, Fight = 2, Swing = 3, Win = 4, Lose = 5, Die = 6 };

// "Run", "Win" ... as written above.
std::string_view HeroStateName(HeroState state);

class HeroControl : public engine::Behaviour {
  public:
    HeroState heroState = HeroState::Idle;

    engine::Vec2 velocity;                   // walking velocity while moving by physics
    engine::Vec2 velocityNormal{1.3f, 0};    // copied into velocity when physics walking begins
    engine::Vec2 velocitySwing{1.4f, 1.6f};  // copied into velocity at the end of a climb

    // Tunables.
    float speed = 1.3f;       // units per second when walking by position
    bool move = false;        // walks; false for a hero held back by a pin until OpenHero
    bool isMoveLeft = false;  // walking direction
    bool hasWeapon = false;   // armed: survives enemies, plays the "riu" animation variants

    bool swing = false;           // climbing his rope
    bool movebyphysics = false;   // walking by rigid-body moves on recognised ground
    bool fall = false;            // in the air
    bool push = false;            // pushing a rock or box (run animation only)
    bool canNotMove = false;      // walking by physics but stuck
    bool fail = false;            // a failure was already handled
    bool _collisionHead = false;  // the head sensor touches something solid

    float swingStart = 0;  // local height when the climb began
    float height = 0;      // how far to climb

    engine::Rigidbody2D* heroRigid = nullptr;  // found at start
    engine::Handle<engine::Object> Rope;       // the rope child (line and hook)
    engine::Handle<LineSwing> lineSwing;       // its line
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
    engine::Handle<engine::SkeletonAnimation> animFire;  // the flames shown when he burns
    // What ended his run (the lava, the arrow, the enemy, the fire, the rock, the pit...), for
    // the lose moment to show; set by the death or failure that is accepted, empty when the
    // caller named none.
    engine::Handle<engine::Object> killedBy;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(const engine::TriggerInfo& info) override;
    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;

    // --- called by other pieces ---
    // Each may name its `cause`, the object the player should see as the reason.
    // An enemy reached the hero. Armed: nothing. Otherwise he idles and dies 0.6 game seconds
    // later (at once when `imediate`).
    void CollisionEnemy(bool imediate, engine::Object* cause = nullptr);
    // Death; fire traps and lava pass fire = true. Ignored in Win and Die.
    void HeroDie(bool fire = false, engine::Object* cause = nullptr);
    // Something heavy fell on his head: the crushing piece passes through him, and he dies.
    void FallOnHead(engine::Object* cause = nullptr);
    // The level can no longer be won. Once only; ignored in Win.
    void Fail(engine::Object* cause = nullptr);
    // Released by the pin that held him (also the handler of the bus event OpenHero).
    void OpenHero();
    // For templates and animations.
    void Jump();
    void ChangeHeroDirection();

    // --- fed by the sensors ---
    void OnGroundStay(engine::Object& other);
    // `other` is null when the object left by being destroyed.
    void OnGroundExit(engine::Object* other);
    void OnPushStay();
    void OnPushExit();

    // The climb delay: 0.53 game seconds after a rope item is touched the climb begins.
    engine::Coroutine DelaySwing(float ropeHeight);
    void CallSwing(float ropeHeight);

    // True while sensors and collisions still matter (not Win, not Die).
    bool Playing() const { return heroState != HeroState::Win && heroState != HeroState::Die; }

    // Armed name of an animation: "run" -> "run_riu" when hasWeapon, as the rig names them.
    std::string_view Anim(std::string_view unarmed) const;

  private:
    void Walk();
    void Climb();
    void Flip();
    // Mirrors the skeleton, when needed, to face the way `isMoveLeft` says he walks.
    void FaceWalkingDirection();
    void PlaceRope();
    void ReachGoal(engine::Object& goal, engine::Component* goalCollider);
    void EndClimb();
    void StartLose(float seconds);

    engine::Coroutine _delayOnWin();
    engine::Coroutine _delayOnLose(float seconds);
    engine::Coroutine _dieByEnemy();
    engine::Coroutine _waitToSwing();
    engine::Coroutine _AfterSwing();

    engine::CoroutineId loseSequence_ = 0;
    bool fireOnEvents_ = false;
};

}  // namespace game
