#pragma once
// Everything one frame shows, filled by the game's systems and drawn by the Renderer:
//
//  - the world pass: `world` (or a view's own list) seen through each of `views` in turn
//    (world units, y up);
//  - the UI pass: `ui` drawn over it in canvas units — 1080 x 1920 reference canvas, origin at
//    the canvas's TOP-LEFT corner, y DOWN (see canvas_layout.h). In the UI pass sizes, radii,
//    widths and text sizes are canvas units too, and RoundedRect::rotation turns
//    counter-clockwise as seen on screen (as in the world pass).
//
// Within a pass, items are drawn by (sortingLayer, order), then in submission order; at equal
// (layer, order) a list's shapes come before its texts.

#include <climits>
#include <vector>

#include "engine/camera/camera2d.h"
#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/draw/draw_list.h"
#include "engine/render/render_style.h"

namespace engine {

enum class ClearMode {
    Sky,    // vertical gradient style.skyTop -> style.skyBottom over the canvas
    Color,  // `clearColor` over the canvas
};

// One camera of the world pass.
struct WorldView {
    // Position, offset and orthographic size are used; the viewport is replaced by the
    // output pixels of `canvasRect`, so the same camera works on any window size.
    Camera2D camera;
    // Where on the canvas the camera draws (canvas units, top-left corner, y down).
    Rect canvasRect{0, 0, kCanvasWidth, kCanvasHeight};
    // Only shapes and texts whose sortingLayer lies in [minLayer, maxLayer].
    int minLayer = INT_MIN;
    int maxLayer = INT_MAX;
    // Draw past `canvasRect` up to the output's edges, over the letterbox bars, with the same
    // world-to-pixel map: a backdrop that reaches every edge of a window of another shape.
    bool fillOutput = false;
    // What the camera shows: null for the frame's `world` list. Cameras that see different
    // object layers each get a list of their own; it is not owned and must outlive Render.
    const DrawList* list = nullptr;
};

struct RenderFrame {
    ClearMode clear = ClearMode::Sky;
    Color clearColor{0, 0, 0, 1};
    RenderStyle style;           // the sky and the text shadows
    Color barColor{0, 0, 0, 1};  // letterbox bars outside the canvas
    DrawList world;
    std::vector<WorldView> views;
    DrawList ui;
    // Text drop shadows (style.textShadow, style.textShadowOffset) in each pass.
    bool uiTextShadow = true;
    bool worldTextShadow = false;

    // Empties the lists and the views; keeps the clear, style and shadow settings.
    void Reset() {
        world.Clear();
        ui.Clear();
        views.clear();
    }
};

// The view's camera with its viewport set to the output pixels of its canvas rectangle: the
// camera to map between world and output pixels (for drawing and for pointer positions).
Camera2D OutputCamera(const WorldView& view, const CanvasLayout& layout);

}  // namespace engine
