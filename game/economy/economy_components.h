#pragma once
// Registration of the economy's component types for templates: the heart countdown (its
// "Managers/CountDownHeart" template), the x2-speed button and icon, and the booster rows and
// icons with their kind. The game's RegisterAllComponents calls RegisterEconomyComponents.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterEconomyComponents(engine::ComponentRegistry& registry);

}  // namespace game
