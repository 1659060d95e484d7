// A store file that cannot be read: the game starts on defaults and the file is kept aside.

#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/time/calendar_clock.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class SettingsStoreBadFile : public testing::TempDirTest {
  protected:
    // The fixed time makes the name given to a moved file predictable. Aside() expects the clock's
    // own local time, 03:01:56 as 030156; converted to UTC it would read 020156.
    SettingsStoreBadFile() : clock_(*ParseDateTime("2026-12-23T03:01:56+01:00")) {}

    fs::path Path() const { return File("settings.db"); }
    fs::path Aside() const { return File("settings.db.corrupt-20261223-030156"); }
    // A store locks its path while it is open, so a test must let go of one result before it calls
    // this again.
    SettingsStoreOpenResult Open() { return SettingsStore::Open({Path(), &clock_}); }

    // A healthy store of several pages, closed cleanly.
    void WriteHealthyStore() {
        // 400 texts of 100 characters come to at least 40,000 bytes, enough for the tests that cut
        // or overwrite pages. The result is local, so the store closes on return and its
        // write-ahead log is folded into the main file.
        auto opened = Open();
        ASSERT_TRUE(opened) << opened.error;
        for (int i = 0; i < 400; ++i)
            opened.store->SetString("Key" + std::to_string(i), std::string(100, 'a' + i % 26));
        ASSERT_TRUE(opened.store->Save());
    }

    // Opening must start empty and usable, move the bytes aside untouched and say where.
    void ExpectMovedAsideAndFresh(const std::string& badBytes) {
        // The capture has to exist before the open, as the one line it expects is logged during
        // it.
        log::ScopedLogCapture capture;
        auto opened = Open();
        ASSERT_TRUE(opened) << opened.error;
        ASSERT_TRUE(opened.movedAside.has_value());
        EXPECT_EQ(*opened.movedAside, Aside());
        // Comparing inside EXPECT_TRUE keeps thousands of binary bytes out of a failure message.
        EXPECT_TRUE(ReadBytes(Aside()) == badBytes);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].text.find(Path().string()), std::string::npos);
        EXPECT_NE(capture.Lines()[0].text.find(Aside().string()), std::string::npos);

        EXPECT_FALSE(opened.store->HasKey("Key1"));
        EXPECT_EQ(opened.store->GetInt("CurrentLevel", 1), 1);
        opened.store->SetInt("Coins", 7);
        ASSERT_TRUE(opened.store->Save());
        // Dropping the store releases its lock; without this the next open would be refused as a
        // second instance.
        opened.store.reset();
        auto reopened = Open();
        ASSERT_TRUE(reopened) << reopened.error;
        EXPECT_FALSE(reopened.movedAside.has_value());
        EXPECT_EQ(reopened.store->GetInt("Coins"), 7);
        EXPECT_TRUE(ReadBytes(Aside()) == badBytes);  // still untouched
    }

    VirtualCalendarClock clock_;
};

TEST_F(SettingsStoreBadFile, GarbageBytes) {
    std::string garbage;
    // The bytes are the same on every run: 0, then 7919 % 251 = 138, and so on, repeating every
    // 251 bytes. They do not start with the text that opens a SQLite file.
    for (int i = 0; i < 10000; ++i) garbage += static_cast<char>((i * 7919) % 251);
    WriteBytes(Path(), garbage);
    ExpectMovedAsideAndFresh(garbage);
}

