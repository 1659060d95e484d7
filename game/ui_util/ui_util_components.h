#pragma once
// Template fields of the screen utilities and the reward notice.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterUiUtilComponents(engine::ComponentRegistry& registry);

}  // namespace game
