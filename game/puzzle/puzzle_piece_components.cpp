/*
 * Tells the component registry which puzzle-piece types a level template may use and which of
 * their members it may set. The single public function first makes sure the particle and liquid
 * components are known, then runs one helper per family: pins and movers, loose matter, liquids,
 * enemies, traps with platforms. It adds the last three types itself. Each entry pairs the text a
 * template writes with a C++ type, enumerator or member pointer, so nothing here touches a live
 * object.
 */
#include "game/puzzle/puzzle_piece_components.h"

#include "engine/liquid_bodies/liquid_components.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene_particles/particle_components.h"
#include "engine/scene_particles/particle_system.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/templates/component_registry.h"
#include "game/content/particle_presets.h"
#include "game/puzzle/arrow_enemy_puzzle.h"
#include "game/puzzle/box.h"
#include "game/puzzle/chest_gold.h"
#include "game/puzzle/coin_goal.h"
#include "game/puzzle/column_object.h"
#include "game/puzzle/enemy.h"
#include "game/puzzle/enemy_sensors.h"
#include "game/puzzle/fire_trap.h"
#include "game/puzzle/latch.h"
#include "game/puzzle/latch_control.h"
#include "game/puzzle/liquid_lava.h"
#include "game/puzzle/liquid_lava_rock_mng.h"
#include "game/puzzle/pin_ghim_check.h"
#include "game/puzzle/platform_motion.h"
#include "game/puzzle/platform_move_up_down.h"
#include "game/puzzle/puzzle_scenery.h"
#include "game/puzzle/rock.h"
#include "game/puzzle/slider_latch_change_pos.h"
#include "game/puzzle/spike_trap.h"
#include "game/puzzle/stone_look.h"

