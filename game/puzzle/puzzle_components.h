#pragma once
// Registration of the puzzle scene's component types for templates. The game's
// RegisterAllComponents (engine/templates/register_all.h) calls RegisterPuzzleComponents, which
// calls the others and the pieces' RegisterPuzzlePieceComponents.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPuzzleComponents(engine::ComponentRegistry& registry);

// Rigidbody2D, BoxCollider2D and CircleCollider2D with their settings, and TapArea (the
// tap-only discs that widen a piece for the finger).
void RegisterPhysicsComponents(engine::ComponentRegistry& registry);
// The hero with his sensors and rope, rope items, the princess, the level root, tutorials.
void RegisterHeroComponents(engine::ComponentRegistry& registry);
// The level tutorials (tutorial_levels.cpp).
void RegisterTutorialComponents(engine::ComponentRegistry& registry);

}  // namespace game
