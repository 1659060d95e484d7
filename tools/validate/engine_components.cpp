// RegisterAllComponents for builds without the game's library: the engine's own component
// types only. No engine module declares template fields for its components yet, so this
// registers none and every component a template names is reported as unknown.

#include "engine/templates/component_registry.h"
#include "engine/templates/register_all.h"

namespace engine {

void RegisterAllComponents(ComponentRegistry& /*registry*/) {}

}  // namespace engine
