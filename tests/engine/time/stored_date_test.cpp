/*
 * Checks how a stored date text becomes an optional date, and what reaches the log on the way.
 * Empty text is absent without a message, valid text is read silently, and bad text is absent with
 * one error line per pair of key and text. A log capture is opened before the calls it watches.
 * Since the memory of reported pairs outlasts a test, a bad pair reused in a later test would log
 * nothing there and break its line count.
 */
#include "engine/time/stored_date.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The once-per-pair memory lives for the whole process, so each test uses its own texts.

TEST(ParseStoredDate, EmptyIsAbsentWithoutAMessage) {
    log::ScopedLogCapture capture;
    EXPECT_FALSE(ParseStoredDate("TimeStartPuzzle", "").has_value());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(ParseStoredDate, ValidTextIsReadSilently) {
    log::ScopedLogCapture capture;
    auto date = ParseStoredDate("LastTimePlay", "2026-12-23T03:01:56+00:00");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->unixSeconds, 1797994916);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(ParseStoredDate, BadTextIsAbsentAndLoggedOncePerKeyAndText) {
    log::ScopedLogCapture capture;
    EXPECT_FALSE(ParseStoredDate("LastTimePlay", "12/23/2026 03:01:56").has_value());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, log::Level::Error);
    EXPECT_TRUE(capture.Contains("LastTimePlay"));
    EXPECT_TRUE(capture.Contains("12/23/2026 03:01:56"));

    // Same pair again, as a per-frame caller would: no new line.
    EXPECT_FALSE(ParseStoredDate("LastTimePlay", "12/23/2026 03:01:56").has_value());
    EXPECT_EQ(capture.Lines().size(), 1u);

    // Another key or another text is news.
    EXPECT_FALSE(ParseStoredDate("StartTimeAfk", "12/23/2026 03:01:56").has_value());
    EXPECT_FALSE(ParseStoredDate("LastTimePlay", "yesterday").has_value());
    // Four calls but three distinct pairs: sharing only the key or only the text does not silence
    // a line.
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains("StartTimeAfk"));
    EXPECT_TRUE(capture.Contains("yesterday"));
}

TEST(ParseStoredDate, UnprintableTextIsEscapedAndShortenedInTheLog) {
    log::ScopedLogCapture capture;
    // The explicit length 7 keeps the NUL and the x after it; 7 + 500 gives the 507 bytes the line
    // must report.
    const std::string junk = std::string("\x1b[2J\n\0x", 7) + std::string(500, 'A');
    EXPECT_FALSE(ParseStoredDate("TimeStartIdle", junk).has_value());
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string line = capture.Lines()[0].text;
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("\\x1b"), std::string::npos);
    EXPECT_NE(line.find("507 bytes"), std::string::npos);
    EXPECT_LT(line.size(), 300u);
}

}  // namespace
}  // namespace engine
