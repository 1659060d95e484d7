#pragma once
// A real SDL window on SDL's offscreen video driver (no display needed), with a sink that
// records what the window delivers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/window/window.h"

namespace engine::test {

struct RecordingSink : InputSink {
    std::vector<PointerAction> pointers;
    std::string text;
    std::vector<KeyInput> keys;
    std::pair<int, int> screen{0, 0};
    void OnPointer(const PointerAction& input) override { pointers.push_back(input); }
    void OnText(std::string_view utf8) override { text += utf8; }
    void OnKey(KeyInput key) override { keys.push_back(key); }
    void OnScreenSize(int w, int h) override { screen = {w, h}; }
};

inline std::unique_ptr<Window> OffscreenWindow(WindowDef def = {}) {
    // The offscreen driver draws into memory; a developer's own SDL_VIDEODRIVER is overridden
    // so the tests never open windows on their desktop.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    def.forceSoftware = true;
    def.vsync = false;
    auto window = Window::Create(def);
    EXPECT_TRUE(window) << "SDL's offscreen video driver is missing";
    return window;
}

inline SDL_Event MouseButton(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event WindowEvent(const Window& window, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window.Native());
    e.window.event = static_cast<Uint8>(id);
    return e;
}

inline SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

}  // namespace engine::test