TEST_F(SettingsStoreBadFile, TruncatedFiles) {
    // Half the file keeps a valid header but loses pages it refers to. At 0.02, a file of 60,000
    // bytes would shrink to 1,200, less than a single 4096-byte page.
    for (double keep : {0.5, 0.02}) {
        SCOPED_TRACE(keep);
        WriteHealthyStore();
        // If a log were still there, some of the data would be outside the main file and cutting
        // that file would not be the whole damage.
        ASSERT_FALSE(fs::exists(File("settings.db-wal")));  // folded in on close
        std::string bytes = ReadBytes(Path());
        ASSERT_GT(bytes.size(), 8192u);
        bytes.resize(static_cast<size_t>(bytes.size() * keep));
        WriteBytes(Path(), bytes);
        ExpectMovedAsideAndFresh(bytes);
        // Both rounds use the same path and the same clock second. A moved file left from the
        // first round would push the second onto a "-2" name, and the check against Aside() would
        // fail. Removing a file that is not there is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::remove(Aside().string() + suffix);
            fs::remove(Path().string() + suffix);
        }
    }
}

TEST_F(SettingsStoreBadFile, OverwrittenPagesInTheMiddle) {
    WriteHealthyStore();
    std::string bytes = ReadBytes(Path());
    // This overwrites bytes 4096 to 12287. With 4096-byte pages those are pages 2 and 3, so page
    // 1, with the header and the schema, stays intact and the damage shows only when the table's
    // content is examined.
    for (size_t i = 4096; i < 4096 * 3 && i < bytes.size(); ++i) bytes[i] = '\x5a';
    WriteBytes(Path(), bytes);
    ExpectMovedAsideAndFresh(bytes);
}

TEST_F(SettingsStoreBadFile, CompanionFilesMoveWithIt) {
    WriteBytes(Path(), "not a database, not at all, definitely not a database header");
    // SQLite finds these two files by name alone, so left in place they would sit beside the new
    // store as if they were its own.
    WriteBytes(File("settings.db-wal"), "old log");
    WriteBytes(File("settings.db-shm"), "old index");
    auto opened = Open();
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(ReadBytes(fs::path(Aside().string() + "-wal")), "old log");
    EXPECT_EQ(ReadBytes(fs::path(Aside().string() + "-shm")), "old index");
}

TEST_F(SettingsStoreBadFile, ASecondBadFileInTheSameSecondGetsItsOwnName) {
    WriteBytes(Path(), "first bad file, long enough to be more than a header.........");
    // The result is a temporary, so the fresh store is closed again before its files are removed
    // below.
    ASSERT_TRUE(Open());
    // Only the fresh store's files go. The first moved file stays, which forces the name clash:
    // the clock has not advanced, so the second file would get the same stamp and takes "-2"
    // instead.
    fs::remove(Path());
    fs::remove(File("settings.db-wal"));
    fs::remove(File("settings.db-shm"));
    WriteBytes(Path(), "second bad file, long enough to be more than a header........");
    auto opened = Open();
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.movedAside.has_value());
    EXPECT_EQ(*opened.movedAside, fs::path(Aside().string() + "-2"));
    EXPECT_EQ(ReadBytes(Aside()), "first bad file, long enough to be more than a header.........");
    EXPECT_EQ(ReadBytes(*opened.movedAside),
              "second bad file, long enough to be more than a header........");
}

// A valid SQLite file that is not a store of ours, or whose table would refuse every save, goes
// aside like any unreadable file instead of being given our table or losing the session.
TEST_F(SettingsStoreBadFile, AForeignDatabaseIsNotTakenForOurs) {
    struct Case {
        const char* what;
        const char* sql;
        // Text that must appear in the log: for the settings table a remark on its layout, for
        // anything else the kind and name of the object that does not belong.
        const char* reason;
    };
    for (const Case& c : {
             Case{"other columns",
                  "CREATE TABLE settings (a, b, c); INSERT INTO settings VALUES(1,2,3)",
                  "a settings table of another layout"},
             Case{"a column more",
                  "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL, "
                  "extra NOT NULL) WITHOUT ROWID",
                  "a settings table of another layout"},
             Case{"no key constraint", "CREATE TABLE settings (key, value)",
                  "a settings table of another layout"},
             Case{"another program's tables", "CREATE TABLE scores (name, points)", "table scores"},
             Case{"our table and more",
                  "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
                  "ROWID; CREATE TRIGGER t BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, "
                  "'no'); END",
                  "trigger t"},
         }) {
        SCOPED_TRACE(c.what);
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(Path().string() + suffix);
        // Clears the previous case's moved file, so each case can expect the plain name without a
        // number.
        fs::remove(Aside());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Read after sqlite3_close, when the file is finished, so it is the exact content the
        // moved file must have.
        const std::string bytes = ReadBytes(Path());
        log::ScopedLogCapture capture;
        auto opened = Open();
        ASSERT_TRUE(opened) << opened.error;
        ASSERT_TRUE(opened.movedAside.has_value());
        EXPECT_TRUE(ReadBytes(Aside()) == bytes);
        EXPECT_TRUE(capture.Contains(c.reason));
        opened.store->SetInt("Coins", 3);
        EXPECT_TRUE(opened.store->Save());
    }
}

