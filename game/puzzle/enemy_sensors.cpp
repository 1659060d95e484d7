/*
 * Turns trigger contacts into strikes by the enemy and into its death from above. Both sensors
 * find their Enemy in Awake and act through its public methods. The range sensor sorts what enters
 * into hero, princess or creep, plays the strike, and holds the enemy with `isAttack`; for creeps
 * a coroutine releases it again. The head sensor simply kills the enemy when a heavy object
 * enters.
 */
#include "game/puzzle/enemy_sensors.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/key_tag.h"
#include "game/core/sound_player.h"
#include "game/puzzle/enemy.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/princess.h"

namespace game {
namespace {

// A handle set beforehand is kept; the parents are searched only when it is empty.
void FindEnemy(engine::Behaviour& self, engine::Handle<Enemy>& enemy) {
    if (!enemy) enemy = engine::HandleOf(self.GetObject().GetComponentInParent<Enemy>());
    if (!enemy) engine::log::Error("{} '{}': no enemy above it", self.TypeName(), self.Name());
}

}  // namespace

void EnemyRangeAttack::Awake() {
    FindEnemy(*this, enemy);
}

void EnemyRangeAttack::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    Enemy* self = enemy.Get();
    engine::Object* other = info.other.Get();
    if (!self || !other) return;
    if (other->CompareTag(KeyTag::HeroTag) || other->CompareTag(KeyTag::Princess)) {
        StrikeTarget(*self, *other);
        return;
    }
    Enemy* creep = Enemy::CreepOfCollider(other);
    // The enemy's own hitbox also resolves to a creep, hence the test against self. Unlike the
    // strike on hero or princess, this one needs a living enemy, and the two standing types fall
    // through without striking.
    if (!creep || creep == self || self->isdie) return;
    if (self->enemyType == EnemyType::CanMove) {
        self->Face(other->GetTransform().Position().xy());
        // The coroutine is started on the enemy, not on this sensor, and gets handles because
        // either fighter may vanish during its waits.
        self->StartCoroutine(_SwordOnCreep(enemy, engine::HandleOf(creep)));
    } else if (self->enemyType == EnemyType::ArrowCanMove) {
        self->Face(other->GetTransform().Position().xy());
        self->isAttack = true;
        self->PlayStrike();
        PlaySound(GetWorld(), SoundId::Enemy2_3Hit);
        self->QueueIdle();
        // The archer's victim dies in the same call; the coroutine below only ends the pause in
        // walking.
        creep->EnemyDie(false);
        self->StartCoroutine(_ArrowOnCreep(enemy));
    }
}

// No aliveness test here: a dying enemy still strikes.
void EnemyRangeAttack::StrikeTarget(Enemy& self, engine::Object& target) {
    self.Face(target.GetTransform().Position().xy());
    bool immediate = false;
    switch (self.enemyType) {
        case EnemyType::ArrowNotMove:
        case EnemyType::ArrowCanMove:
            self.isAttack = true;
            self.PlayStrike();
            PlaySound(GetWorld(), SoundId::Enemy2_3Hit);
            self.QueueIdle();
            immediate = true;
            break;
        case EnemyType::CanMove:
            // This path leaves isAttack set, so the mover stays where it struck, while creep
            // strikes clear it again.
            self.isAttack = true;
            PlaySound(GetWorld(), SoundId::EnemyAttackSword);
            self.PlayStrike();
            break;
        case EnemyType::NotMove:
            PlaySound(GetWorld(), SoundId::EnemyAttackSword);
            self.PlayStrike();
            break;
    }
    if (target.CompareTag(KeyTag::HeroTag)) {
        // The tag may sit on a child that carries a collider, so the component is looked up
        // through the parents.
        if (auto* hero = target.GetComponentInParent<HeroControl>())
            hero->CollisionEnemy(immediate, &self.GetObject());
        else
            engine::log::Error("EnemyRangeAttack '{}': '{}' is tagged Hero but has no HeroControl",
                               Name(), target.Name());
    } else if (auto* princess = target.GetComponentInParent<Princess>()) {
        princess->PrincessDie(&self.GetObject());
    }
}

// Counted from contact, the blow starts at 0.2 seconds, the creep dies at 0.6 and walking resumes
// at 0.9. isAttack is set with the blow, so this coroutine does not hold the enemy during the
// first 0.2 seconds.
engine::Coroutine EnemyRangeAttack::_SwordOnCreep(engine::Handle<Enemy> self,
                                                  engine::Handle<Enemy> creep) {
    co_await engine::WaitForSeconds(0.2);
    if (Enemy* e = self.Get()) {
        e->isAttack = true;
        PlaySound(e->GetWorld(), SoundId::EnemyAttackSword);
        e->PlayStrike();
    }
    co_await engine::WaitForSeconds(0.4);
    if (Enemy* c = creep.Get()) c->EnemyDie(false);
    co_await engine::WaitForSeconds(0.3);
    if (Enemy* e = self.Get()) e->isAttack = false;
}

// Keeps the archer standing for 0.3 seconds after the strike, then lets FixedUpdate move it again.
engine::Coroutine EnemyRangeAttack::_ArrowOnCreep(engine::Handle<Enemy> self) {
    co_await engine::WaitForSeconds(0.3);
    if (Enemy* e = self.Get()) e->isAttack = false;
}

void CheckHeadEnemy::Awake() {
    FindEnemy(*this, enemy);
}

void CheckHeadEnemy::OnTriggerEnter2D(const engine::TriggerInfo& info) {
    engine::Object* other = info.other.Get();
    if (!other) return;
    if (other->CompareTag(KeyTag::GoldChest) || other->CompareTag(KeyTag::Box) ||
        other->CompareTag(KeyTag::RockHurt) || other->CompareTag(KeyTag::RockNoHurt))
        if (Enemy* e = enemy.Get()) e->EnemyDie(false);
}

}  // namespace game
