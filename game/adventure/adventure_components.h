#pragma once
// The adventure battle's component types that templates may name, with their tunable fields.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAdventureComponents(engine::ComponentRegistry& registry);

}  // namespace game
