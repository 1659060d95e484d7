#pragma once
// The physics layers of the puzzle scene: one table for every piece of a level.
//
//  layer  name          who sits there                          what the game relies on
//  -----  ------------  --------------------------------------  ---------------------------------
//    0    Default       walls, platforms, pins, ropes, goals     collides with everything
//    4    Water         water particles                          lava touching it makes stone
//    8    Lava          lava particles                           burns the hero, princess, enemies
//                                                                and rope items
//    9    Hero          the hero's body                          9-10 switched off by a crushing
//   10    Heavy         rocks, boxes and the gold chest          blow (FallOnHead), so the piece
//   14    HeroSensor    the hero's ground, push and head         falls through the dead hero and
//                       sensors                                  his sensors; 10-14 likewise. The
//                                                                restart switches both back on.
//   11    LavaRock      stone made where lava met water          harmless solid
//   16    SeeThrough    enemies' own ranges and sensors,         left out of an enemy's sight line
//                       rope items, trap areas
//   17    NotGround     enemies' own ranges and sensors, the     left out of an enemy's ground line
//                       hero's sensors' trigger areas
//
// Every other pair collides. Levels place pieces on these layers by number in their templates
// ("layer": 10); code asks by name through PuzzleLayers.

#include <cstdint>

namespace engine {
class LayerTable;
class World;
}  // namespace engine

namespace game {

struct PuzzleLayers {
    static constexpr int Default = 0;
    static constexpr int Water = 4;
    static constexpr int Lava = 8;
    static constexpr int Hero = 9;
    static constexpr int Heavy = 10;
    static constexpr int LavaRock = 11;
    static constexpr int HeroSensor = 14;
    static constexpr int SeeThrough = 16;
    static constexpr int NotGround = 17;

    static constexpr uint32_t Bit(int layer) { return 1u << layer; }
    // Masks for the enemies' line checks: every layer but the one each check leaves out.
    static constexpr uint32_t SightMask = ~(1u << SeeThrough);
    static constexpr uint32_t GroundMask = ~(1u << NotGround);

    // Names the layers above and switches every pair back on. Run when a puzzle scene is made.
    static void Apply(engine::LayerTable& table);
    // Applies to the World's physics (logged when the World has none).
    static void Apply(engine::World& world);

    // A crushing blow: the heavy piece passes through the hero and his sensors.
    static void IgnoreHeadCollisions(engine::World& world);
    // The restart's undo of IgnoreHeadCollisions.
    static void RestoreHeadCollisions(engine::World& world);
};

}  // namespace game
