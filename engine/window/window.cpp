/*
 * Opens an SDL window with its renderer and turns SDL's event queue into calls on an input sink
 * and a pause handler. PollEvents drains the queue into HandleEvent, which sends mouse input
 * through DeliverPointer and window state changes through HandleWindowEvent to UpdatePause. Events
 * only set separate pause flags, which Paused() combines, so UpdatePause has to run after a flag
 * changes. Fullscreen has two forms, SDL's own and a borderless window laid over the display, and
 * SetFullscreen has to leave by the way it entered.
 */
#include "engine/window/window.h"

#include "engine/log/log.h"
#include "engine/window/window_manager_probe.h"

namespace engine {

std::unique_ptr<Window> Window::Create(const WindowDef& def) {
    std::unique_ptr<Window> window(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error(
            "Window: no video device ({}); run with --headless, or under a display "
            "server such as xvfb-run",
            SDL_GetError());
        return nullptr;
    }
    // From here on an early return destroys `window`, and this flag tells the destructor to shut
    // the subsystems down again.
    window->videoStarted_ = true;
    // SDL falls back to its offscreen driver when there is no display: a window nobody sees
    // is only wanted when asked for by name (tests, SDL_VIDEODRIVER=offscreen).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string_view name = driver ? driver : "";
    // The variable has to match the driver in use exactly: with "offscreen" running, asking for
    // "dummy" or for nothing fails.
    if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
        log::Error(
            "Window: no display (SDL found only its '{}' video driver); run with "
            "--headless, or under a display server such as xvfb-run",
            name);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
    if (!window->window_) {
        log::Error("Window: cannot open a {}x{} window: {}", def.width, def.height, SDL_GetError());
        return nullptr;
    }
    window->fullscreen_ = def.fullscreen;
    // Small enough for any desktop, large enough that texts stay readable.
    SDL_SetWindowMinimumSize(window->window_, 180, 320);
    window->renderer_ =
        Renderer::CreateForWindow(window->window_, def.renderer, def.vsync, def.forceSoftware);
    if (!window->renderer_) return nullptr;
    // Some drivers announce the new window as hidden, then shown: settle that before anyone
    // listens, so the app does not start with a pause and a resume.
    window->PollEvents();
    // The state after start-up becomes the baseline without a call to any handler: a window still
    // without focus here counts as reported paused, so the next report is its resume.
    window->reportedPaused_ = window->Paused();
    window->settled_ = true;
    log::Info("Window: {}x{} points, {}x{} pixels, {} video, {} renderer{}", def.width, def.height,
              window->renderer_->OutputWidth(), window->renderer_->OutputHeight(), name,
              window->renderer_->DriverName(), window->renderer_->VsyncEnabled() ? ", vsync" : "");
    return window;
}

// Also runs for a window that Create gave up on, so each part is released only if it was made, in
// the reverse order of creation.
Window::~Window() {
    renderer_.reset();  // before the window it draws into
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PollEvents(int waitMs) {
    SDL_Event event;
    // The wait takes at most one event; the loop below then empties the queue without blocking.
    if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs)) HandleEvent(event);
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void Window::SetInputSink(InputSink* sink) {
    sink_ = sink;
    if (sink_) sink_->OnScreenSize(renderer_->OutputWidth(), renderer_->OutputHeight());
}

bool Window::SetFullscreen(bool fullscreen) {
    // To SDL a window covering the display was never fullscreen, so its border, size and place are
    // put back by hand and the SDL call at the end is not reached.
    if (coveringDisplay_) {
        if (fullscreen) return true;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        coveringDisplay_ = fullscreen_ = false;
        return true;
    }
    if (fullscreen && !fullscreen_ && !WindowManagerHandlesFullscreen(window_)) {
        // SDL would only pretend: it takes the display's size for the window's while the
        // window keeps its own, and the frame is drawn for a surface the window does not have.
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
            log::Error("Window: cannot cover the display (no window manager): {}", SDL_GetError());
            return false;
        }
        // Read before the border and size change: afterwards these calls would give the covering
        // geometry, and leaving would have nothing to return to.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        log::Info("Window: no window manager; covering the {}x{} display", display.w, display.h);
        coveringDisplay_ = fullscreen_ = true;
        return true;
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Error("Window: cannot {} fullscreen: {}", fullscreen ? "enter" : "leave",
                   SDL_GetError());
        return false;
    }
    // Changed only once SDL has agreed, so after a refusal F11 tries the same switch again.
    fullscreen_ = fullscreen;
    return true;
}

