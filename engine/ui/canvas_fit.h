#pragma once
// Where the reference canvas lands on a screen of any size: scaled uniformly to fit (the whole
// canvas always shows) and centred, with letterbox bars on the sides or at the top and bottom.
// Screen pixels and canvas units both have their origin at the top-left corner, y down.
//
// The renderer places its UI pass with the same rule (engine/render/canvas_layout.h); this copy
// keeps the UI and the input free of the rendering library.

#include "engine/math/vec.h"

namespace engine {

class CanvasFit {
  public:
    CanvasFit() : CanvasFit(540, 960) {}
    // Sizes below 1 pixel are treated as 1 so the mapping stays finite.
    CanvasFit(int screenWidth, int screenHeight);

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    // Screen pixels per canvas unit.
    float Scale() const { return scale_; }
    // The canvas's rectangle in screen pixels (x, y: top-left corner), in whole pixels.
    const Rect& CanvasOnScreen() const { return canvas_; }

    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    // A rectangle in canvas units (x, y: top-left corner) in screen pixels.
    Rect CanvasRectToScreen(const Rect& canvasRect) const;
    // True when a screen position lies on the canvas (not on a bar).
    bool OnCanvas(Vec2 screen) const;

  private:
    int screenWidth_ = 1, screenHeight_ = 1;
    float scale_ = 1;
    Rect canvas_;
};

}  // namespace engine
