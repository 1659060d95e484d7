/*
 * Sets up the scene's collision layers and switches two heavy-piece pairs off and on around a
 * crushing blow. The calls that take a World fetch its physics through PhysicsOf and, when there
 * is none, change nothing beyond the logged error.
 */
#include "game/puzzle/puzzle_layers.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/layer_table.h"
#include "engine/physics/physics_world.h"

namespace game {
namespace {

engine::PhysicsWorld* PhysicsOf(engine::World& world, const char* what) {
    auto* physics = world.GetServices().Get<engine::PhysicsWorld>();
    if (!physics) engine::log::Error("puzzle layers: {} on a world without physics", what);
    return physics;
}

}  // namespace

void PuzzleLayers::Apply(engine::LayerTable& table) {
    struct Named {
        int layer;
        const char* name;
    };
    static constexpr Named kNames[] = {
        {Default, "Default"},
        {Water, "Water"},
        {Lava, "Lava"},
        {Hero, "Hero"},
        {Heavy, "Heavy"},
        {LavaRock, "LavaRock"},
        {HeroSensor, "HeroSensor"},
        {SeeThrough, "SeeThrough"},
        {NotGround, "NotGround"},
    };
    // Only a name that differs is written, so applying the table twice renames nothing the second
    // time.
    for (const Named& n : kNames)
        if (table.LayerToName(n.layer) != n.name) table.SetLayerName(n.layer, n.name);
    // b starts at a because a pair is the same in either order: (9, 10) is visited, (10, 9) is
    // not, and a layer is also paired with itself.
    for (int a = 0; a < engine::LayerTable::kLayerCount; ++a)
        for (int b = a; b < engine::LayerTable::kLayerCount; ++b)
            if (table.GetIgnoreLayerCollision(a, b)) table.IgnoreLayerCollision(a, b, false);
}

void PuzzleLayers::Apply(engine::World& world) {
    if (auto* physics = PhysicsOf(world, "Apply")) Apply(physics->Layers());
}

void PuzzleLayers::IgnoreHeadCollisions(engine::World& world) {
    if (auto* physics = PhysicsOf(world, "IgnoreHeadCollisions")) {
        physics->IgnoreLayerCollision(Hero, Heavy, true);
        physics->IgnoreLayerCollision(Heavy, HeroSensor, true);
    }
}

// Must mirror the pairs in IgnoreHeadCollisions, or one would stay off after a restart.
void PuzzleLayers::RestoreHeadCollisions(engine::World& world) {
    if (auto* physics = PhysicsOf(world, "RestoreHeadCollisions")) {
        physics->IgnoreLayerCollision(Hero, Heavy, false);
        physics->IgnoreLayerCollision(Heavy, HeroSensor, false);
    }
}

}  // namespace game
