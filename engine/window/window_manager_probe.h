#pragma once
// Whether asking SDL for desktop fullscreen will really make the window cover the display.
//
// On X11 SDL hands fullscreen to the window manager (the _NET_WM_STATE request of the EWMH
// standard). With no such window manager running — a bare X server, as under xvfb-run — nobody
// answers: the window keeps its size while SDL takes the display's size for it, so the game
// draws a frame laid out for the display into the small window. Callers then cover the display
// themselves with a borderless window.

#include <SDL.h>

namespace engine {

// False when `window` is on an X11 display that no EWMH window manager runs on (no
// _NET_SUPPORTING_WM_CHECK window on the root); true on every other video driver. When the X11
// library cannot be reached the answer is true (SDL's own fullscreen), after a log line.
bool WindowManagerHandlesFullscreen(SDL_Window* window);

}  // namespace engine
