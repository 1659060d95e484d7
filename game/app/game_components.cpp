// The game's list of component types that templates may name: the engine's and every game
// subsystem's. Tools that check templates link this through the game's libraries.
#include "engine/liquid_bodies/liquid_components.h"
#include "engine/scene_particles/particle_components.h"
#include "engine/scene_rig/rig_components.h"
#include "engine/sprite/sprite_components.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/register_all.h"
#include "engine/ui/ui_components.h"
#include "game/adventure/adventure_components.h"
#include "game/audio/audio_components.h"
#include "game/content/particle_presets.h"
#include "game/core/social_share_manager.h"
#include "game/data/data_components.h"
#include "game/economy/economy_components.h"
#include "game/puzzle/puzzle_components.h"
#include "game/puzzle_ui/puzzle_ui_components.h"
#include "game/shell/analytics_init.h"
#include "game/shell/shell_components.h"

namespace engine {

// Lives in namespace engine although it names game types, because callers ask for
// engine::RegisterAllComponents. Game's constructor runs it on a new registry before building the
// template library on that registry. A component type left out of this list, and of the functions
// it calls, is not registered for templates.
void RegisterAllComponents(ComponentRegistry& registry) {
    RegisterSpriteComponents(registry);
    RegisterRigComponents(registry);
    // The game's presets are passed in as an argument, so the engine's particle registration gets
    // them from its caller.
    RegisterParticleComponents(registry, game::GameParticlePresets());
    RegisterLiquidComponents(registry);
    RegisterUiComponents(registry);
    game::RegisterAudioComponents(registry);
    game::RegisterDataComponents(registry);
    game::RegisterAdventureComponents(registry);
    game::RegisterEconomyComponents(registry);
    game::RegisterPuzzleComponents(registry);
    game::RegisterPuzzleUiComponents(registry);
    // The string is the name a template uses. No fields are declared for these two types here.
    registry.Register<game::AnalyticsInit>("AnalyticsInit");
    registry.Register<game::SocialShareManager>("SocialShareManager");
    game::RegisterShellComponents(registry);
}

}  // namespace engine
