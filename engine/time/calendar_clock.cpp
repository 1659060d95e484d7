#include "engine/time/calendar_clock.h"

#include "engine/log/log.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace engine {

DateTime SystemCalendarClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        // Without a time zone we still know the instant; UTC keeps differences right.
        engine::log::Error("localtime_r failed ({}); using UTC for the calendar clock",
                           std::strerror(errno));
        return DateTime{static_cast<int64_t>(now), 0};
    }
    return DateTime{static_cast<int64_t>(now), static_cast<int32_t>(local.tm_gmtoff / 60)};
}

}  // namespace engine
