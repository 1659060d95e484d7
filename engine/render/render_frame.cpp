#include "engine/render/render_frame.h"

namespace engine {

Camera2D OutputCamera(const WorldView& view, const CanvasLayout& layout) {
    Camera2D camera = view.camera;
    const Viewport vp = layout.CanvasRectToOutput(view.canvasRect);
    // An empty rectangle would be rejected (and logged) by the camera; keep the old viewport
    // so the view simply draws nothing useful rather than dividing by zero.
    if (vp.width > 0 && vp.height > 0) camera.SetViewport(vp);
    return camera;
}

}  // namespace engine
