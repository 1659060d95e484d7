/*
 * Drives an enemy from physics steps, collisions and skeleton events. FixedUpdate runs line checks
 * that set the direction and `seeTarget`, then chases or patrols unless `isAttack` or `isdie` is
 * set. The walking direction `isMoveLeft` and the drawn facing are separate: CorrectFacing brings
 * them together through FlipEnemy, which may refuse a turn. Arrows and flames wait for events of
 * the animation, gated by `shotPending_` and `burning_`. Death is a coroutine that first takes the
 * body out of the physics and later deactivates the object.
 */
#include "game/puzzle/enemy.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "game/core/key_tag.h"
#include "game/core/sound_player.h"
#include "game/puzzle/arrow_enemy_puzzle.h"
#include "game/puzzle/puzzle_layers.h"

namespace game {
namespace {

// An unset marker yields the world origin, so a line check using it would start or end there.
engine::Vec2 WorldOf(const engine::Handle<engine::Object>& marker) {
    return marker ? marker->GetTransform().Position().xy() : engine::Vec2{};
}

}  // namespace

void Enemy::Awake() {
    if (!skeletonAnimation)
        engine::log::Error("Enemy '{}': no skeletonAnimation; it turns its own object instead",
                           Name());
    if (auto* skeleton = skeletonAnimation.Get())
        skeleton->onEvent = [me = engine::HandleOf(this)](std::string_view name) {
            if (Enemy* e = me.Get()) e->OnSkeletonEvent(name);
        };
    if (IsMover() && !(startPoint && endPoint && flipPoint && startmovePoint && endmovePoint))
        engine::log::Error("Enemy '{}': a moving enemy needs all five line markers", Name());
}

void Enemy::Start() {
    flipNum = 0;
    isReadyFlip = true;
    laspost = {0, 0, 0};
    if (enemyType == EnemyType::ArrowNotMove) ShootArrow(true);
}

// Facing and turning both go through here, so without a skeleton they read and negate the scale of
// the enemy's own object.
engine::Object& Enemy::SkeletonObject() const {
    if (auto* skeleton = skeletonAnimation.Get()) return skeleton->GetObject();
    return GetObject();
}

bool Enemy::FacesLeft() const {
    return SkeletonObject().GetTransform().LocalScale().x > 0;
}

bool Enemy::Owns(const engine::Object* o) const {
    for (; o; o = o->Parent())
        if (o == &GetObject()) return true;
    return false;
}

Enemy* Enemy::CreepOfCollider(const engine::Object* colliderObject) {
    if (!colliderObject) return nullptr;
    engine::Object* parent = colliderObject->Parent();
    if (!parent || !parent->CompareTag(KeyTag::Creep)) return nullptr;
    return parent->GetComponent<Enemy>();
}

void Enemy::PlayAnimation(std::string_view name, bool loop) {
    if (auto* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(name, loop);
}

std::string_view Enemy::CurrentAnimation() const {
    auto* skeleton = skeletonAnimation.Get();
    return skeleton ? skeleton->CurrentAnimationName() : std::string_view();
}

// The checks come before the isAttack and isdie test, so sight stays up to date while the enemy
// stands and strikes. Frame 30 runs all three checks, frame 33 only those for obstacle and ground.
void Enemy::FixedUpdate() {
    if (!IsMover()) return;
    uint64_t frame = GetWorld().Clock().FrameCount();
    if (frame % 3 == 0) {
        ObstacleCheck();
        GroundCheck();
    }
    if (frame % 10 == 0) SightCheck();
    if (isAttack || isdie) return;
    if (seeTarget)
        Chase();
    else if (ismove)
        Patrol();
}

void Enemy::Chase() {
    // SetAnimation is called only on a change of name; calling it every step would keep restarting
    // the loop.
    if (CurrentAnimation() != "run") PlayAnimation("run", true);
    StepToward(1.3f);
    CorrectFacing();
    // The step above has already been taken, so the archer stops from the next physics step on.
    if (enemyType == EnemyType::ArrowCanMove && !isAttack) StopAndShoot();
}

// Compares the position with that of the previous patrol step to find out whether walking works.
// At speed 1 and a step of 0.02 seconds a free walk covers 0.02, above 0.019, and makes the enemy
// ready to turn again. At 0.01 or less it counts as stuck and reverses, but only while isReadyFlip
// is set, so a refused turn does not reverse it at every step.
void Enemy::Patrol() {
    if (CurrentAnimation() != "walk" && isReadyFlip) PlayAnimation("walk", true);
    engine::Vec3 position = GetTransform().Position();
    engine::Vec3 d = position - laspost;
    float moved = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (moved > 0.019f)
        isReadyFlip = true;
    else if (moved <= 0.01f && isReadyFlip)
        isMoveLeft = !isMoveLeft;  // stuck: turn around
    // Stored before StepToward, so the next comparison includes this step and whatever the physics
    // did to it.
    laspost = position;
    CorrectFacing();
    StepToward(1.0f);
}

void Enemy::StepToward(float speed) {
    engine::Vec3 p = GetTransform().Position();
    float step = speed * GetWorld().Clock().DeltaTime();
    p.x += isMoveLeft ? -step : step;  // toward x -/+ 1, never reached within one step
    GetTransform().SetPosition(p);
}

// A turn the limiter refused leaves isMoveLeft and the facing apart; this repeats the request at
// every moving step until it is accepted.
void Enemy::CorrectFacing() {
    if (isMoveLeft != FacesLeft()) FlipEnemy();
}

void Enemy::FlipEnemy() {
    double now = GetWorld().Clock().RealtimeSinceStartup();
    if (flipNum > 2) {
        if (now - dateTimeFlip < kFlipGuardSeconds) {
            isReadyFlip = false;
            if (!isdie && CurrentAnimation() != "idle") PlayAnimation("idle", true);
            ++flipNum;
            return;
        }
        isReadyFlip = true;
        flipNum = 1;
        dateTimeFlip = now;
    }
    if (flipNum <= 2) {
        isReadyFlip = true;
        dateTimeFlip = now;
    }
    ++flipNum;
    engine::Transform& skeleton = SkeletonObject().GetTransform();
    engine::Vec2 scale = skeleton.LocalScale();
    skeleton.SetLocalScale({-scale.x, scale.y});
    // The markers do not follow the skeleton's scale, so their local x is negated to keep the
    // lines in front: a marker at -0.5 moves to 0.5.
    if (IsMover())
        for (auto* marker : {&startPoint, &endPoint, &flipPoint, &endmovePoint, &startmovePoint})
            if (engine::Object* m = marker->Get()) {
                engine::Vec3 p = m->GetTransform().LocalPosition();
                m->GetTransform().SetLocalPosition(engine::Vec3{-p.x, p.y, p.z});
            }
}

// A point at exactly the enemy's x causes no turn, and a needed turn can still be refused by the
// limiter.
void Enemy::Face(engine::Vec2 worldPoint) {
    float x = GetTransform().Position().x;
    if ((worldPoint.x < x && !FacesLeft()) || (worldPoint.x > x && FacesLeft())) FlipEnemy();
}

// Takes hits in the order LinecastAll returns them and skips the enemy's own, since the lines
// start at its body. `out` is written only on true, so callers must test the result before reading
// the collider.
bool Enemy::FirstForeignHit(engine::Vec2 from, engine::Vec2 to, uint32_t mask,
                            engine::RaycastHit2D& out) const {
    auto* physics = GetWorld().GetServices().Get<engine::PhysicsWorld>();
    if (!physics) return false;
    for (const engine::RaycastHit2D& hit : physics->LinecastAll(from, to, mask)) {
        if (!hit.collider || Owns(&hit.collider->GetObject())) continue;
        out = hit;
        return true;
    }
    return false;
}

void Enemy::ObstacleCheck() {
    engine::RaycastHit2D hit;
    if (!FirstForeignHit(WorldOf(startPoint), WorldOf(flipPoint), engine::LayerTable::kAllLayers,
                         hit))
        return;
    const engine::Object& o = hit.collider->GetObject();
    // Solid colliders block, except ropes; latches and Ghim objects block even as triggers.
    // Targets are exempted below, so the enemy walks on into striking range instead of turning
    // away from them.
    bool blocking = (!hit.collider->IsTrigger() && !o.CompareTag(KeyTag::Rope)) ||
                    o.CompareTag(KeyTag::Latch) || o.CompareTag(KeyTag::Ghim);
    bool target = o.CompareTag(KeyTag::Princess) || o.CompareTag(KeyTag::HeroTag) ||
                  o.CompareTag(KeyTag::Creep) ||
                  (o.Parent() && o.Parent()->CompareTag(KeyTag::Creep));
    if (blocking && !target) {
        isMoveLeft = !isMoveLeft;
        FlipEnemy();
    }
}

void Enemy::GroundCheck() {
    engine::RaycastHit2D hit;
    bool ground = FirstForeignHit(WorldOf(startmovePoint), WorldOf(endmovePoint),
                                  PuzzleLayers::GroundMask, hit);
    // Ground ahead is missing, or carries the tag that marks a turning place. `hit` is read only
    // when the first test found ground.
    if (!ground || hit.collider->GetObject().CompareTag(KeyTag::WallChangeDirect)) {
        isMoveLeft = !isMoveLeft;
        FlipEnemy();
    }
}

void Enemy::SightCheck() {
    engine::RaycastHit2D hit;
    bool seen = false;
    // The hero's own sensors (push, ground, head) are part of him, not a wall in front of him.
    constexpr uint32_t kMask =
        PuzzleLayers::SightMask & ~PuzzleLayers::Bit(PuzzleLayers::HeroSensor);
    // Only the first foreign hit counts, so a wall in front of the hero hides him.
    if (FirstForeignHit(WorldOf(startPoint), WorldOf(endPoint), kMask, hit)) {
        const engine::Object& o = hit.collider->GetObject();
        seen = o.CompareTag(KeyTag::Princess) || o.CompareTag(KeyTag::HeroTag) ||
               CreepOfCollider(&o) != nullptr;
    }
    seeTarget = seen;
    if (seen) {
        // Lowering the count to 1 allows two more turns, to 2 and 3, before the limiter applies
        // again. Losing sight clears seeTarget but not ismove, so an enemy that stood before its
        // first sighting patrols afterwards.
        if (flipNum > 0) flipNum = 1;
        ismove = true;
    }
}

void Enemy::StopAndShoot() {
    isAttack = true;
    // Nothing in this class resets oneshot, so a mover archer gets one arrow from here.
    if (!oneshot) {
        oneshot = true;
        ShootArrow(false);
    }
}

void Enemy::PlayStrike() {
    if (IsArcher())
        PlayAnimation("atk", false);
    else
        PlayAnimation(GetWorld().Rng().RangeInt(0, 2) == 0 ? "atk1" : "atk2", false);
}

void Enemy::QueueIdle() {
    if (isdie) return;
    if (auto* skeleton = skeletonAnimation.Get()) skeleton->AddAnimation("idle", true, 0.8f);
}

void Enemy::ShootArrow(bool repeat) {
    StartCoroutine(_ShootArrow(repeat));
}

// Starts the animation and arms shotPending_; the arrow itself leaves in OnSkeletonEvent.
// PlayStrike also plays "atk" for archers but does not arm the flag, so a close strike releases no
// arrow of its own. With `repeat`, a new coroutine follows every 5 game seconds until one finds
// the enemy dead.
engine::Coroutine Enemy::_ShootArrow(bool repeat) {
    if (CurrentAnimation() != "atk") {
        PlayAnimation("atk", false);
        shotPending_ = true;
        QueueIdle();
    }
    if (isdie) co_return;
    co_await engine::WaitForSeconds(5);
    if (repeat) ShootArrow(true);
}

void Enemy::OnSkeletonEvent(std::string_view name) {
    if (name == "atk" && shotPending_ && CurrentAnimation() == "atk") {
        // Cleared before shooting, so a further "atk" event of the same animation releases no
        // second arrow.
        shotPending_ = false;
        PlaySound(GetWorld(), SoundId::Enemy2_3Hit);
        if (ArrowEnemyPuzzle* arrow = arrowEnemyPuzzle.Get())
            arrow->ShootArrow();
        else
            engine::log::Error("Enemy '{}': an archer without an arrow", Name());
    } else if (name == "fire" && burning_) {
        if (animFire) animFire->SetActive(true);
    }
}

void Enemy::OnCollisionEnter2D(const engine::CollisionInfo& info) {
    engine::Object* other = info.other.Get();
    if (other) {
        // A rock crushes unless it lies 1 or more below the enemy: with the enemy at y 2, a rock
        // at 1.5 kills and one at 0.5 does not.
        bool crushingRock = other->CompareTag(KeyTag::RockHurt) &&
                            GetTransform().Position().y - other->GetTransform().Position().y < 1;
        if (crushingRock || other->CompareTag(KeyTag::Pile)) EnemyDie(false);
        if (other->Layer() == PuzzleLayers::Lava) EnemyDie(true);
    }
    if (info.relativeVelocity.Length() > 1.5f) PlaySound(GetWorld(), SoundId::CharDrop);
}

void Enemy::EnemyDie(bool fire) {
    StartCoroutine(_EnemyDie(fire));
}

engine::Coroutine Enemy::_EnemyDie(bool fire) {
    // The corpse must not block or push anything while its animation plays. Trigger colliders on
    // the root stay enabled.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetSimulated(false);
    for (auto* collider : GetObject().GetComponents<engine::Collider2D>())
        if (!collider->IsTrigger()) collider->SetEnabled(false);
    ismove = false;
    isdie = true;
    PlaySound(GetWorld(), SoundId::EnemyDie);
    // An arrow armed before death must not be released by a late event.
    shotPending_ = false;
    if (fire) {
        // Set before the animation starts, because its "fire" event shows the flames only while
        // this flag is set.
        burning_ = true;
        PlayAnimation("die_fire", false);
        if (auto* skeleton = skeletonAnimation.Get()) skeleton->timeScale = 1.2f;
    } else {
        PlayAnimation("die", false);
    }
    co_await engine::WaitForSeconds(1.5);
    GetObject().SetActive(false);
}

}  // namespace game
