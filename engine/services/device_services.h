#pragma once
// The device services the game calls: vibration, the screen's sleep time-out, the target frame
// rate and opening an external link (the store page). A phone port implements this over the
// platform; the desktop build uses DesktopDeviceServices. Registered in the World's services as
// DeviceServices. Main thread only.

#include <string_view>

namespace engine {

class DeviceServices {
  public:
    // Sleep time-out values besides a number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    virtual ~DeviceServices() = default;

    // One short vibration; does nothing where the device cannot vibrate.
    virtual void Vibrate() = 0;

    virtual void SetSleepTimeout(int timeout) = 0;
    virtual int SleepTimeout() const = 0;

    // Frames per second the frame loop aims at; 0 or less means the platform's default (60).
    virtual void SetTargetFrameRate(int fps) = 0;
    virtual int TargetFrameRate() const = 0;

    // Opens an http or https address in the system's browser. Any other text (another scheme,
    // control characters) is refused and logged. Returns whether the hand-off was started.
    virtual bool OpenUrl(std::string_view url) = 0;

    // True for an address OpenUrl accepts.
    static bool IsOpenableUrl(std::string_view url);
};

}  // namespace engine