// Rows out of key order pass a quick check; a save then writes a second row for the key and the
// load keeps the stale one, so the progress goes back on every launch without a word.
TEST_F(SettingsStoreBadFile, RowsOutOfKeyOrderAreABadFile) {
    {
        // The block closes the store, which brings both rows into the main file where the byte
        // search below can find them.
        auto opened = Open();
        ASSERT_TRUE(opened) << opened.error;
        opened.store->SetInt("Level1", 5);
        opened.store->SetInt("Level2", 7);
        ASSERT_TRUE(opened.store->Save());
    }
    std::string bytes = ReadBytes(Path());
    const size_t first = bytes.find("Level1"), second = bytes.find("Level2");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // Both names are six bytes long, so swapping them shifts nothing: sizes and offsets inside the
    // page still hold and only the order of the keys is wrong.
    bytes.replace(first, 6, "Level2");
    bytes.replace(second, 6, "Level1");
    WriteBytes(Path(), bytes);
    // With a log present, SQLite could take the page from there and never see the edited bytes.
    ASSERT_FALSE(fs::exists(File("settings.db-wal")));

    log::ScopedLogCapture capture;
    auto opened = Open();
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.movedAside.has_value());
    EXPECT_TRUE(capture.Contains("not in PRIMARY KEY order")) << capture.Lines()[0].text;
    EXPECT_TRUE(ReadBytes(Aside()) == bytes);
    // Judging the file made no log beside it, so none went aside with it.
    EXPECT_FALSE(fs::exists(Aside().string() + "-wal"));
    EXPECT_FALSE(opened.store->HasKey("Level1"));
}

TEST_F(SettingsStoreBadFile, BadValuesReadAsAbsentAndNameTheFileAndKey) {
    WriteHealthyStore();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    // 4294967296 is 2^32, too large for a 32-bit int, and 1.5 is not an integer. 12 is a good
    // value among them, showing that a bad row costs only its own key and the file stays in place.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT OR REPLACE INTO settings VALUES('Huge', 4294967296);"
                           "INSERT OR REPLACE INTO settings VALUES('Real', 1.5);"
                           "INSERT OR REPLACE INTO settings VALUES('Coins', 12);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    log::ScopedLogCapture capture;
    auto opened = Open();
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_FALSE(opened.movedAside.has_value());
    EXPECT_FALSE(opened.store->HasKey("Huge"));
    EXPECT_FALSE(opened.store->HasKey("Real"));
    EXPECT_EQ(opened.store->GetInt("Coins"), 12);
    // One mention of the path for each of the two bad keys; the good row adds none.
    EXPECT_EQ(capture.Count(Path().string()), 2);
    EXPECT_TRUE(capture.Contains("\"Huge\""));
    EXPECT_TRUE(capture.Contains("\"Real\""));
}

TEST_F(SettingsStoreBadFile, AnEmptyFileIsANewStore) {
    // SQLite takes a zero-length file for a new database, and there are no bytes worth keeping
    // aside.
    WriteBytes(Path(), "");
    auto opened = Open();
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_FALSE(opened.movedAside.has_value());
}

}  // namespace
}  // namespace engine
