/*
 * Tells the component registry which adventure types a template may name and which of their
 * members it may set. Registrations tie a name used in template text to a member pointer or to a
 * setter. Two helpers hold the field lists that enemy kinds and projectiles share;
 * RegisterAdventureComponents calls them and then lists the remaining types. The quoted names are
 * what templates are matched against, so renaming one here means changing the templates too.
 */
#include "game/adventure/adventure_components.h"

#include <string>

#include "engine/scene_particles/particle_system.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/sprite/text_mesh.h"
#include "engine/templates/component_registry.h"
#include "game/adventure/adventure_camera.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure/battlefield_piece.h"
#include "game/adventure/effect_hero.h"
#include "game/adventure/enemies_manager.h"
#include "game/adventure/enemy_melee.h"
#include "game/adventure/enemy_projectile.h"
#include "game/adventure/enemy_ranged.h"
#include "game/adventure/hero_adv.h"
#include "game/adventure/hero_range_attack.h"
#include "game/adventure/lane_enemy.h"
#include "game/adventure/skill_hero.h"

namespace game {
namespace {

// The fields every enemy kind's template sets.
template <typename E>
auto EnemyFields(engine::ComponentRegistry& registry, std::string name) {
    // E must derive from EnemyAdv, whose members these pointers name. The registration is returned
    // so that a kind with its own projectile can chain one more field, as Enemy2 does with
    // arrowEnemy2. The dataEnemy text fills only dataEnemy.name; the rest of that member is left
    // alone here.
    return registry.Register<E>(std::move(name))
        .Field("enemyNumber", &EnemyAdv::enemyNumber)
        .Field("skeletonAnimation", &EnemyAdv::skeletonAnimation)
        .template Setter<std::string>("dataEnemy",
                                      [](E& e, std::string n) { e.dataEnemy.name = std::move(n); })
        .Field("HpBar", &EnemyAdv::HpBar)
        .Field("textDame", &EnemyAdv::textDame)
        .Field("textLevel", &EnemyAdv::textLevel)
        .Field("shadow", &EnemyAdv::shadow)
        .Field("effHit", &EnemyAdv::effHit)
        .Field("bossMark", &EnemyAdv::bossMark);
}

// A projectile's fields; its owner is named after the kind that shoots it ("enemy2").
template <typename P>
void ProjectileFields(engine::ComponentRegistry& registry, std::string name, std::string owner) {
    // The owner key varies while the member does not: "enemy2" and "enemy8" both set
    // EnemyProjectile::owner, so P must derive from EnemyProjectile.
    registry.Register<P>(std::move(name))
        .Field(std::move(owner), &EnemyProjectile::owner)
        .Field("startPos", &EnemyProjectile::startPos)
        .Field("g", &EnemyProjectile::g);
}

}  // namespace

void RegisterAdventureComponents(engine::ComponentRegistry& registry) {
    // These ten names are the spellings a template may use for the enum; a new kind needs an entry
    // here as well as its own EnemyFields call.
    registry.Enum<EnemyNumber>("EnemyNumber", {{"Enemy0", EnemyNumber::Enemy0},
                                               {"Enemy1", EnemyNumber::Enemy1},
                                               {"Enemy2", EnemyNumber::Enemy2},
                                               {"Enemy3", EnemyNumber::Enemy3},
                                               {"Enemy4", EnemyNumber::Enemy4},
                                               {"Enemy5", EnemyNumber::Enemy5},
                                               {"Enemy6", EnemyNumber::Enemy6},
                                               {"Enemy7", EnemyNumber::Enemy7},
                                               {"Enemy8", EnemyNumber::Enemy8},
                                               {"Enemy9", EnemyNumber::Enemy9}});
    // These four kinds take the shared fields alone; the next four each add a field for their
    // projectile.
    EnemyFields<Enemy0>(registry, "Enemy0");
    EnemyFields<Enemy6>(registry, "Enemy6");
    EnemyFields<Enemy7>(registry, "Enemy7");
    EnemyFields<Enemy9>(registry, "Enemy9");
    EnemyFields<Enemy2>(registry, "Enemy2").Field("arrowEnemy2", &Enemy2::arrowEnemy2);
    EnemyFields<Enemy4>(registry, "Enemy4").Field("rockEnemy4", &Enemy4::rockEnemy4);
    EnemyFields<Enemy5>(registry, "Enemy5").Field("arrowEnemy5", &Enemy5::arrowEnemy5);
    EnemyFields<Enemy8>(registry, "Enemy8").Field("bulletEnemy8", &Enemy8::bulletEnemy8);
    // The component name comes first and the owner key second. Both are plain strings, so swapping
    // them would still compile and register the wrong names.
    ProjectileFields<ArrowEnemy2>(registry, "ArrowEnemy2", "enemy2");
    ProjectileFields<ArrowEnemy5>(registry, "ArrowEnemy5", "enemy5");
    ProjectileFields<BulletEnemy8>(registry, "BulletEnemy8", "enemy8");
    ProjectileFields<RockEnemy4>(registry, "RockEnemy4", "enemy4");
    registry.Register<LaneEnemy>("LaneEnemy")
        .Field("PointSpawn", &LaneEnemy::PointSpawn)
        .Field("laneNum", &LaneEnemy::laneNum)
        .Field("box", &LaneEnemy::box);
    registry.Register<EnemiesManager>("EnemiesManager")
        .Field("Hero", &EnemiesManager::Hero)
        .Field("laneEnemy0", &EnemiesManager::laneEnemy0)
        .Field("laneEnemy1", &EnemiesManager::laneEnemy1)
        .Field("laneEnemy2", &EnemiesManager::laneEnemy2)
        .Field("speed", &EnemiesManager::speed)
        .Field("maxStage", &EnemiesManager::maxStage);
    // Both fields go through setter functions rather than member pointers, so the piece's own code
    // runs on the change. AdventureManager::SetBG later swaps the art through the same SetImage.
    registry.Register<BattlefieldPiece>("BattlefieldPiece")
        .Setter<std::string>("image", [](BattlefieldPiece& p, std::string v) { p.SetImage(v); })
        .Setter<engine::SortingLayerId>("sortingLayer",
                                        [](BattlefieldPiece& p, engine::SortingLayerId v) {
                                            p.SetSortingLayer(static_cast<int>(v));
                                        });
    // The enabled state is set through SetEnabled, the same call AdventureManager::FollowHero
    // makes, so a template can start the camera switched off until the hero walks.
    registry.Register<AdventureCamera>("AdventureCamera")
        .Setter<bool>("enabled", [](AdventureCamera& c, bool on) { c.SetEnabled(on); })
        .Field("cam", &AdventureCamera::cam)
        .Field("target", &AdventureCamera::target)
        .Field("offsetX", &AdventureCamera::offsetX)
        .Field("timeConstant", &AdventureCamera::timeConstant);
    // These are the handles ResetAll works on and the art SetBG picks from. An unset piece, camera
    // or hero is skipped there, but an empty listBG is logged as an error when new art is due.
    registry.Register<AdventureManager>("AdventureManager")
        .Field("Bg0", &AdventureManager::Bg0)
        .Field("Bg1", &AdventureManager::Bg1)
        .Field("Bg2", &AdventureManager::Bg2)
        .Field("camAdventure", &AdventureManager::camAdventure)
        .Field("heroAdv", &AdventureManager::heroAdv)
        .Field("listBG", &AdventureManager::listBG);
    registry.Register<HeroAdv>("HeroAdv")
        .Field("skeletonAnimation", &HeroAdv::skeletonAnimation)
        .Field("speed", &HeroAdv::speed)
        .Field("idle", &HeroAdv::idle)
        .Field("HpBar", &HeroAdv::HpBar)
        .Field("manaBar", &HeroAdv::manaBar)
        .Field("textDame", &HeroAdv::textDame);
    registry.Register<HeroRangeAttack>("HeroRangeAttack")
        .Field("heroAdv", &HeroRangeAttack::heroAdv);
    registry.Register<SkillHero>("SkillHero")
        .Field("skeletonAnimationSkill1", &SkillHero::skeletonAnimationSkill1)
        .Field("skeletonAnimationSkill2", &SkillHero::skeletonAnimationSkill2)
        .Field("PointSkill1", &SkillHero::PointSkill1)
        .Field("PointSkill2", &SkillHero::PointSkill2);
    registry.Register<EffectHero>("EffectHero")
        .Field("effAtkUp", &EffectHero::effAtkUp)
        .Field("effDefUp", &EffectHero::effDefUp)
        .Field("effHpUp", &EffectHero::effHpUp)
        .Field("effhitMelee", &EffectHero::effhitMelee)
        .Field("effhitRanged", &EffectHero::effhitRanged)
        .Field("skeletonAnimationHitByEnemy8", &EffectHero::skeletonAnimationHitByEnemy8)
        .Field("hero", &EffectHero::hero);
}

}  // namespace game
