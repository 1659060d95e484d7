#pragma once
// Drives PointerInput without a window, for tests and scripted runs: taps, holds and drags at
// screen, canvas or world positions or on a named object. Positions are turned into screen
// pixels and go through the same queue as the mouse, so everything from the hit test to the
// callbacks runs as it would for the player.
//
//   PointerDriver pointer(world, input);
//   pointer.Tap(PointerAt::Object("BtnPlay"));
//   pointer.Drag(PointerAt::World({0, 1}), PointerAt::World({2, 1}), 0.3);
//
// The gesture helpers step the World (a frame after each event, so handlers run between
// them); Press, Move and Release only queue an event for the next frame.

#include <optional>
#include <string>

#include "engine/input/pointer_input.h"

namespace engine {

struct PointerAt {
    enum class Space { Screen, Canvas, World, Object };
    Space space = Space::Screen;
    Vec2 point;
    size_t view = 0;         // World: the view whose camera maps the point
    std::string objectPath;  // Object: a name, or "Root/Child/..." from a root object

    static PointerAt Screen(Vec2 pixels) { return {Space::Screen, pixels, 0, {}}; }
    // Canvas units, origin top-left, y down.
    static PointerAt Canvas(Vec2 canvas) { return {Space::Canvas, canvas, 0, {}}; }
    static PointerAt World(Vec2 world, size_t view = 0) { return {Space::World, world, view, {}}; }
    // The centre of a UI element's rectangle; for a world object the centre of its first
    // collider (its position when it has none), through the topmost view that shows it.
    static PointerAt Object(std::string path) { return {Space::Object, {}, 0, std::move(path)}; }
};

class PointerDriver {
  public:
    PointerDriver(World& world, PointerInput& input, double frameSeconds = 1.0 / 60.0)
        : world_(world), input_(input), frameSeconds_(frameSeconds) {}

    // Screen pixels for `at`; none (logged) for a missing or inactive object, a view that does
    // not exist, or a world object that no view shows.
    std::optional<Vec2> ScreenPoint(const PointerAt& at) const;

    // --- single events, queued for the next frame (false when `at` cannot be placed) ---
    bool Press(const PointerAt& at, int pointerId = 0);
    bool Move(const PointerAt& at, int pointerId = 0);
    bool Release(const PointerAt& at, int pointerId = 0);

    // --- whole gestures, stepping the world ---
    // Press, a frame, release, a frame. Returns what the press landed on (none when `at`
    // cannot be placed; nothing is then sent).
    std::optional<PointerHit> Tap(const PointerAt& at, int pointerId = 0);
    // Press, frames for `seconds`, release where it was pressed, a frame.
    std::optional<PointerHit> Hold(const PointerAt& at, double seconds, int pointerId = 0);
    // Press at `from`, a move every frame along the straight line for `seconds` (at least two
    // moves), release at `to`, a frame.
    std::optional<PointerHit> Drag(const PointerAt& from, const PointerAt& to,
                                   double seconds = 0.25, int pointerId = 0);

    void StepFrames(int frames);

  private:
    World& world_;
    PointerInput& input_;
    double frameSeconds_;
};

}  // namespace engine
