#pragma once
// The data subsystem's component types that templates may name.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterDataComponents(engine::ComponentRegistry& registry);

}  // namespace game
