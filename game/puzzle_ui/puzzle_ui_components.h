#pragma once
// The puzzle screens' component types that templates may name, with their fields.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPuzzleUiComponents(engine::ComponentRegistry& registry);

}  // namespace game
