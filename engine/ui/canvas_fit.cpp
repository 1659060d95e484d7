#include "engine/ui/canvas_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"

namespace engine {

CanvasFit::CanvasFit(int screenWidth, int screenHeight)
    : screenWidth_(std::max(screenWidth, 1)), screenHeight_(std::max(screenHeight, 1)) {
    const float w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
    scale_ = std::min(w / Canvas::kReferenceWidth, h / Canvas::kReferenceHeight);
    // Whole pixels for the canvas rectangle, as the renderer draws it, so taps on the edge of
    // the canvas land where the edge is drawn.
    const float cw = std::round(Canvas::kReferenceWidth * scale_);
    const float ch = std::round(Canvas::kReferenceHeight * scale_);
    canvas_ = {std::floor((w - cw) * 0.5f), std::floor((h - ch) * 0.5f), cw, ch};
}

Vec2 CanvasFit::CanvasToScreen(Vec2 canvas) const {
    return {canvas_.x + canvas.x * scale_, canvas_.y + canvas.y * scale_};
}

Vec2 CanvasFit::ScreenToCanvas(Vec2 screen) const {
    return {(screen.x - canvas_.x) / scale_, (screen.y - canvas_.y) / scale_};
}

Rect CanvasFit::CanvasRectToScreen(const Rect& canvasRect) const {
    const Vec2 tl = CanvasToScreen({canvasRect.x, canvasRect.y});
    return {tl.x, tl.y, canvasRect.w * scale_, canvasRect.h * scale_};
}

bool CanvasFit::OnCanvas(Vec2 screen) const {
    return screen.x >= canvas_.x && screen.x < canvas_.x + canvas_.w && screen.y >= canvas_.y &&
           screen.y < canvas_.y + canvas_.h;
}

}  // namespace engine
