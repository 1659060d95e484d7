#pragma once
// Declares the template fields of the level pieces: pins and movable pieces, rocks, boxes,
// goals, liquids, enemies and arrows, fire traps and carrying platforms. The game's
// RegisterAllComponents calls it.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPuzzlePieceComponents(engine::ComponentRegistry& registry);

}  // namespace game
