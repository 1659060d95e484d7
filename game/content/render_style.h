#pragma once
// The game's look as the renderer applies it: dark outlines, the night sky, soft text shadows.

#include "engine/render/render_style.h"

namespace engine {
class World;
}

namespace game {

engine::RenderStyle GameRenderStyle();

// Registers GameRenderStyle() as `world`'s RenderStyle; call before scenes load, since sprites
// take its outline when they are made. The style never changes and lives to the end of the
// program, so every World may share it.
void UseGameRenderStyle(engine::World& world);

}  // namespace game
