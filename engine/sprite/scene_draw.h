#pragma once
// The scene draw pass: turns the loaded scene into a RenderFrame for the Renderer.
//
// Build(world, frame):
//   - the live cameras (scene_camera.h), by Depth() then creation order, each become a view of
//     the world pass, clipped to the camera's rectangle of the canvas; the first one's clear
//     mode fills the canvas. Without a live camera the world is not drawn (the UI still is);
//   - every drawing source (draw_source.h) of an active object is asked for its items: world
//     sources into the world list of each camera that sees the object's layer, canvas sources
//     into the UI list, which is drawn over all cameras;
//   - then the world's UiSystem (engine/ui/ui_system.h), when it has one, adds its canvases to
//     the UI list, its texts measured by SetTextMeasure's function unless the UI has its own;
//   - last, the world's AdService (engine/services/ad_service.h), when it has one, adds the
//     advert on screen to the UI list, on a sorting layer above every other;
//   - the renderer then draws each list by (sortingLayer, order), then by source, then by
//     the order of the source's own items.
//
// The frame refers to lists owned by the pass: it stays valid until the next Build or until the
// pass is destroyed. The pass only reads the scene (sources must not change it either).

#include <cstdint>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/render/render_frame.h"
#include "engine/ui/graphic.h"

namespace engine {

class World;

struct SceneDrawStats {
    int cameras = 0;
    int worldSources = 0;
    int canvasSources = 0;
};

class SceneDrawPass {
  public:
    void Build(World& world, RenderFrame& frame);
    const SceneDrawStats& Stats() const { return stats_; }
    // How UI texts are measured while drawing (the renderer's MeasureText); only used during
    // Build, so it may refer to a renderer that lives as long as the pass is used with it.
    void SetTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }

  private:
    std::vector<uint32_t> masks_;  // distinct culling masks of this frame's cameras
    std::vector<DrawList> lists_;  // the world list seen through each mask
    DrawList scratch_;
    SceneDrawStats stats_;
    TextMeasure measure_;
};

}  // namespace engine
