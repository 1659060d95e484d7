#pragma once
// The game's side of the liquid particles (engine/liquid_bodies makes them): `Lava` on each
// lava particle (physics layer "Lava"), `Water` on each water particle (layer 4). Every
// particle is tagged "Metaball_liquid".
//
// A lava particle touching a water particle turns both to stone: untagged, on the layer
// "LavaRock", in the stone colour, and no longer deadly; each such meeting posts `LavaWater`
// (LavaRockMng counts them). A former lava particle keeps its Lava behaviour: it still turns
// water it touches to stone, and it still spoils a goal. Every lava particle spoils a goal once
// (darkened, `Fail` posted), stone or not.

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace engine {
class Object;
}

namespace game {

// The stone colour, RGBA (123, 57, 22, 255).
inline constexpr engine::Color kLavaStoneColor{123 / 255.f, 57 / 255.f, 22 / 255.f, 1};

class Lava : public engine::Behaviour {
  public:
    bool fail = false;  // this particle already spoiled a goal

    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;
};

class Water : public engine::Behaviour {
  public:
    void OnCollisionEnter2D(const engine::CollisionInfo& info) override;
};

// Makes a liquid particle stone: untagged, layer "LavaRock", the stone colour.
void TurnToStone(engine::Object& particle);

}  // namespace game
