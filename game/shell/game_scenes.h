#pragma once
// Builders of the game's two scenes. Each builds the scene's fixed objects; everything the
// player sees inside a puzzle level comes from the level's template.

#include "engine/core/world.h"

namespace game {

void RegisterGameScenes(engine::World& world);
// The persistent managers, found or made from their "Managers/" templates. Called by the
// first scene; later scenes find them alive.
void EnsurePersistentManagers(engine::World& world);

}  // namespace game
