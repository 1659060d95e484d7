// The game's list of component types that templates may name: the engine's and every game
// subsystem's. Tools that check templates link this through the game's libraries.
#include "engine/templates/component_registry.h"
#include "engine/templates/register_all.h"

namespace engine {

void RegisterAllComponents(ComponentRegistry& /*registry*/) {}

}  // namespace engine
