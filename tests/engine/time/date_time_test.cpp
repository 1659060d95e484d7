#include "engine/time/date_time.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct KnownDate {
    const char* text;
    int64_t unixSeconds;
    int32_t offsetMinutes;
};

// Instants checked against `date -u -d <text> +%s`.
constexpr KnownDate kKnownDates[] = {
    {"1970-01-01T00:00:00+00:00", 0, 0},
    {"2026-12-23T03:01:56+00:00", 1797994916, 0},
    {"2024-02-29T12:00:00+05:30", 1709188200, 330},
    {"1999-12-31T23:59:59-08:00", 946713599, -480},
    {"1969-12-31T23:59:59+00:00", -1, 0},
    {"1900-03-01T00:00:00+00:00", -2203891200, 0},
    {"0000-01-01T00:00:00+00:00", -62167219200, 0},
    {"9999-12-31T23:59:59+00:00", 253402300799, 0},
};

TEST(DateTimeText, KnownDatesParseAndFormatBothWays) {
    for (const KnownDate& known : kKnownDates) {
        SCOPED_TRACE(known.text);
        auto parsed = ParseDateTime(known.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->unixSeconds, known.unixSeconds);
        EXPECT_EQ(parsed->offsetMinutes, known.offsetMinutes);
        EXPECT_EQ(FormatDateTime(DateTime{known.unixSeconds, known.offsetMinutes}), known.text);
    }
}

TEST(DateTimeText, ZuluMeansZeroOffsetAndIsWrittenNumerically) {
    auto parsed = ParseDateTime("2026-12-23T03:01:56Z");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, (DateTime{1797994916, 0}));
    EXPECT_EQ(FormatDateTime(*parsed), "2026-12-23T03:01:56+00:00");
}

TEST(DateTimeText, RejectsAnythingButTheExactForm) {
    const char* bad[] = {
        "",
        "garbage",
        "2026-12-23T03:01:56",          // no offset
        "2026-12-23 03:01:56+00:00",    // space for T
        "2026-12-23t03:01:56+00:00",    // lower-case t
        "2026-12-23T03:01:56.5+00:00",  // fraction
        "2026-12-23T03:01:56+0000",     // offset without colon
        "2026-12-23T03:01:56+00",       // short offset
        "2026-12-23T03:01:56+00:00x",   // trailing junk
        "2026-12-23T03:01:56Zx",        // trailing junk after Z
        "2026-12-23T03:01:56+00:00\n",  // trailing newline
        " 2026-12-23T03:01:56+00:00",   // leading space
        "2026-1-23T03:01:56+00:00",     // one-digit month
        "-026-12-23T03:01:56+00:00",    // sign in the year
        "2026-00-23T03:01:56+00:00",    // month 0
        "2026-13-23T03:01:56+00:00",    // month 13
        "2026-04-31T03:01:56+00:00",    // 31 April
        "2025-02-29T03:01:56+00:00",    // 29 February of a common year
        "1900-02-29T03:01:56+00:00",    // century, not a leap year
        "2026-12-00T03:01:56+00:00",    // day 0
        "2026-12-23T24:00:00+00:00",    // hour 24
        "2026-12-23T23:60:00+00:00",    // minute 60
        "2026-12-23T23:59:60+00:00",    // leap second
        "2026-12-23T03:01:56+24:00",    // offset hour 24
        "2026-12-23T03:01:56+01:60",    // offset minute 60
        "2026-12-23T03:0a:56+00:00",    // letter in a field
        "12/23/2026 3:01:56 AM",        // a locale's default form
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseDateTime(text).has_value());
    }
    // Embedded NUL: the text is not the date before it.
    EXPECT_FALSE(ParseDateTime(std::string("2026-12-23T03:01:56+00:00\0", 26)).has_value());
}

TEST(DateTimeText, LeapDayOfALeapCenturyIsValid) {
    auto parsed = ParseDateTime("2000-02-29T00:00:00+00:00");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(FormatDateTime(*parsed), "2000-02-29T00:00:00+00:00");
}

TEST(DateTimeDifference, UsesTheInstantNotTheWallClock) {
    // Clocks in London go from 01:00 to 02:00 +01:00 on 2026-03-29; 01:30 GMT to 03:30 BST is
    // one hour, not the two a wall-clock difference would give.
    auto before = ParseDateTime("2026-03-29T00:30:00+00:00");
    auto after = ParseDateTime("2026-03-29T02:30:00+01:00");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(SecondsBetween(*before, *after), 3600);
    EXPECT_EQ(SecondsBetween(*after, *before), -3600);

    // The same instant written in two zones is zero seconds apart but not equal.
    auto utc = ParseDateTime("2026-06-01T12:00:00Z");
    auto tokyo = ParseDateTime("2026-06-01T21:00:00+09:00");
    ASSERT_TRUE(utc && tokyo);
    EXPECT_EQ(SecondsBetween(*utc, *tokyo), 0);
    EXPECT_NE(*utc, *tokyo);
}

TEST(DateTimeDifference, WholeMinutesDropTheFraction) {
    const DateTime start{1000, 0};
    EXPECT_EQ(MinutesBetween(start, DateTime{1000 + 119, 0}), 1);
    EXPECT_EQ(MinutesBetween(start, DateTime{1000 + 120, 60}), 2);
    EXPECT_EQ(MinutesBetween(start, DateTime{1000 - 119, 0}), -1);
    EXPECT_EQ(MinutesBetween(start, DateTime{1000 + 59, 0}), 0);
}

TEST(DateTimeFields, LocalFieldsFollowTheOffset) {
    // 23:30 UTC on 31 December is already the next year in +01:00.
    const DateTime t{*ParseDateTime("2026-12-31T23:30:00Z")};
    EXPECT_EQ(LocalFields(t), (LocalTimeFields{2026, 12, 31, 23, 30, 0}));
    EXPECT_EQ(LocalFields(DateTime{t.unixSeconds, 60}), (LocalTimeFields{2027, 1, 1, 0, 30, 0}));
    EXPECT_EQ(LocalFields(DateTime{t.unixSeconds, -600}),
              (LocalTimeFields{2026, 12, 31, 13, 30, 0}));
}

TEST(DateTimeFields, MakeDateTimeValidatesLikeTheParser) {
    EXPECT_TRUE(MakeDateTime({2024, 2, 29, 0, 0, 0}, 0).has_value());
    EXPECT_FALSE(MakeDateTime({2023, 2, 29, 0, 0, 0}, 0).has_value());
    EXPECT_FALSE(MakeDateTime({2024, 1, 1, 0, 0, 0}, kMaxOffsetMinutes + 1).has_value());
    EXPECT_FALSE(MakeDateTime({10000, 1, 1, 0, 0, 0}, 0).has_value());
    auto t = MakeDateTime({2026, 12, 23, 3, 1, 56}, -90);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(FormatDateTime(*t), "2026-12-23T03:01:56-01:30");
    EXPECT_EQ(ParseDateTime(FormatDateTime(*t)), t);
}

}  // namespace
}  // namespace engine
