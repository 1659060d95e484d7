#pragma once
// Where "now" comes from for stored dates. Game code takes a CalendarClock& so that tests (and
// the heart and booster timers built on stored dates) can run on virtual time.

#include "engine/time/date_time.h"

#include <cstdint>

namespace engine {

class CalendarClock {
  public:
    virtual ~CalendarClock() = default;
    // The current local date-time with the offset in force at this instant.
    virtual DateTime Now() const = 0;
};

// The machine's wall clock and time zone (localtime_r). Its value can jump when the player
// changes the device clock; callers that take differences must expect negative ones.
class SystemCalendarClock final : public CalendarClock {
  public:
    DateTime Now() const override;
};

// A clock that only moves when told to. Starts at the date given to its constructor.
class VirtualCalendarClock final : public CalendarClock {
  public:
    explicit VirtualCalendarClock(DateTime start) : now_(start) {}

    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    // Moves the instant by `seconds` (may be negative, as a device clock can be set back);
    // the offset is kept.
    void AdvanceSeconds(int64_t seconds) { now_.unixSeconds += seconds; }

  private:
    DateTime now_;
};

}  // namespace engine
