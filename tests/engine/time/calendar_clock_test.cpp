/*
 * Checks the system clock against std::time under several TZ settings, and the virtual clock by
 * moving it by hand. TZ belongs to the whole process, so ScopedTimeZone restores it before the
 * next case or test runs.
 */
#include "engine/time/calendar_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets TZ for one test and puts the previous value back.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied into a string because setenv may invalidate the pointer from getenv. An empty
        // optional means TZ was not set at all, and the destructor then unsets it.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};

TEST(SystemCalendarClock, ReportsTheMachineOffset) {
    const SystemCalendarClock clock;
    struct Case {
        const char* tz;  // POSIX form, so no zone database is needed
        int32_t offsetMinutes;
    };
    // POSIX counts offsets west of UTC, so the signs are reversed: IST-05:30 is 5 * 60 + 30 = 330
    // minutes ahead, and NST+03:30 is 210 behind.
    for (Case c : {Case{"UTC0", 0}, Case{"IST-05:30", 330}, Case{"NST+03:30", -210}}) {
        SCOPED_TRACE(c.tz);
        ScopedTimeZone zone(c.tz);
        // Reading the time on both sides of Now() allows for a second ticking over during the
        // call.
        const int64_t before = std::time(nullptr);
        const DateTime now = clock.Now();
        const int64_t after = std::time(nullptr);
        EXPECT_EQ(now.offsetMinutes, c.offsetMinutes);
        EXPECT_GE(now.unixSeconds, before);
        EXPECT_LE(now.unixSeconds, after);
    }
}

TEST(VirtualCalendarClock, MovesOnlyWhenTold) {
    const DateTime start = *ParseDateTime("2026-12-23T03:01:56+02:00");
    VirtualCalendarClock clock(start);
    EXPECT_EQ(clock.Now(), start);
    EXPECT_EQ(clock.Now(), start);

    clock.AdvanceSeconds(600);
    EXPECT_EQ(FormatDateTime(clock.Now()), "2026-12-23T03:11:56+02:00");
    clock.AdvanceSeconds(-3600);  // the player set the device clock back
    // 600 forward and 3600 back leave the clock 3000 seconds before start, so the difference is
    // negative.
    EXPECT_EQ(SecondsBetween(start, clock.Now()), -3000);

    const DateTime other = *ParseDateTime("2030-01-01T00:00:00Z");
    clock.Set(other);
    EXPECT_EQ(clock.Now(), other);
}

}  // namespace
}  // namespace engine
