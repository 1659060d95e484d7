// The puzzle scene's component types that templates may name, with their tunable fields.

#include "game/puzzle/puzzle_components.h"
#include "engine/input/tap_area.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/register_all.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/hero_rope.h"
#include "game/puzzle/hero_rope_item.h"
#include "game/puzzle/hero_sensors.h"
#include "game/puzzle/level.h"
#include "game/puzzle/princess.h"
#include "game/puzzle/puzzle_piece_components.h"
#include "game/puzzle/tutorial_levels.h"

namespace game {
namespace {

// Adds the settings that box and circle colliders have in common to a type under registration.
// Each value goes through the collider's own Set method, not straight into a member. C is deduced
// from the builder, and the template keyword is needed because the builder's type depends on C.
template <typename C>
void ColliderFields(engine::TypeBuilder<C>& type) {
    type.template Setter<bool>("isTrigger", [](C& c, bool v) { c.SetIsTrigger(v); })
        .template Setter<bool>("enabled", [](C& c, bool v) { c.SetEnabled(v); })
        .template Setter<engine::Vec2>("offset", [](C& c, engine::Vec2 v) { c.SetOffset(v); })
        .template Setter<float>("density", [](C& c, float v) { c.SetDensity(v); })
        .template Setter<float>("friction", [](C& c, float v) { c.SetFriction(v); })
        .template Setter<float>("bounciness", [](C& c, float v) { c.SetBounciness(v); });
}

}  // namespace

void RegisterPhysicsComponents(engine::ComponentRegistry& registry) {
    using engine::RigidbodyType2D;
    // A template gives bodyType as one of these three words; a further body type would need its
    // own entry here before a template could name it.
    registry.Enum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                       {"Kinematic", RigidbodyType2D::Kinematic},
                                                       {"Static", RigidbodyType2D::Static}});
    using engine::Rigidbody2D;
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Setter<RigidbodyType2D>("bodyType",
                                 [](Rigidbody2D& b, RigidbodyType2D t) { b.SetBodyType(t); })
        .Setter<bool>("simulated", [](Rigidbody2D& b, bool v) { b.SetSimulated(v); })
        .Setter<float>("gravityScale", [](Rigidbody2D& b, float v) { b.SetGravityScale(v); })
        .Setter<bool>("freezeRotation", [](Rigidbody2D& b, bool v) { b.SetFreezeRotation(v); })
        .Setter<float>("linearDamping", [](Rigidbody2D& b, float v) { b.SetLinearDamping(v); })
        .Setter<float>("angularDamping", [](Rigidbody2D& b, float v) { b.SetAngularDamping(v); })
        .Setter<engine::Vec2>("velocity", [](Rigidbody2D& b, engine::Vec2 v) { b.SetVelocity(v); });
    using engine::BoxCollider2D;
    // The builder is kept in a variable because ColliderFields takes it by non-const reference, to
    // which a temporary cannot bind.
    auto box = registry.Register<BoxCollider2D>("BoxCollider2D");
    // Positive() is chained to size only; the shared settings are added without it, and an offset
    // may well be negative.
    box.Setter<engine::Vec2>("size", [](BoxCollider2D& c, engine::Vec2 v) { c.SetSize(v); })
        .Positive();
    ColliderFields(box);
    using engine::CircleCollider2D;
    auto circle = registry.Register<CircleCollider2D>("CircleCollider2D");
    circle.Setter<float>("radius", [](CircleCollider2D& c, float v) { c.SetRadius(v); }).Positive();
    ColliderFields(circle);
    using engine::TapArea;
    // Not given ColliderFields: the keys offered here are radius and offset, with no friction or
    // isTrigger.
    registry.Register<TapArea>("TapArea")
        .Setter<float>("radius", [](TapArea& a, float v) { a.SetRadius(v); })
        .Setter<engine::Vec2>("offset", [](TapArea& a, engine::Vec2 v) { a.SetOffset(v); });
}

// The strings are what templates spell and the member pointers are what the code uses, so a member
// can be renamed freely while its string stays, but changing a string breaks the templates that
// use it.
void RegisterHeroComponents(engine::ComponentRegistry& registry) {
    registry.Register<HeroControl>("HeroControl")
        .Field("speed", &HeroControl::speed)
        .Field("move", &HeroControl::move)
        .Field("isMoveLeft", &HeroControl::isMoveLeft)
        .Field("hasWeapon", &HeroControl::hasWeapon)
        .Field("Rope", &HeroControl::Rope)
        .Field("lineSwing", &HeroControl::lineSwing)
        .Field("skeletonAnimation", &HeroControl::skeletonAnimation)
        .Field("animFire", &HeroControl::animFire);
    // heroControl is a member of HeroSensor, so the three sensor types below bind the same member
    // pointer, each under its own type name.
    registry.Register<HeroCheckGround>("HeroCheckGround")
        .Field("heroControl", &HeroSensor::heroControl);
    registry.Register<HeroCheckPush>("HeroCheckPush")
        .Field("heroControl", &HeroSensor::heroControl);
    registry.Register<CheckCollHead>("CheckCollHead")
        .Field("heroControl", &HeroSensor::heroControl);
    registry.Register<LineSwing>("LineSwing")
        .Field("thisLine", &LineSwing::thisLine)
        .Field("hook", &LineSwing::hook)
        .Field("speed", &LineSwing::speed);
    registry.Register<HookLine>("HookLine").Field("lineSwing", &HookLine::lineSwing);
    // The name Rope appears twice without clashing: here as a component type, above as a field of
    // HeroControl.
    registry.Register<Rope>("Rope")
        .Field("PointHeight", &Rope::PointHeight)
        .Field("height", &Rope::height)
        .Field("particleSystemFire", &Rope::particleSystemFire)
        .Field("color", &Rope::color);
    // killedBy and dying are left out because PrincessDie sets them during play. A template may
    // omit skeletonAnimation, since Awake then searches the children.
    registry.Register<Princess>("Princess")
        .Field("skeletonAnimation", &Princess::skeletonAnimation);
    // Also optional: Awake searches the parents for a Princess and logs an error if there is none.
    registry.Register<PrincessCollHead>("PrincessCollHead")
        .Field("princess", &PrincessCollHead::princess);
    // These are the words a template can give for the levelType field of Level, registered just
    // below.
    registry.Enum<LevelType>("LevelType", {{"GetCoin", LevelType::GetCoin},
                                           {"KillEnemies", LevelType::KillEnemies},
                                           {"SavePrincess", LevelType::SavePrincess}});
    registry.Register<Level>("Level")
        .Field("levelType", &Level::levelType)
        .Field("NumberEnemies", &Level::NumberEnemies);
    RegisterTutorialComponents(registry);
}

void RegisterPuzzleComponents(engine::ComponentRegistry& registry) {
    RegisterPhysicsComponents(registry);
    RegisterHeroComponents(registry);
    RegisterPuzzlePieceComponents(registry);
}

}  // namespace game
