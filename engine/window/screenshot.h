#pragma once
// Renders a frame of the scene to a PNG file without a window: the world is stepped `frames`
// frames of `frameSeconds` each, then the last frame is drawn by the software renderer on an
// offscreen surface and saved. The last three frames are all drawn, so the picture comes
// through the renderer's layer cache as a frame in the window does. Needs no display, no video
// driver and no SDL_Init, so it works on a machine without any display at all.

#include <filesystem>

#include "engine/render/renderer.h"

namespace engine {

class World;

struct ScreenshotDef {
    std::filesystem::path path;
    int frames = 1;  // frames stepped before the picture; the picture shows the last one
    double frameSeconds = 1.0 / 60.0;
    RendererDef renderer;  // output size (540 x 960 by default) and fonts
};

// False (after logging why) when the renderer cannot be made or the file cannot be written.
bool RenderScreenshot(World& world, const ScreenshotDef& def);

// Draws the world as it is now onto `renderer` (the scene draw pass and one Render).
void DrawWorld(World& world, Renderer& renderer);

}  // namespace engine
