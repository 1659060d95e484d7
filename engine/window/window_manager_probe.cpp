#include "engine/window/window_manager_probe.h"

#include "engine/log/log.h"

// Last: it brings in the X11 headers, whose macros (None, Bool, Status ...) would reach into
// the headers above.
#include <SDL_syswm.h>

namespace engine {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The three Xlib calls the probe needs, from the libX11 SDL itself runs on: looked up at run
// time so the build links nothing beyond SDL.
struct Xlib {
    using InternAtomFn = Atom (*)(Display*, const char*, Bool);
    using GetWindowPropertyFn = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*,
                                        int*, unsigned long*, unsigned long*, unsigned char**);
    using FreeFn = int (*)(void*);
    InternAtomFn internAtom = nullptr;
    GetWindowPropertyFn getWindowProperty = nullptr;
    FreeFn free = nullptr;

    static const Xlib* Load() {
        static const Xlib xlib = [] {
            Xlib x;
            void* library = SDL_LoadObject("libX11.so.6");
            if (!library) {
                log::Warning("Window: cannot load libX11 to look for a window manager: {}",
                             SDL_GetError());
                return x;
            }
            x.internAtom = reinterpret_cast<InternAtomFn>(SDL_LoadFunction(library, "XInternAtom"));
            x.getWindowProperty = reinterpret_cast<GetWindowPropertyFn>(
                SDL_LoadFunction(library, "XGetWindowProperty"));
            x.free = reinterpret_cast<FreeFn>(SDL_LoadFunction(library, "XFree"));
            if (!x.internAtom || !x.getWindowProperty || !x.free) {
                log::Warning("Window: libX11 lacks the calls to look for a window manager");
                x = Xlib{};
            }
            return x;
        }();
        return xlib.internAtom ? &xlib : nullptr;
    }
};

// An EWMH window manager keeps the id of a window of its own in this property of the root.
bool X11WindowManagerRuns(const Xlib& x, Display* display) {
    const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const int status = x.getWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                           XA_WINDOW, &type, &format, &count, &left, &data);
    const bool found = status == Success && data && count == 1 && format == 32 &&
                       *reinterpret_cast<::Window*>(data) != None;
    if (data) x.free(data);
    return found;
}
#endif

}  // namespace

bool WindowManagerHandlesFullscreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    const Xlib* x = Xlib::Load();
    if (!x) return true;
    return X11WindowManagerRuns(*x, info.info.x11.display);
#else
    (void)window;
    return true;
#endif
}

}  // namespace engine
