/*
 * Steps a world a fixed number of times and writes its final state to a PNG through one offscreen
 * renderer, kept across the drawn frames so that its cache can fill.
 */
#include "engine/window/screenshot.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sprite/scene_draw.h"

namespace engine {

void DrawWorld(World& world, Renderer& renderer) {
    SceneDrawPass pass;
    // The lambda holds `renderer` by reference, and the pass that keeps it ends with this
    // function.
    pass.SetTextMeasure([&renderer](std::string_view text, float size) {
        return renderer.MeasureText(text, size);
    });
    RenderFrame frame;
    pass.Build(world, frame);
    renderer.Render(frame);
}

bool RenderScreenshot(World& world, const ScreenshotDef& def) {
    if (def.frames < 1) {
        log::Error("Screenshot {}: needs at least one frame, got {}", def.path.string(),
                   def.frames);
        return false;
    }
    auto renderer = Renderer::CreateOffscreen(def.renderer);
    if (!renderer) return false;
    // The cache keeps a run the second frame it sees it and copies it from the third.
    constexpr int kDrawnFrames = 3;
    for (int i = 0; i < def.frames; ++i) {
        world.Step(def.frameSeconds);
        // With 10 frames, i = 7, 8 and 9 are drawn; with 2 the bound is -1, so both are.
        if (i >= def.frames - kDrawnFrames) DrawWorld(world, *renderer);
    }
    if (!renderer->SavePNG(def.path)) return false;
    log::Info("Screenshot: frame {} saved to {} ({}x{})", def.frames, def.path.string(),
              renderer->OutputWidth(), renderer->OutputHeight());
    return true;
}

}  // namespace engine
