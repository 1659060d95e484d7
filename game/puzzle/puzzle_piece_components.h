#pragma once
// Declares the template fields of the level pieces: pins and movable pieces, rocks, boxes,
// goals, liquids, enemies and arrows, fire traps and carrying platforms. The game's
// RegisterAllComponents calls it (through RegisterPuzzleComponents). It also declares the
// engine's ParticleSystem and liquid components when the registry does not have them yet, so a
// program that registers those itself must do so first.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPuzzlePieceComponents(engine::ComponentRegistry& registry);

}  // namespace game