// Scales each axis by pixels per point: in a window 540 points wide with 1080 pixels, x = 100
// becomes 200. A window without a size returns the points unscaled instead of dividing by zero.
Vec2 Window::PointsToOutput(Vec2 points) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const int ow = renderer_->OutputWidth(), oh = renderer_->OutputHeight();
    if (w <= 0 || h <= 0) return points;
    return {points.x * static_cast<float>(ow) / static_cast<float>(w),
            points.y * static_cast<float>(oh) / static_cast<float>(h)};
}

void Window::DeliverPointer(PointerPhase phase, Vec2 points, uint32_t timestamp) {
    // Kept even without a sink, because a Cancel from UpdatePause has no mouse event to take a
    // position from.
    lastPointer_ = points;
    if (!sink_) return;
    const CanvasLayout layout = Layout();
    PointerAction input;
    input.phase = phase;
    input.output = PointsToOutput(points);
    input.canvas = layout.OutputToCanvas(input.output);
    input.onCanvas = layout.OnCanvas(input.output);
    input.timestampMs = timestamp;
    sink_->OnPointer(input);
}

void Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            UpdatePause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT:
            // Window events carry the id of their window; one meant for another window would
            // otherwise change this one's pause flags.
            if (e.window.windowID == SDL_GetWindowID(window_)) HandleWindowEvent(e.window);
            break;
        case SDL_KEYDOWN:
            // Repeats are left out so that holding F11 switches once instead of flickering between
            // the two modes.
            if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
                SetFullscreen(!fullscreen_);
            } else if (sink_) {
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE:
                        sink_->OnKey(KeyInput::Backspace);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        sink_->OnKey(KeyInput::Enter);
                        break;
                    case SDLK_ESCAPE:
                        sink_->OnKey(KeyInput::Escape);
                        break;
                    case SDLK_LEFT:
                        sink_->OnKey(KeyInput::Left);
                        break;
                    case SDLK_RIGHT:
                        sink_->OnKey(KeyInput::Right);
                        break;
                    default:
                        break;
                }
            }
            break;
        case SDL_TEXTINPUT:
            if (sink_) sink_->OnText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // `pressed_` keeps the sink's sequence whole: one Down, then Moves, then a single Up
            // or Cancel. A second Down during a press is dropped.
            if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
                pressed_ = true;
                DeliverPointer(PointerPhase::Down,
                               {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                               e.button.timestamp);
            }
            break;
        case SDL_MOUSEMOTION:
            if (pressed_)
                DeliverPointer(PointerPhase::Move,
                               {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                               e.motion.timestamp);
            break;
        case SDL_MOUSEBUTTONUP:
            // If a pause has already cancelled the press, the late release finds `pressed_` false
            // and no Up follows the Cancel.
            if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                DeliverPointer(PointerPhase::Up,
                               {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                               e.button.timestamp);
            }
            break;
        default:
            break;
    }
}

void Window::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (sink_) sink_->OnScreenSize(renderer_->OutputWidth(), renderer_->OutputHeight());
            // A resize touches none of the pause flags, so it skips UpdatePause below.
            return;
        default:
            return;
    }
    UpdatePause();
}

// Compares the combined flags with the last report: losing focus and then being minimised gives
// one pause, and the resume comes only when both are undone.
void Window::UpdatePause() {
    const bool paused = Paused();
    if (paused && pressed_) {
        // The finger left with the window: the press ends without a release on anything.
        pressed_ = false;
        // No event caused this, so the time comes from SDL's tick counter, the clock event
        // timestamps use. The sink gets its Cancel before the handler hears of the pause.
        DeliverPointer(PointerPhase::Cancel, lastPointer_, SDL_GetTicks());
    }
    // While Create is still settling the window, flags change but nothing is reported.
    if (!settled_ || paused == reportedPaused_) return;
    reportedPaused_ = paused;
    log::Info("Window: app {}", paused ? "paused" : "resumed");
    if (pauseHandler_) pauseHandler_(paused);
}

}  // namespace engine
