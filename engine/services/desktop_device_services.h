#pragma once
// Device services on a desktop:
//   - vibration rumbles the first SDL haptic device when `useHaptics` is set and one exists,
//     otherwise it is a logged no-op;
//   - the sleep time-out enables or disables the screen saver once SDL video is running, and is
//     only recorded before that (headless);
//   - the target frame rate is the World clock's, which the window loop's limiter reads;
//   - a link is opened with `openCommand` (xdg-open), the address passed as its one argument:
//     the program is started directly, never through a shell, so nothing in the address is
//     interpreted. Finished openers are reaped on later calls and at destruction.
//
// Make one per World, after the world (the world must outlive it); it registers itself as the
// DeviceServices service and unregisters when destroyed.

#include <sys/types.h>
#include <string>
#include <vector>

#include "engine/services/device_services.h"

struct _SDL_Haptic;

namespace engine {

class World;

struct DesktopDeviceServicesDef {
    bool useHaptics = false;
    // Program that opens an address; looked up on PATH unless it holds a '/'.
    std::string openCommand = "xdg-open";
};

class DesktopDeviceServices final : public DeviceServices {
  public:
    static constexpr int kDefaultFrameRate = 60;
    static constexpr float kRumbleStrength = 0.8f;
    static constexpr unsigned kRumbleMilliseconds = 400;

    DesktopDeviceServices(World& world, DesktopDeviceServicesDef def = {});
    ~DesktopDeviceServices() override;
    DesktopDeviceServices(const DesktopDeviceServices&) = delete;
    DesktopDeviceServices& operator=(const DesktopDeviceServices&) = delete;

    void Vibrate() override;
    void SetSleepTimeout(int timeout) override;
    int SleepTimeout() const override { return sleepTimeout_; }
    void SetTargetFrameRate(int fps) override;
    int TargetFrameRate() const override;
    bool OpenUrl(std::string_view url) override;

    // Vibrations asked for, with or without a device to play them.
    int VibrationCount() const { return vibrations_; }
    // Openers started and not yet reaped.
    size_t RunningOpeners() const { return children_.size(); }
    // Reaps finished openers; with a positive `waitSeconds`, waits up to that long for all.
    void ReapOpeners(double waitSeconds = 0);

  private:
    bool OpenHaptic();

    World& world_;
    DesktopDeviceServicesDef def_;
    int sleepTimeout_ = kSystemSetting;
    int vibrations_ = 0;
    bool hapticTried_ = false;
    bool hapticSubsystem_ = false;
    _SDL_Haptic* haptic_ = nullptr;
    std::vector<pid_t> children_;
};

}  // namespace engine
