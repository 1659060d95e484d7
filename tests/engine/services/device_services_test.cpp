// Desktop device services: vibration without a device, the sleep time-out, the frame rate the
// frame loop aims at, and opening a link with the address as one program argument.

#include "engine/services/desktop_device_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "service_test_dir.h"

namespace engine {
namespace {

// Haptics are tried off and on, so the result may not depend on what the test machine has plugged
// in. The count follows the calls made, not the pulses felt: two calls give 2 either way.
TEST(DesktopDevice, VibrationWithoutADeviceIsALoggedNoOp) {
    for (bool useHaptics : {false, true}) {
        World world;
        DesktopDeviceServices device(world, {.useHaptics = useHaptics});
        device.Vibrate();
        device.Vibrate();
        EXPECT_EQ(device.VibrationCount(), 2) << "haptics " << useHaptics;
    }
}

TEST(DesktopDevice, SleepTimeoutAndFrameRateAreKept) {
    World world;
    DesktopDeviceServices device(world);
    EXPECT_EQ(world.GetServices().Get<DeviceServices>(), &device);
    EXPECT_EQ(device.SleepTimeout(), DeviceServices::kSystemSetting);
    device.SetSleepTimeout(DeviceServices::kNeverSleep);
    EXPECT_EQ(device.SleepTimeout(), DeviceServices::kNeverSleep);
    device.SetTargetFrameRate(30);
    EXPECT_EQ(world.Clock().TargetFrameRate(), 30);
    EXPECT_EQ(device.TargetFrameRate(), 30);
    // Zero and negative rates are not stored as they are. After 0 the clock reads 60, and after -1
    // the service still reads 60, so the frame loop is not handed a rate it cannot divide by.
    device.SetTargetFrameRate(0);
    EXPECT_EQ(world.Clock().TargetFrameRate(), 60);
    device.SetTargetFrameRate(-1);
    EXPECT_EQ(device.TargetFrameRate(), 60);
}

TEST(DesktopDevice, OnlyWebAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme matches in either letter case and something must follow it. A leading space or a
    // newline inside gets the address refused. Shell characters such as ; and $( are accepted,
    // because the opener receives the address as an argument and no shell reads it.
    for (Case c : {Case{"https://example.com/app?id=1", true}, Case{"HTTP://example.com", true},
                   Case{"https://a.b/x;$(rm -rf ~)&y=`id`", true}, Case{"https://", false},
                   Case{"file:///etc/passwd", false}, Case{"--help", false},
                   Case{"javascript:alert(1)", false}, Case{"https://a.b/\nsecond", false},
                   Case{"", false}, Case{" https://example.com", false}})
        EXPECT_EQ(DeviceServices::IsOpenableUrl(c.url), c.ok) << c.url;
}

// A stand-in opener that writes each argument it got on its own line.
std::filesystem::path WriteRecorder(const std::filesystem::path& dir) {
    std::filesystem::path script = dir / "opener.sh";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is made executable and run. The quoted "$@" keeps arguments apart, so an address split in
    // two would show up as two lines.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << (dir / "args.txt").string() << "\"\n";
    ::chmod(script.c_str(), 0755);
    return script;
}

// A file that cannot be opened reads as an empty string, so a comparison with the expected text
// fails instead of throwing.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DesktopDevice, ALinkReachesTheOpenerAsOneUninterpretedArgument) {
    testing::TempDir dir;
    World world;
    DesktopDeviceServices device(world, {.openCommand = WriteRecorder(dir.path).string()});
    // This file would appear if some part of the address were run as a command. The address tries
    // a semicolon, $( ) and backticks, and the quotes, spaces and star would be altered by a shell
    // even if nothing ran.
    const std::string marker = (dir.path / "injected").string();
    const std::string url = "https://example.com/app?id=1&x=2;touch " + marker + " $(touch " +
                            marker + ")`touch " + marker + "` 'q' \"d\" *";
    ASSERT_TRUE(device.OpenUrl(url));
    // The opener is a separate process, so it has to finish before args.txt is read; otherwise the
    // file could be absent or half written.
    device.ReapOpeners(10);
    EXPECT_EQ(device.RunningOpeners(), 0u);
    EXPECT_EQ(ReadFile(dir.path / "args.txt"), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DesktopDevice, RefusedAddressesAndMissingOpenersAreLoggedAndReportFailure) {
    testing::TempDir dir;
    World world;
    DesktopDeviceServices device(world, {.openCommand = WriteRecorder(dir.path).string()});
    log::ScopedLogCapture log;
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("open link refused"));
    EXPECT_EQ(device.RunningOpeners(), 0u);
    // The recorder writes this file whenever it runs, so its absence shows that the refused
    // address never started it.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "args.txt"));

    // A full path that does not exist and a bare name that PATH cannot resolve are separate cases.
    // Both must make OpenUrl itself return false, not fail later in the child process.
    DesktopDeviceServices missing(world, {.openCommand = (dir.path / "no-such-opener").string()});
    EXPECT_FALSE(missing.OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains("could not start"));
    DesktopDeviceServices notOnPath(world, {.openCommand = "latch-no-such-opener"});
    EXPECT_FALSE(notOnPath.OpenUrl("https://example.com"));
}

}  // namespace
}  // namespace engine
