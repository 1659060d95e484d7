/*
 * Connects the attack loop of the shooting kinds to their projectiles. Each constructor fills the
 * family the base loop reads, and each Strike only launches the projectile, whose own contact with
 * the hero posts the damage later.
 */
#include "game/adventure/enemy_ranged.h"

#include "engine/log/log.h"

namespace game {
namespace {

template <typename P>
P* Projectile(const engine::Handle<P>& handle, const EnemyAdv& enemy, const char* field) {
    // An unset or dead handle costs only this shot: the error names the field, Strike skips the
    // launch and the loop goes on.
    P* projectile = handle.Get();
    if (!projectile)
        engine::log::Error("{} '{}': {} is not set: the shot is lost",
                           engine::DemangledTypeName(typeid(enemy)), enemy.Name(), field);
    return projectile;
}

}  // namespace

// With a single entry the loop passes 1 to Choose, which is above -1.
Enemy2::Enemy2() : EnemyAttackLoop({{{-1, "atk", 0.8f}}, 2.3f, 2.6f, SoundId::Enemy2_3Hit, true}) {}
void Enemy2::Strike() {
    if (auto* p = Projectile(arrowEnemy2, *this, "arrowEnemy2")) p->ShootArrow();
}

Enemy4::Enemy4()
    : EnemyAttackLoop({{{-1, "atk", 1.267f}}, 2.9f, 3.05f, SoundId::Enemy4Shoot, true}) {}
void Enemy4::Strike() {
    if (auto* p = Projectile(rockEnemy4, *this, "rockEnemy4")) p->ShootRock();
}

Enemy5::Enemy5()
    : EnemyAttackLoop({{{-1, "atk", 1.3f}}, 3.15f, 3.25f, SoundId::Enemy5Shoot, true}) {}
void Enemy5::Strike() {
    if (auto* p = Projectile(arrowEnemy5, *this, "arrowEnemy5")) p->ShootArrow();
}

Enemy8::Enemy8()
    : EnemyAttackLoop({{{-1, "atk1", 0.833f}}, 2.3f, 2.6f, SoundId::Enemy8Atk, true}) {}
void Enemy8::Strike() {
    if (auto* p = Projectile(bulletEnemy8, *this, "bulletEnemy8")) p->ShootArrow();
}

}  // namespace game
