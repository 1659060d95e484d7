/*
 * Flies an arrow to its marker and settles what its first solid hit does. ShootArrow shows the
 * arrow and starts the tween; OnTriggerEnter2D ends the flight, hides the arrow and picks the
 * outcome by tag. Timed coroutines then call BackToStart. From the hit until that reset onTarget
 * stays set, and further contacts are ignored.
 */
#include "game/puzzle/arrow_enemy_puzzle.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "game/core/key_tag.h"
#include "game/puzzle/enemy.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/pin_motion.h"
#include "game/puzzle/princess.h"

namespace game {

void ArrowEnemyPuzzle::Awake() {
    // An archer set beforehand is kept; otherwise the search starts at the parent.
    if (!enemy)
        if (engine::Object* parent = GetObject().Parent())
            enemy = engine::HandleOf(parent->GetComponentInParent<Enemy>());
    if (!enemy) engine::log::Error("ArrowEnemyPuzzle '{}': no archer above it", Name());
    OnOffArrow(false);
}

void ArrowEnemyPuzzle::OnOffArrow(bool on) {
    for (auto* sprite : GetObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetEnabled(on);
    for (auto* collider : GetObject().GetComponents<engine::Collider2D>()) collider->SetEnabled(on);
}

void ArrowEnemyPuzzle::ShootArrow() {
    if (!g) {
        engine::log::Error("ArrowEnemyPuzzle '{}': no target to shoot at", Name());
        return;
    }
    engine::Vec2 from = GetTransform().Position().xy();
    engine::Vec2 to = g->GetTransform().Position().xy();
    // A target 3 right and 3 up gives atan2(3, 3), a turn of 45 degrees; one straight to the left
    // gives 180.
    engine::Vec2 d = to - from;
    // The art points along +x: turn it toward the target.
    GetTransform().SetRotation(std::atan2(d.y, d.x) * engine::kRadToDeg);
    OnOffArrow(true);
    // Ends an earlier flight first, so two tweens never pull the arrow at once.
    flight_.Kill();
    if (auto* tweens = TweensOf(GetWorld(), "ArrowEnemyPuzzle"))
        flight_ = tweens->Move(GetObject(), to, kFlightSeconds).SetEase(engine::Ease::Linear);
}

void ArrowEnemyPuzzle::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    if (onTarget) return;
    auto* otherCollider = dynamic_cast<engine::Collider2D*>(info.otherCollider.Get());
    engine::Object* other = info.other.Get();
    // Trigger colliders are passed through: onTarget stays false and the flight goes on.
    if (!otherCollider || otherCollider->IsTrigger() || !other) return;
    Enemy* archer = enemy.Get();
    if (archer && archer->Owns(other)) return;  // leaving its own archer's body

    // Set before the reactions below, so one shot strikes only once.
    onTarget = true;
    flight_.Kill();
    OnOffArrow(false);

    if (other->CompareTag(KeyTag::HeroTag)) {
        if (auto* hero = other->GetComponentInParent<HeroControl>())
            hero->CollisionEnemy(true, &GetObject());
        StartCoroutine(_ResetAfter(0.4f));
    } else if (other->CompareTag(KeyTag::Princess)) {
        if (auto* princess = other->GetComponentInParent<Princess>())
            princess->PrincessDie(&GetObject());
        StartCoroutine(_ResetAfter(0.4f));
    } else if (other->CompareTag(KeyTag::Creep)) {
        if (archer && archer->GetObject().CompareTag(KeyTag::Enemy)) {
            if (auto* creep = other->GetComponentInParent<Enemy>()) creep->EnemyDie(false);
            // The archer's attack flag clears 0.3 s after the hit, but the arrow returns only at
            // 0.8 s.
            StartCoroutine(_ArcherRestsAfter(0.3f));
            StartCoroutine(_ResetAfter(0.8f));
        }
        // A creep's arrow hitting a creep stays where it is, hidden.
    } else {
        StartCoroutine(_ResetAfter(0.2f));
    }
}

engine::Coroutine ArrowEnemyPuzzle::_ResetAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    BackToStart();
}

engine::Coroutine ArrowEnemyPuzzle::_ArcherRestsAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The handle is looked up again because the archer may have gone during the wait.
    if (Enemy* archer = enemy.Get()) archer->isAttack = false;
}

void ArrowEnemyPuzzle::BackToStart() {
    // The position is local, so the arrow returns to its place relative to its parent even if that
    // has moved.
    GetTransform().SetLocalPosition(startPos);
    if (Enemy* archer = enemy.Get(); archer && archer->enemyType == EnemyType::ArrowCanMove) {
        archer->isAttack = false;
        archer->oneshot = false;
    }
    onTarget = false;
}

}  // namespace game
