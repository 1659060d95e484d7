// Analytics and social events on the desktop: kept in memory and appended as JSON lines to a
// file in the data folder, stamped with the calendar clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/log.h"
#include "engine/services/desktop_analytics_service.h"
#include "engine/services/desktop_social_service.h"
#include "engine/time/calendar_clock.h"
#include "service_test_dir.h"

namespace engine {
namespace {

// The literal must parse, since the optional is dereferenced unchecked. Its +01:00 offset has to
// come back unchanged in the recorded stamps.
DateTime Noon() {
    return *ParseDateTime("2026-12-23T12:00:00+01:00");
}

TEST(DesktopAnalytics, RecordsEveryKindOfEventInMemoryAndInTheDataFolder) {
    testing::TempDir dir;
    VirtualCalendarClock clock(Noon());
    std::vector<EventRecord> expected;
    {
        // The clock is passed by pointer and declared outside this block, so it outlives the
        // service. The block ends the service before the file is read back below.
        DesktopAnalyticsService analytics({.dataDir = dir.path, .clock = &clock});
        AnalyticsService& service = analytics;
        service.LogAppOpen();
        // Moving the clock between events shows that the stamp is taken per event: the first keeps
        // 12:00:00 and the later ones get 12:00:05.
        clock.AdvanceSeconds(5);
        service.LogEvent("click_next");
        service.LogEvent("puzzle_gameplay", "play", "play_level001");
        service.LogEvent("Sum_Coin", "Sum_Coins_Addition", 250.0);
        // A value of 0.0 is still a value. It must come back as a number and not turn into the
        // empty monostate that events without a value carry.
        service.LogEvent("Sum_Coin", "Sum_coins_subtraction", 0.0);
        // A quote, a newline, a backslash and a two-byte UTF-8 letter all have to survive the
        // round trip. The newline matters most: written raw, it would break one record into two
        // lines.
        service.LogEvent("odd \"text\"\n", "p\\", "caf\xc3\xa9");
        expected = {
            {"2026-12-23T12:00:00+01:00", "app_open", "", std::monostate{}},
            {"2026-12-23T12:00:05+01:00", "click_next", "", std::monostate{}},
            {"2026-12-23T12:00:05+01:00", "puzzle_gameplay", "play", std::string("play_level001")},
            {"2026-12-23T12:00:05+01:00", "Sum_Coin", "Sum_Coins_Addition", 250.0},
            {"2026-12-23T12:00:05+01:00", "Sum_Coin", "Sum_coins_subtraction", 0.0},
            {"2026-12-23T12:00:05+01:00", "odd \"text\"\n", "p\\", std::string("caf\xc3\xa9")},
        };
        EXPECT_EQ(analytics.Events(), expected);
        EXPECT_EQ(analytics.FilePath(), dir.path / "analytics.jsonl");
    }
    EXPECT_EQ(EventFile::ReadAll(dir.path / "analytics.jsonl"), expected);

    // A later run appends to the same file; one line per event.
    DesktopAnalyticsService next({.dataDir = dir.path, .clock = &clock});
    next.LogEvent("time_ingame", "play_time_puzzle", 12.0);
    // The service is still alive here, so the appended line must already be readable when LogEvent
    // has returned, without waiting for a destructor to flush it.
    auto all = EventFile::ReadAll(dir.path / "analytics.jsonl");
    ASSERT_EQ(all.size(), expected.size() + 1);
    // Comparing whole variants checks the kind of value held as well as the number, so the text
    // "12" would not pass.
    EXPECT_EQ(all.back().value, (std::variant<std::monostate, std::string, double>{12.0}));
    std::ifstream in(dir.path / "analytics.jsonl");
    std::string first;
    std::getline(in, first);
    // The exact text pins the file format: keys in alphabetical order, with an empty param and a
    // missing value left out altogether.
    EXPECT_EQ(first, R"({"name":"app_open","time":"2026-12-23T12:00:00+01:00"})");
}

TEST(DesktopAnalytics, AnUnwritableFileIsLoggedAndTheEventIsStillKept) {
    testing::TempDir dir;
    // Opening a directory for appending fails whatever rights the test runs with, which a
    // read-only file would not guarantee for a privileged user.
    std::filesystem::create_directories(dir.path / "analytics.jsonl");  // a folder in the way
    log::ScopedLogCapture log;
    DesktopAnalyticsService analytics({.dataDir = dir.path});
    analytics.LogEvent("click_next");
    ASSERT_EQ(analytics.Events().size(), 1u);
    // No clock was given, so the event is kept with an empty time.
    EXPECT_EQ(analytics.Events()[0].time, "");
    EXPECT_TRUE(log.Contains("could not append event 'click_next'"));
    EXPECT_TRUE(log.Contains("analytics.jsonl"));

    // In memory only: no file at all.
    DesktopAnalyticsService memory({});
    memory.LogEvent("x", "y", 1.5);
    EXPECT_TRUE(memory.FilePath().empty());
    EXPECT_EQ(memory.Events().size(), 1u);
}

// A long session keeps the most recent events in memory, not every one; the file keeps all.
TEST(DesktopAnalytics, MemoryKeepsOnlyTheMostRecentEvents) {
    testing::TempDir dir;
    DesktopAnalyticsService analytics({.dataDir = dir.path});
    // The values count from 0, so they show which events were dropped. Ten more than the capacity
    // pushes out 0 to 9, leaving 10 at the front and logged - 1 at the back.
    const size_t logged = RecentEvents::kDefaultCapacity + 10;
    for (size_t i = 0; i < logged; ++i) analytics.LogEvent("scene_load", "n", double(i));
    auto kept = analytics.Events();
    ASSERT_EQ(kept.size(), RecentEvents::kDefaultCapacity);
    EXPECT_EQ(kept.front().value, (std::variant<std::monostate, std::string, double>{10.0}));
    EXPECT_EQ(kept.back().value,
              (std::variant<std::monostate, std::string, double>{double(logged - 1)}));
    EXPECT_EQ(EventFile::ReadAll(dir.path / "analytics.jsonl").size(), logged);

    // A capacity of zero is allowed: Add must cope with having no room and keep nothing.
    RecentEvents none(0);
    none.Add({.name = "x"});
    EXPECT_TRUE(none.All().empty());
}

TEST(EventFile, LinesThatAreNotEventsAreSkippedAndNamed) {
    testing::TempDir dir;
    std::filesystem::path file = dir.path / "events.jsonl";
    std::ofstream(file) << R"({"name":"a","time":""})"
                        << "\n"
                        << "not json\n"
                        << R"({"time":"no name"})"
                        << "\n"
                        << R"({"name":"b","value":[1]})"
                        << "\n"
                        << "\n"
                        << R"({"name":"c","param":"p","value":"v"})"
                        << "\n";
    log::ScopedLogCapture log;
    auto records = EventFile::ReadAll(file);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "a");
    EXPECT_EQ(records[1].name, "c");
    EXPECT_EQ(log.Count("not an event record"), 3);
    EXPECT_TRUE(log.Contains("events.jsonl:2"));
}

TEST(DesktopSocial, FeedbackIsTheUserFeedBackEventWithItsContent) {
    testing::TempDir dir;
    VirtualCalendarClock clock(Noon());
    DesktopSocialService social({.dataDir = dir.path, .clock = &clock});
    SocialService& service = social;
    // The call goes through the interface, while the stored record is read from the desktop class.
    // The quotes in the text also test the escaping once the file is read back.
    service.SendFeedback("Level 12 is too hard; \"pins\" stick");
    ASSERT_EQ(social.Events().size(), 1u);
    const EventRecord e = social.Events()[0];
    EXPECT_EQ(e.name, "UserFeedBack");
    EXPECT_EQ(e.param, "Content");
    EXPECT_EQ(e.value, (std::variant<std::monostate, std::string, double>{
                           std::string("Level 12 is too hard; \"pins\" stick")}));
    EXPECT_EQ(e.time, "2026-12-23T12:00:00+01:00");
    // Social events go to a file of their own, apart from analytics.jsonl, though both use the
    // same record format and reader.
    EXPECT_EQ(EventFile::ReadAll(dir.path / "social.jsonl"), social.Events());
}

}  // namespace
}  // namespace engine
