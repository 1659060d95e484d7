/*
 * Derives one uniform scale and one whole-pixel rectangle from the output size at construction;
 * the conversions and the bar test work from those two.
 */
#include "engine/canvas_geometry/canvas_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasLayout::CanvasLayout(int outputWidth, int outputHeight)
    : outputWidth_(std::max(outputWidth, 1)), outputHeight_(std::max(outputHeight, 1)) {
    const float w = static_cast<float>(outputWidth_), h = static_cast<float>(outputHeight_);
    // The tighter axis sets the scale: a 1080 x 2400 output gives min(1, 1.25) = 1, so the canvas
    // takes 1080 x 1920 and starts at y = (2400 - 1920) / 2 = 240.
    scale_ = std::min(w / kCanvasWidth, h / kCanvasHeight);
    // Whole pixels for the canvas rectangle so the bars have crisp edges.
    const float cw = std::round(kCanvasWidth * scale_), ch = std::round(kCanvasHeight * scale_);
    viewport_ = {std::floor((w - cw) * 0.5f), std::floor((h - ch) * 0.5f), cw, ch};
}

Vec2 CanvasLayout::CanvasToOutput(Vec2 canvas) const {
    return {viewport_.x + canvas.x * scale_, viewport_.y + canvas.y * scale_};
}

Vec2 CanvasLayout::OutputToCanvas(Vec2 output) const {
    return {(output.x - viewport_.x) / scale_, (output.y - viewport_.y) / scale_};
}

Viewport CanvasLayout::CanvasRectToOutput(const Rect& canvasRect) const {
    const Vec2 tl = CanvasToOutput({canvasRect.x, canvasRect.y});
    return {tl.x, tl.y, canvasRect.w * scale_, canvasRect.h * scale_};
}

// The right and bottom edges are exclusive: with the canvas at y 240 and 1920 high, y = 2160 is
// already on the bar.
bool CanvasLayout::OnCanvas(Vec2 output) const {
    return output.x >= viewport_.x && output.x < viewport_.x + viewport_.width &&
           output.y >= viewport_.y && output.y < viewport_.y + viewport_.height;
}

}  // namespace engine
