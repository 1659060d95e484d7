#pragma once
// The windowed game loop: events, one world frame, the scene drawn and presented, then a wait
// for the next frame.
//
//   auto window = Window::Create(WindowDef{});
//   FrameLoop loop(world, *window, FrameLoopDef{.targetFrameRate = 60});
//   loop.Run();   // until the window is closed
//
// Each frame: pending events (input to the window's sink, pause and resume to the world as
// World::SetApplicationPaused), World::Step with the real seconds since the last frame, the
// scene draw pass (engine/sprite/scene_draw.h), Render, Present, then the frame pacer's wait.
// With vsync the display paces the loop and the pacer only caps it at the target rate, which
// is the world clock's (GameClock::TargetFrameRate, set by the device services).
// While the app is paused the world does not step and nothing is drawn: the loop sleeps on
// the event queue; the first frame after resuming gets the whole paused time as real time
// (the game clock caps what it adds to scaled time). A run of maxFrames frames counts the frame
// times it spends paused too, so a scripted run always ends: under a display with no window
// manager a window that loses focus never gets it back.

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/render/render_frame.h"
#include "engine/sprite/scene_draw.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/window.h"

namespace engine {

class World;

struct FrameLoopDef {
    // Written to the world clock's target frame rate when set. The loop follows the clock's
    // target from frame to frame (a game may change it at any time); <= 0: no limit beyond the
    // display's.
    std::optional<int> targetFrameRate;
    // Stop after this many frames, presented or spent paused (one per frame time); 0: until
    // closed.
    int maxFrames = 0;
};

class FrameLoop {
  public:
    // `world` and `window` are not owned and must outlive the loop. Sets the window's pause
    // handler.
    FrameLoop(World& world, Window& window, FrameLoopDef def = {});
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Runs until the window is asked to close or maxFrames frames have passed. Returns the
    // number of frames presented.
    int Run();
    // One pass of the loop; false once the loop should stop.
    bool RunFrame();

    // The rate the loop paces to now (the clock's target as of the last frame).
    int TargetFrameRate() const { return pacer_.TargetFrameRate(); }
    int FramesPresented() const { return frames_; }
    // Frame times spent paused, counted only when maxFrames is set.
    int FramesPaused() const { return pausedFrames_; }
    // Seconds the last presented frame took for its step, draw pass and render, without the
    // present (which waits for the display's refresh under vsync) and the frame pacer's wait.
    double LastFrameWorkSeconds() const { return lastWork_; }
    // Seconds from the start of the frame before it to the start of the last frame (0 for the
    // first): what the player sees, waits included.
    double LastFrameIntervalSeconds() const { return lastInterval_; }
    // Seconds from the loop's construction to the first Present (negative before it).
    double FirstPresentSeconds() const { return firstPresent_; }

  private:
    double Now() const;
    bool Finished() const;
    int PausedWaitMs() const;

    World& world_;
    Window& window_;
    FrameLoopDef def_;
    FramePacer pacer_;
    SceneDrawPass pass_;
    RenderFrame frame_;
    std::chrono::steady_clock::time_point start_;
    double lastFrame_ = 0;
    double firstPresent_ = -1;
    double lastWork_ = 0;
    double lastInterval_ = 0;
    int frames_ = 0;
    int pausedFrames_ = 0;
};

}  // namespace engine
