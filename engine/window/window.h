#pragma once
// The game's desktop window: a portrait window (540 x 960 points by default) that can be
// resized and made fullscreen (F11) while the 9:16 canvas stays letterboxed inside it, drawn
// at the display's full pixel density (HiDPI), on the GPU when there is an accelerated driver
// and with SDL's software renderer otherwise.
//
// The window turns SDL's events into:
//   - pointer and keyboard input for an InputSink (input_sink.h);
//   - pause and resume: the app is paused while the window is minimised, hidden or without
//     focus (and when the system sends the app to the background), resumed when none of these
//     holds any more. Only changes are reported, each once.
//   - a close request (the window's close button, or the system quitting the app).
//
// Needs a display: Create returns null (after logging why) when SDL has no video device, or only
// its offscreen or dummy driver without SDL_VIDEODRIVER naming it. The headless build and
// screenshots use Renderer::CreateOffscreen instead.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/window/input_sink.h"

namespace engine {

struct WindowDef {
    std::string title = "Latchlands";
    int width = 540;  // points (the drawable may have more pixels on HiDPI displays)
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    // Skips the accelerated renderer (for machines whose GPU driver misbehaves).
    bool forceSoftware = false;
    RendererDef renderer;
};

class Window {
  public:
    static std::unique_ptr<Window> Create(const WindowDef& def);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every event waiting in SDL's queue. With `waitMs` > 0 and no event waiting,
    // waits up to that long for one (the loop idles like this while paused).
    void PollEvents(int waitMs = 0);
    // One event (PollEvents calls it; tests feed it events directly).
    void HandleEvent(const SDL_Event& event);

    // Not owned; null delivers input nowhere. The sink hears the output size at once.
    void SetInputSink(InputSink* sink);
    // Called with true when the app pauses and false when it resumes.
    void SetPauseHandler(std::function<void(bool)> handler) { pauseHandler_ = std::move(handler); }

    bool CloseRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }
    bool Paused() const { return minimized_ || hidden_ || !focused_ || background_; }

    bool Fullscreen() const { return fullscreen_; }
    // Desktop fullscreen (the display's own mode); false (logged) when SDL refuses. With no
    // window manager to grant it (a bare X server) the window covers the display itself,
    // borderless, and gets its own size and place back on leaving; either way the frame is
    // drawn at the window's new size from the next frame on.
    bool SetFullscreen(bool fullscreen);

    Renderer& GetRenderer() { return *renderer_; }
    SDL_Window* Native() const { return window_; }
    // The canvas on the drawable as it is now.
    CanvasLayout Layout() const { return renderer_->Layout(); }
    // A position in window points (as mouse events give them) in output pixels.
    Vec2 PointsToOutput(Vec2 points) const;

  private:
    Window() = default;
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void DeliverPointer(PointerPhase phase, Vec2 points, uint32_t timestamp);
    void UpdatePause();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    InputSink* sink_ = nullptr;
    std::function<void(bool)> pauseHandler_;
    bool videoStarted_ = false;
    bool closeRequested_ = false;
    bool fullscreen_ = false;
    bool coveringDisplay_ = false;  // fullscreen done by hand, see SetFullscreen
    SDL_Rect windowed_{};           // where the window was before covering the display
    bool minimized_ = false;
    bool hidden_ = false;
    bool focused_ = true;  // until told otherwise: some window systems never say
    bool background_ = false;
    bool reportedPaused_ = false;
    bool settled_ = false;  // start-up events handled
    bool pressed_ = false;
    Vec2 lastPointer_;
};

}  // namespace engine
