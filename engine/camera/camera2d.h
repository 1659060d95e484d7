#pragma once
// An orthographic 2D camera: where the world lands on the screen and back.
//
// World y grows upward, screen y grows downward (pixels from the viewport's top-left corner).
// The orthographic size is half the visible world height, so the view spans
// 2 * size vertically and 2 * size * aspect horizontally, aspect = width / height in pixels.
// A scene may hold any number of cameras; nothing here is global.

#include "engine/math/vec.h"

namespace engine {

// A viewport in pixels: top-left corner and size, in the screen's pixel space.
struct Viewport {
    float x = 0, y = 0, width = 540, height = 960;
};

struct Camera2DDef {
    Vec2 position;               // world point at the centre of the view
    float orthographicSize = 5;  // half the visible world height; must be > 0
    Viewport viewport;           // width and height must be > 0
};

class Camera2D {
  public:
    Camera2D() : Camera2D(Camera2DDef{}) {}
    explicit Camera2D(const Camera2DDef& def);

    Vec2 Position() const { return position_; }
    void SetPosition(Vec2 p) { position_ = p; }

    // Added to the position for everything the camera shows, without moving Position():
    // shakes write here so that following and shaking never fight over the same value.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 o) { offset_ = o; }
    // The world point at the centre of the screen: position plus offset.
    Vec2 ViewCenter() const { return position_ + offset_; }

    float OrthographicSize() const { return orthographicSize_; }
    // Rejects (logs and ignores) sizes that are not > 0.
    void SetOrthographicSize(float size);

    const Viewport& GetViewport() const { return viewport_; }
    // Rejects (logs and ignores) a viewport without a positive width and height.
    void SetViewport(const Viewport& viewport);
    float Aspect() const { return viewport_.width / viewport_.height; }
    float PixelsPerUnit() const { return viewport_.height / (2 * orthographicSize_); }
    // Half the visible world width and height.
    Vec2 HalfExtents() const { return {orthographicSize_ * Aspect(), orthographicSize_}; }

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // The world rectangle the viewport shows (offset included).
    Rect VisibleWorldRect() const;
    // True when `worldRect` overlaps the view (touching edges count as visible).
    bool IsVisible(const Rect& worldRect) const { return VisibleWorldRect().Overlaps(worldRect); }

  private:
    Vec2 position_;
    Vec2 offset_;
    float orthographicSize_ = 5;
    Viewport viewport_;
};

}  // namespace engine
