#pragma once
// Template fields of the adventure page's screen components.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAdventureUiComponents(engine::ComponentRegistry& registry);

}  // namespace game
