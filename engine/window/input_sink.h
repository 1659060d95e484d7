#pragma once
// Where the window delivers what the player does. The input module implements this (a queue
// read at the start of the next frame); the window itself knows nothing about objects.
//
// The mouse plays the finger: pressing the left button is a pointer going down, moving with it
// held is a drag, releasing it is the pointer going up. A press that loses its window (focus
// lost, window hidden) ends with Cancel instead of Up. Moving without a button held is not
// delivered. Touch screens arrive the same way (SDL turns touches into mouse events).
//
// Positions are given twice: in output pixels (the drawable, so HiDPI pixels) and in canvas
// units (1080 x 1920 reference canvas, origin top-left, y down, see
// engine/canvas_geometry/canvas_layout.h). A press on a letterbox bar has onCanvas false; its
// canvas position then lies outside 0..1080 x 0..1920.

#include <cstdint>
#include <string_view>

#include "engine/math/vec.h"

namespace engine {

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };

struct PointerAction {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;  // 0 for the mouse
    Vec2 canvas;
    Vec2 output;
    bool onCanvas = true;
    uint32_t timestampMs = 0;  // SDL ticks when the event happened
};

enum class KeyInput : uint8_t { Backspace, Enter, Escape, Left, Right };

class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void OnPointer(const PointerAction& input) = 0;
    // Typed text, UTF-8 (what a focused text field appends).
    virtual void OnText(std::string_view /*utf8*/) {}
    // Editing keys pressed (repeats included).
    virtual void OnKey(KeyInput /*key*/) {}
    // The output size in pixels: once when the sink is set, then after every resize.
    virtual void OnScreenSize(int /*outputWidth*/, int /*outputHeight*/) {}
};

}  // namespace engine
