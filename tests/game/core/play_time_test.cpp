/*
 * Follows play time through an in-memory store: opening an interval saves its start as text,
 * closing it adds the whole minutes to a running total and clears the start, and taking the report
 * returns the total and sets it back to zero. A set of keys passed to each call decides which
 * mode's entries are used.
 */
#include "game/core/play_time.h"

#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "engine/time/date_time.h"

namespace game {
namespace {

// A new fixture is built for each test, so every test starts with an empty store.
class PlayTime : public ::testing::Test {
  protected:
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::OpenInMemory();
    engine::DateTime t0 = *engine::ParseDateTime("2026-12-23T10:00:00+01:00");
    // Only the instant moves; the offset stays that of t0.
    engine::DateTime At(int64_t seconds) const {
        return {t0.unixSeconds + seconds, t0.offsetMinutes};
    }
    const PlayTimeKeys& keys = PuzzlePlayTime();
};

TEST_F(PlayTime, CloseAddsWholeMinutesAndReportTakesThem) {
    OpenPlayInterval(*store, t0, keys);
    EXPECT_EQ(store->GetString("TimeStartPuzzle"), "2026-12-23T10:00:00+01:00");
    ClosePlayInterval(*store, At(12 * 60 + 59), keys);  // 12 min 59 s counts as 12
    EXPECT_EQ(store->GetInt("TimePlayPuzzle", -1), 12);
    EXPECT_EQ(store->GetString("TimeStartPuzzle"), "");
    EXPECT_EQ(TakePlayTimeReport(*store, keys), 12);
    // The key stays with the value 0. Had it been removed, the default of -1 would come back.
    EXPECT_EQ(store->GetInt("TimePlayPuzzle", -1), 0);
    EXPECT_EQ(TakePlayTimeReport(*store, keys), 0);  // reported again only as 0
}

TEST_F(PlayTime, OpenAddsAnIntervalLeftOpenOnlyOnceATotalExists) {
    OpenPlayInterval(*store, t0, keys);
    OpenPlayInterval(*store, At(30 * 60), keys);  // no total yet: nothing added
    EXPECT_FALSE(store->HasKey("TimePlayPuzzle"));
    // No value means that no total was ever saved, which differs from a saved total of 0.
    EXPECT_FALSE(TakePlayTimeReport(*store, keys).has_value());
    store->SetInt("TimePlayPuzzle", 5);
    // The second open moved the start to 30 minutes, so 40 - 30 = 10 is added to 5, giving 15.
    OpenPlayInterval(*store, At(40 * 60), keys);  // the open interval's 10 minutes count
    EXPECT_EQ(store->GetInt("TimePlayPuzzle", -1), 15);
}

TEST_F(PlayTime, BadOrFutureStartAddsNothing) {
    // In turn: text that is not a time, a start one hour after t0, and no start. The total is set
    // to 3 again for each.
    for (const char* start : {"yesterday", "2026-12-23T11:00:00+01:00", ""}) {
        store->SetInt("TimePlayPuzzle", 3);
        store->SetString("TimeStartPuzzle", start);
        ClosePlayInterval(*store, t0, keys);
        EXPECT_EQ(store->GetInt("TimePlayPuzzle", -1), 3) << start;
    }
}

TEST_F(PlayTime, ModesKeepSeparateKeys) {
    OpenPlayInterval(*store, t0, IdlePlayTime());
    ClosePlayInterval(*store, At(120), IdlePlayTime());
    EXPECT_EQ(store->GetInt("TimePlayIdle", -1), 2);
    EXPECT_FALSE(store->HasKey("TimePlayPuzzle"));
    EXPECT_EQ(IdlePlayTime().reportParameter, "play_time_idle");
}

}  // namespace
}  // namespace game
