/*
 * Converts between an instant with a UTC offset, calendar fields and fixed-width date text.
 * Formatting goes through the local fields, while parsing gathers fields from fixed positions and
 * leaves the range and calendar checks to MakeDateTime. The stored seconds are UTC, so the offset
 * is added when fields are read and subtracted when they are turned back.
 */
#include "engine/time/date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>

namespace engine {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Reads exactly `count` ASCII digits at `pos`; nullopt on anything else.
std::optional<int> Digits(std::string_view text, size_t pos, size_t count) {
    // Text that ends too early is caught here, so callers may ask for positions past its end.
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool At(std::string_view text, size_t pos, char expected) {
    return pos < text.size() && text[pos] == expected;
}

}  // namespace

LocalTimeFields LocalFields(const DateTime& t) {
    using namespace std::chrono;
    // Widened to 64 bits before multiplying, so the offset in seconds is not computed in 32 bits.
    const int64_t local = t.unixSeconds + int64_t{t.offsetMinutes} * 60;
    // Floor division so that instants before 1970 land on the right day.
    int64_t days = local / kSecondsPerDay;
    int64_t rest = local % kSecondsPerDay;
    // Division truncates toward zero. For local second -1 it gives day 0 and rest -1, which
    // becomes day -1 and rest 86399, that is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    LocalTimeFields f;
    f.year = static_cast<int>(ymd.year());
    f.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    f.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    f.hour = static_cast<int>(rest / 3600);
    f.minute = static_cast<int>(rest / 60 % 60);
    f.second = static_cast<int>(rest % 60);
    return f;
}

std::optional<DateTime> MakeDateTime(const LocalTimeFields& f, int32_t offsetMinutes) {
    using namespace std::chrono;
    // Four digits are what the text layout has room for.
    if (f.year < 0 || f.year > 9999) return std::nullopt;
    // Checked before the casts to unsigned below, where a negative number would turn into a large
    // one. Month lengths are left to ymd.ok().
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31) return std::nullopt;
    if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59) return std::nullopt;
    if (f.second < 0 || f.second > 59) return std::nullopt;
    if (std::abs(offsetMinutes) > kMaxOffsetMinutes) return std::nullopt;
    const year_month_day ymd{year{f.year}, month{static_cast<unsigned>(f.month)},
                             day{static_cast<unsigned>(f.day)}};
    if (!ymd.ok()) return std::nullopt;  // 31 April, 29 February of a common year...
    const int64_t days = sys_days{ymd}.time_since_epoch().count();
    const int64_t local = days * kSecondsPerDay + f.hour * 3600 + f.minute * 60 + f.second;
    // Local time minus the offset is UTC: 12:00 at offset 120 is stored as 10:00.
    return DateTime{local - int64_t{offsetMinutes} * 60, offsetMinutes};
}

std::string FormatDateTime(const DateTime& t) {
    const LocalTimeFields f = LocalFields(t);
    // The sign is written separately, so -330 gives "-05:30" and -30 gives "-00:30", where the
    // hour alone would lose the minus. A zero offset is written "+00:00", not "Z".
    const int32_t offset = std::abs(t.offsetMinutes);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", f.year, f.month, f.day,
                       f.hour, f.minute, f.second, t.offsetMinutes < 0 ? '-' : '+', offset / 60,
                       offset % 60);
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    // Fixed layout: YYYY-MM-DDTHH:MM:SS then Z or +HH:MM / -HH:MM, nothing after.
    LocalTimeFields f;
    // The positions skip the separators, which are checked afterwards.
    auto year = Digits(text, 0, 4);
    auto month = Digits(text, 5, 2);
    auto day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2);
    auto minute = Digits(text, 14, 2);
    auto second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (!At(text, 4, '-') || !At(text, 7, '-') || !At(text, 10, 'T') || !At(text, 13, ':') ||
        !At(text, 16, ':'))
        return std::nullopt;
    f.year = *year;
    f.month = *month;
    f.day = *day;
    f.hour = *hour;
    f.minute = *minute;
    f.second = *second;

    int32_t offsetMinutes = 0;
    // The exact sizes, 20 with "Z" and 25 with a numeric offset, rule out trailing text.
    if (At(text, 19, 'Z')) {
        if (text.size() != 20) return std::nullopt;
    } else if (At(text, 19, '+') || At(text, 19, '-')) {
        auto offHour = Digits(text, 20, 2);
        auto offMinute = Digits(text, 23, 2);
        if (!offHour || !offMinute || !At(text, 22, ':') || text.size() != 25) return std::nullopt;
        // Limits the parts to clock ranges. MakeDateTime then applies kMaxOffsetMinutes to the
        // total.
        if (*offHour > 23 || *offMinute > 59) return std::nullopt;
        offsetMinutes = *offHour * 60 + *offMinute;
        // The sign covers hours and minutes together: "-05:30" is 330 negated, giving -330.
        if (text[19] == '-') offsetMinutes = -offsetMinutes;
    } else {
        return std::nullopt;
    }
    return MakeDateTime(f, offsetMinutes);
}

}  // namespace engine
