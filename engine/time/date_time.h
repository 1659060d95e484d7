#pragma once
// A calendar date-time: an absolute instant together with the UTC offset of the place where it
// was read. Stored dates keep their offset so that elapsed times stay right across time-zone
// and daylight-saving changes: differences are always taken on the absolute instant.
//
// Text form (the only one we write or accept): ISO 8601 local time with its offset, to the
// second, e.g. "2026-12-23T03:01:56+01:00". "Z" is accepted for +00:00 on input; we always
// write the numeric offset.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int64_t unixSeconds = 0;    // seconds since 1970-01-01T00:00:00Z
    int32_t offsetMinutes = 0;  // local time = UTC + offsetMinutes

    // Same instant and same offset. Use SecondsBetween to compare instants only.
    bool operator==(const DateTime&) const = default;
};

// Broken-down local wall-clock time.
struct LocalTimeFields {
    int year = 1970;  // 0..9999
    int month = 1;    // 1..12
    int day = 1;      // 1..days in month
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..59 (no leap seconds)
    bool operator==(const LocalTimeFields&) const = default;
};

// |offset| must stay below 24 hours so that it fits the "+HH:MM" form.
inline constexpr int32_t kMaxOffsetMinutes = 23 * 60 + 59;

// The local wall-clock fields of `t` (its instant shifted by its offset).
LocalTimeFields LocalFields(const DateTime& t);

// The instant whose local time at `offsetMinutes` is `fields`; nullopt when a field is out of
// range (including 31 April or 29 February of a common year) or the offset is too large.
std::optional<DateTime> MakeDateTime(const LocalTimeFields& fields, int32_t offsetMinutes);

// "YYYY-MM-DDTHH:MM:SS+HH:MM". Values made by MakeDateTime or ParseDateTime always round-trip;
// a year outside 0..9999 or an offset past kMaxOffsetMinutes yields text that does not parse.
std::string FormatDateTime(const DateTime& t);

// Strict inverse of FormatDateTime (also accepts "Z"). Rejects anything else: other
// separators, fractions of a second, missing or extra characters, out-of-range fields.
std::optional<DateTime> ParseDateTime(std::string_view text);

// b - a in whole seconds of absolute time (negative when b is earlier).
inline int64_t SecondsBetween(const DateTime& a, const DateTime& b) {
    return b.unixSeconds - a.unixSeconds;
}

// b - a in whole minutes, the fraction dropped (truncated toward zero).
inline int64_t MinutesBetween(const DateTime& a, const DateTime& b) {
    return SecondsBetween(a, b) / 60;
}

}  // namespace engine
