#pragma once
// The reference canvas and where it sits on an output surface: the one definition the
// renderer, the UI's layout, pointer input and the advert screens share.
//
// The game is laid out on a reference canvas of kCanvasWidth x kCanvasHeight canvas units
// (1080 x 1920, 9:16). On an output of any size the canvas is scaled uniformly to fit (the
// whole canvas is always visible) and centred, in whole pixels so the edges are crisp and a tap
// on the edge lands where the edge is drawn; the strips left over on the sides or at the top
// and bottom are letterbox bars.
//
// Canvas units: origin at the canvas's top-left corner, x to the right, y DOWN, 1080 across.
// Output pixels: origin at the output's top-left corner, y down (drawable pixels, which on a
// HiDPI display are more than the window's size in points; pointer input gets its positions
// in the same pixels).

#include "engine/camera/camera2d.h"
#include "engine/math/vec.h"

namespace engine {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

class CanvasLayout {
  public:
    CanvasLayout() : CanvasLayout(540, 960) {}
    // Sizes below 1 pixel are treated as 1 so the mapping stays finite.
    CanvasLayout(int outputWidth, int outputHeight);

    int OutputWidth() const { return outputWidth_; }
    int OutputHeight() const { return outputHeight_; }
    // Output pixels per canvas unit.
    float Scale() const { return scale_; }
    // The canvas's rectangle in output pixels (x, y: top-left corner).
    const Viewport& CanvasViewport() const { return viewport_; }

    Vec2 CanvasToOutput(Vec2 canvas) const;
    Vec2 OutputToCanvas(Vec2 output) const;
    // A rectangle in canvas units (x, y: top-left corner) as output pixels.
    Viewport CanvasRectToOutput(const Rect& canvasRect) const;
    // True when an output pixel position lies on the canvas (not on a bar).
    bool OnCanvas(Vec2 output) const;

  private:
    int outputWidth_ = 1, outputHeight_ = 1;
    float scale_ = 1;
    Viewport viewport_;
};

}  // namespace engine