namespace game {
namespace {

void RegisterPins(engine::ComponentRegistry& r) {
    // Each word is tied to the enumerator itself, so reordering LatchType leaves templates that
    // use the words unchanged; a new kind needs an entry here before a template can name it.
    r.Enum<LatchType>("LatchType", {{"OneMove", LatchType::OneMove},
                                    {"MultiMove", LatchType::MultiMove},
                                    {"Control", LatchType::Control}});
    r.Register<Latch>("Latch")
        .Field("LatchHero", &Latch::LatchHero)
        .Field("latchType", &Latch::latchType)
        .Field("time", &Latch::time)
        .Ease("ease", &Latch::ease)
        .Field("hideOnEnd", &Latch::hideOnEnd)
        .Field("P0", &Latch::P0)
        .Field("P1", &Latch::P1)
        .Field("effClick", &Latch::effClick)
        .Field("ListChot", &Latch::ListChot);
    r.Register<ControlLatch>("ControlLatch").Field("latch", &ControlLatch::latch);
    // The key is spelled exactly as the member, latchParrent, and templates that set it must use
    // the same spelling.
    r.Register<GhimCheck>("GhimCheck").Field("latchParrent", &GhimCheck::latchParrent);
    r.Register<LatchChangePos>("LatchChangePos")
        .Field("p", &LatchChangePos::p)
        .Field("p1", &LatchChangePos::p1)
        .Field("p2", &LatchChangePos::p2)
        .Field("pos", &LatchChangePos::pos)
        .Field("time", &LatchChangePos::time);
    r.Register<ColumnObject>("ColumnObject")
        .Field("btnOn", &ColumnObject::btnOn)
        .Field("btnOff", &ColumnObject::btnOff)
        .Field("point1", &ColumnObject::point1)
        .Field("point2", &ColumnObject::point2)
        .Field("moveTime", &ColumnObject::moveTime)
        .Field("isMoveLeft", &ColumnObject::isMoveLeft);
    // The three pile types work as a set: ActivePileControl and PileTrapColl each expose just a
    // pileControl link, while the times and the point are set on PileControl.
    r.Register<PileControl>("PileControl")
        .Field("time", &PileControl::time)
        .Field("timeContinue", &PileControl::timeContinue)
        .Field("point", &PileControl::point);
    r.Register<ActivePileControl>("ActivePileControl")
        .Field("pileControl", &ActivePileControl::pileControl);
    r.Register<PileTrapColl>("PileTrapColl").Field("pileControl", &PileTrapColl::pileControl);
}

void RegisterMatter(engine::ComponentRegistry& r) {
    r.Register<Rock>("Rock").Field("rigid2d", &Rock::rigid2d);
    r.Register<LavaRock>("LavaRock").Field("rigid2d", &LavaRock::rigid2d);
    // Box and CoinObject expose no members, so a template can attach them but has nothing to set
    // on them.
    r.Register<Box>("Box");
    r.Register<CoinObject>("CoinObject");
    r.Register<GoldChest>("GoldChest").Field("skeletonAnimation", &GoldChest::skeletonAnimation);
}

void RegisterLiquids(engine::ComponentRegistry& r) {
    r.Register<Lava>("Lava");
    r.Register<Water>("Water");
    // LavaRock, Lava and Water are keys of LavaRockMng here and component type names elsewhere in
    // this registry; the two uses do not clash because keys belong to their type.
    r.Register<LavaRockMng>("LavaRockMng")
        .Field("listparticle", &LavaRockMng::listparticle)
        .Field("LavaRock", &LavaRockMng::LavaRock)
        .Field("Lava", &LavaRockMng::Lava)
        .Field("Water", &LavaRockMng::Water)
        .Field("indexPosition", &LavaRockMng::indexPosition);
    r.Register<CheckLavaColl>("CheckLavaColl")
        .Field("lavaRockMng", &CheckLavaColl::lavaRockMng)
        .Field("PointOther", &CheckLavaColl::PointOther)
        .Field("index", &CheckLavaColl::index);
}

void RegisterEnemies(engine::ComponentRegistry& r) {
    // The four kinds share the one Enemy component, so an arrow enemy is not a type of its own but
    // a value of the enemyType key.
    r.Enum<EnemyType>("EnemyType", {{"NotMove", EnemyType::NotMove},
                                    {"CanMove", EnemyType::CanMove},
                                    {"ArrowNotMove", EnemyType::ArrowNotMove},
                                    {"ArrowCanMove", EnemyType::ArrowCanMove}});
    r.Register<Enemy>("Enemy")
        .Field("enemyType", &Enemy::enemyType)
        .Field("startPoint", &Enemy::startPoint)
        .Field("endPoint", &Enemy::endPoint)
        .Field("flipPoint", &Enemy::flipPoint)
        .Field("startmovePoint", &Enemy::startmovePoint)
        .Field("endmovePoint", &Enemy::endmovePoint)
        .Field("skeletonAnimation", &Enemy::skeletonAnimation)
        .Field("animFire", &Enemy::animFire)
        .Field("arrowEnemyPuzzle", &Enemy::arrowEnemyPuzzle)
        .Field("isMoveLeft", &Enemy::isMoveLeft)
        .Field("ismove", &Enemy::ismove);
    // The range, head and arrow components each have an enemy key, by which a template ties them
    // to the enemy they belong to.
    r.Register<EnemyRangeAttack>("EnemyRangeAttack").Field("enemy", &EnemyRangeAttack::enemy);
    r.Register<CheckHeadEnemy>("CheckHeadEnemy").Field("enemy", &CheckHeadEnemy::enemy);
    r.Register<ArrowEnemyPuzzle>("ArrowEnemyPuzzle")
        .Field("enemy", &ArrowEnemyPuzzle::enemy)
        .Field("startPos", &ArrowEnemyPuzzle::startPos)
        .Field("g", &ArrowEnemyPuzzle::g);
}

void RegisterTrapsAndPlatforms(engine::ComponentRegistry& r) {
    r.Register<FireTrap>("FireTrap")
        .Field("timePlay", &FireTrap::timePlay)
        .Field("timeDelay", &FireTrap::timeDelay)
        .Field("size", &FireTrap::size)
        .Field("listfire", &FireTrap::listfire)
        .Field("thisBoxTrap", &FireTrap::thisBoxTrap);
    r.Register<CheckReadyFire>("CheckReadyFire").Field("fireTrap", &CheckReadyFire::fireTrap);
    // CollParent is public but not registered: the collision callbacks fill it during play.
    r.Register<ObjMoveUpDown>("ObjMoveUpDown");
    // ease is a plain string in PlatformMotion but is registered through Ease, not Field, unlike
    // the other three. The class gives each member a default, such as an offset of (0, 2) and a
    // duration of 2, which stands when a template sets nothing.
    r.Register<PlatformMotion>("PlatformMotion")
        .Field("offset", &PlatformMotion::offset)
        .Field("duration", &PlatformMotion::duration)
        .Ease("ease", &PlatformMotion::ease)
        .Field("delay", &PlatformMotion::delay);
}

}  // namespace

void RegisterPuzzlePieceComponents(engine::ComponentRegistry& registry) {
    // Flames and stone puffs are particle components; declared here unless the program
    // already did.
    if (!registry.Find("ParticleSystem"))
        engine::RegisterParticleComponents(registry, GameParticlePresets());
    // One name stands for the whole liquid set: if LiquidEmitter is already known, the rest is
    // taken to be registered too and nothing is added twice.
    if (!registry.Find("LiquidEmitter")) engine::RegisterLiquidComponents(registry);
    RegisterPins(registry);
    RegisterMatter(registry);
    RegisterLiquids(registry);
    RegisterEnemies(registry);
    RegisterTrapsAndPlatforms(registry);
    // StoneLook and PinLook have no keys and can only be attached; PuzzleScenery takes just level.
    registry.Register<StoneLook>("StoneLook");
    registry.Register<PinLook>("PinLook");
    registry.Register<PuzzleScenery>("PuzzleScenery").Field("level", &PuzzleScenery::level);
}

}  // namespace game
