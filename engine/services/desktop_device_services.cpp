/*
 * Implements vibration, sleep time-out, frame rate and link opening over SDL, the World's clock
 * and child processes. The haptic device is opened on the first vibration that wants it and held
 * until destruction. Openers run on their own: OpenUrl stores their process ids, and ReapOpeners
 * later collects their exit statuses so that finished children do not linger as zombies.
 */
#include "engine/services/desktop_device_services.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/world.h"
#include "engine/log/log.h"

extern char** environ;

namespace engine {

DesktopDeviceServices::DesktopDeviceServices(World& world, DesktopDeviceServicesDef def)
    : world_(world), def_(std::move(def)) {
    world_.GetServices().Set<DeviceServices>(this);
}

DesktopDeviceServices::~DesktopDeviceServices() {
    // Clears the entry only while it still points here, so a service registered later in its place
    // stays registered.
    if (world_.GetServices().Get<DeviceServices>() == this)
        world_.GetServices().Set<DeviceServices>(nullptr);
    ReapOpeners();
    if (haptic_) SDL_HapticClose(haptic_);
    if (hapticSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

// Tries once and remembers the outcome: after a failure later calls return false without asking
// SDL or logging again. hapticSubsystem_ is kept apart from haptic_ because the subsystem can be
// running without a usable device, and the destructor must still quit it.
bool DesktopDeviceServices::OpenHaptic() {
    if (hapticTried_) return haptic_ != nullptr;
    hapticTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        log::Warning("vibration: SDL haptics unavailable: {}", SDL_GetError());
        return false;
    }
    hapticSubsystem_ = true;
    if (SDL_NumHaptics() < 1) {
        log::Info("vibration: no haptic device; vibrations are logged only");
        return false;
    }
    haptic_ = SDL_HapticOpen(0);
    if (!haptic_ || SDL_HapticRumbleInit(haptic_) != 0) {
        log::Warning("vibration: haptic device 0 cannot rumble: {}", SDL_GetError());
        // The device may have opened and only failed to rumble. Closing and nulling it makes later
        // calls report no device and keeps the destructor from closing it twice.
        if (haptic_) SDL_HapticClose(haptic_);
        haptic_ = nullptr;
        return false;
    }
    return true;
}

void DesktopDeviceServices::Vibrate() {
    ++vibrations_;
    if (def_.useHaptics && OpenHaptic()) {
        if (SDL_HapticRumblePlay(haptic_, kRumbleStrength, kRumbleMilliseconds) != 0)
            log::Warning("vibration: rumble failed: {}", SDL_GetError());
        return;
    }
    log::Debug("vibration (no device)");
}

void DesktopDeviceServices::SetSleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        log::Debug("screen sleep time-out {} recorded (no video)", timeout);
        return;
    }
    // Any value but kNeverSleep, a number of seconds included, just lets the screen saver run; the
    // number itself is only stored.
    if (timeout == kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopDeviceServices::SetTargetFrameRate(int fps) {
    world_.Clock().SetTargetFrameRate(fps > 0 ? fps : kDefaultFrameRate);
}

int DesktopDeviceServices::TargetFrameRate() const {
    return world_.Clock().TargetFrameRate();
}

bool DesktopDeviceServices::OpenUrl(std::string_view url) {
    // Collects openers that ended since the last call, so children_ does not grow with every link
    // opened.
    ReapOpeners();
    if (!IsOpenableUrl(url)) {
        log::Error("open link refused: '{}' is not an http or https address", url);
        return false;
    }
    std::string program = def_.openCommand;
    std::string address(url);
    // posix_spawn takes non-const strings; both live until it returns.
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // The spawn calls return the error number instead of setting errno, hence strerror(error)
    // below. Success means only that the program started; how it ended shows up in ReapOpeners.
    int error = program.find('/') == std::string::npos
                    ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ)
                    : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        log::Error("open link '{}': could not start {}: {}", url, program, std::strerror(error));
        return false;
    }
    log::Info("opening link {} with {}", url, program);
    children_.push_back(pid);
    return true;
}

// Sweeps the children without blocking, then repeats every 5 ms until none are left or the
// deadline passes. With waitSeconds 0 the deadline has already been reached after the first sweep,
// so there is exactly one.
void DesktopDeviceServices::ReapOpeners(double waitSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    for (;;) {
        std::erase_if(children_, [&](pid_t pid) {
            int status = 0;
            pid_t done = waitpid(pid, &status, WNOHANG);
            // WNOHANG gives 0 while the child is still running: keep it for a later sweep.
            if (done == 0) return false;
            if (done < 0) {
                log::Error("open link: waiting for opener {} failed: {}", pid,
                           std::strerror(errno));
                return true;
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                log::Warning("open link: opener {} ended with status {}", pid, status);
            return true;
        });
        if (children_.empty() || std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace engine
