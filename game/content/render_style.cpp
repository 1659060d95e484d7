/*
 * Gathers the palette's outline, sky and shadow colours into one render style and registers it
 * with a World. The style is built once, on the first registration, then reused.
 */
#include "game/content/render_style.h"

#include "engine/core/world.h"
#include "game/content/palette.h"

namespace game {

engine::RenderStyle GameRenderStyle() {
    return {.outline = palette::kOutline,
            .skyTop = palette::kSkyTop,
            .skyBottom = palette::kSkyBottom,
            .textShadow = palette::kTextShadow,
            .textShadowOffset = {0, 4}};
}

void UseGameRenderStyle(engine::World& world) {
    static engine::RenderStyle style = GameRenderStyle();
    world.GetServices().Set<engine::RenderStyle>(&style);
}

}  // namespace game
