#pragma once
// Template fields of the home shell's screens (home page, main canvas, settings panel), and
// with them the screen utilities and the adventure page's components.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterShellComponents(engine::ComponentRegistry& registry);

}  // namespace game
