/*
 * Checks what callers of the settings store can rely on, first through its interface and then
 * through the file it leaves behind. The parameterised tests run once on a file and once in
 * memory, so the two kinds cannot drift apart. The file tests follow one path: change values in
 * memory, save, let the store go, then open the same path again and see what came back. Letting go
 * matters, because an open store holds a lock that refuses a second open. Kills are simulated
 * inside the process by arming the store, so the test can compare the memory that lives on with
 * the file that stopped changing.
 */
#include "engine/store/settings_store.h"

#include "engine/log/log.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace engine {
namespace {

// The same behaviour is expected from a file store and an in-memory one.
class SettingsStoreApi : public testing::TempDirTest, public ::testing::WithParamInterface<bool> {
  protected:
    // An override replaces the base SetUp, so it is called by hand, and first. A fatal failure in
    // here makes GoogleTest skip the test body, so no test runs on a null store_.
    void SetUp() override {
        TempDirTest::SetUp();
        if (GetParam()) {
            auto opened = SettingsStore::Open(File("settings.db"));
            ASSERT_TRUE(opened) << opened.error;
            store_ = std::move(opened.store);
        } else {
            store_ = SettingsStore::OpenInMemory();
        }
    }
    std::unique_ptr<SettingsStore> store_;
};

TEST_P(SettingsStoreApi, AbsentKeysReadAsTheDefault) {
    EXPECT_EQ(store_->GetInt("CurrentLevel", 1), 1);
    EXPECT_EQ(store_->GetInt("Coins"), 0);
    // The caller's default comes back as given, negative numbers included; without one an int
    // reads as 0.
    EXPECT_EQ(store_->GetInt("LoseNum", -1), -1);
    EXPECT_EQ(store_->GetString("LastTimePlay"), "");
    EXPECT_FALSE(store_->HasKey("FirstTimePlay"));
}

TEST_P(SettingsStoreApi, WritesAreVisibleAtOnce) {
    store_->SetInt("Coins", 250);
    store_->SetString("TimeStartPuzzle", "2026-12-23T03:01:56+00:00");
    EXPECT_EQ(store_->GetInt("Coins"), 250);
    EXPECT_EQ(store_->GetInt("Coins", 7), 250);  // a stored value wins over the default
    EXPECT_EQ(store_->GetString("TimeStartPuzzle"), "2026-12-23T03:01:56+00:00");
    // Counts keys changed since the last save, here Coins and TimeStartPuzzle. A successful save
    // brings it back to 0 and leaves the values readable.
    EXPECT_EQ(store_->PendingChanges(), 2u);
    EXPECT_TRUE(store_->Save());
    EXPECT_EQ(store_->PendingChanges(), 0u);
    EXPECT_EQ(store_->GetInt("Coins"), 250);
}

TEST_P(SettingsStoreApi, AnEmptiedTextIsStillPresent) {
    store_->SetString("TimeStartIdle", "2026-12-23T03:01:56+00:00");
    store_->SetString("TimeStartIdle", "");
    EXPECT_TRUE(store_->HasKey("TimeStartIdle"));
    EXPECT_EQ(store_->GetString("TimeStartIdle"), "");
}

TEST_P(SettingsStoreApi, DeleteKeyAndDeleteAll) {
    store_->SetInt("Coins", 5);
    store_->SetInt("Heart", 3);
    store_->DeleteKey("Coins");
    EXPECT_FALSE(store_->HasKey("Coins"));
    EXPECT_EQ(store_->GetInt("Coins", 9), 9);
    EXPECT_TRUE(store_->HasKey("Heart"));
    // The wipe covers values that were never saved, and it does not block later writes: Sound, set
    // after it, is present.
    store_->DeleteAll();
    EXPECT_FALSE(store_->HasKey("Heart"));
    store_->SetInt("Sound", 1);
    EXPECT_TRUE(store_->HasKey("Sound"));
    EXPECT_TRUE(store_->Save());
}

TEST_P(SettingsStoreApi, WritingTheOtherTypeReplacesTheValue) {
    log::ScopedLogCapture capture;
    store_->SetInt("Key", 5);
    EXPECT_FALSE(store_->HoldsText("Key"));
    store_->SetString("Key", "five");
    EXPECT_TRUE(store_->HoldsText("Key"));
    EXPECT_EQ(store_->GetString("Key"), "five");
    // A text is not converted for an int read; the caller's default, -3, comes back and the text
    // stays stored. The read is repeated on purpose, to show that the second one adds no log line.
    EXPECT_EQ(store_->GetInt("Key", -3), -3);
    EXPECT_EQ(store_->GetInt("Key", -3), -3);
    EXPECT_EQ(capture.Count("\"Key\" holds a text but was read as an int"), 1);  // once per key

    // Going back to an int drops the text as well: a key holds one value of one type, so the text
    // read below finds nothing.
    store_->SetInt("Key", 6);
    EXPECT_FALSE(store_->HoldsText("Key"));
    EXPECT_EQ(store_->GetInt("Key"), 6);
    EXPECT_EQ(store_->GetString("Key"), "");
}

// Bool() yields false and true, so each TEST_P above runs twice, and the lambda ends the test
// names in Memory or File instead of 0 or 1.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, SettingsStoreApi, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

class SettingsStoreFile : public testing::TempDirTest {
  protected:
    std::unique_ptr<SettingsStore> Open() {
        auto opened = SettingsStore::Open(File("settings.db"));
        // These are EXPECT and not ASSERT because ASSERT expands to a plain return, which does not
        // compile in a function that returns a value.
        EXPECT_TRUE(opened) << opened.error;
        EXPECT_FALSE(opened.movedAside.has_value());
        // The store is a member of a local, which is not moved implicitly on return, and a
        // unique_ptr cannot be copied, so the move is spelled out.
        return std::move(opened.store);
    }
};

TEST_F(SettingsStoreFile, SavedValuesSurviveAReopenExactly) {
    // The length is given because the constructor would otherwise stop at the NUL: 3 letters, the
    // NUL, 6 letters and a space make 11. The rest adds UTF-8 bytes and quotes that would break
    // SQL built by pasting text together.
    const std::string awkward = std::string("nul\0inside ", 11) + "\xc3\xa9t\xc3\xa9 \"'; DROP";
    const std::string big(200000, 'x');
    {
        auto store = Open();
        store->SetInt("Min", INT32_MIN);
        store->SetInt("Max", INT32_MAX);
        store->SetInt("Zero", 0);
        store->SetString("Awkward", awkward);
        store->SetString("Big", big);
        store->SetString("Empty", "");
        store->SetString("", "empty key");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Min"), INT32_MIN);
    EXPECT_EQ(store->GetInt("Max"), INT32_MAX);
    EXPECT_TRUE(store->HasKey("Zero"));
    EXPECT_EQ(store->GetString("Awkward"), awkward);
    EXPECT_EQ(store->GetString("Big"), big);
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString(""), "empty key");
}

TEST_F(SettingsStoreFile, OnlySavedChangesReachTheFile) {
    {
        auto store = Open();
        store->SetInt("Coins", 100);
        ASSERT_TRUE(store->Save());
        // Coins now differs from its saved 100 and Heart is new, which makes the two changes that
        // the close reports as dropped.
        store->SetInt("Coins", 999);
        store->SetInt("Heart", 4);
        // Created before the reset, because the message is logged while the store is being
        // destroyed.
        log::ScopedLogCapture capture;
        store.reset();
        EXPECT_TRUE(capture.Contains("2 unsaved changes dropped"));
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins"), 100);
    EXPECT_FALSE(store->HasKey("Heart"));
}

// A kill armed for the next save: the file keeps what that save wrote (after) or what the one
// before it did (before), and nothing later, while the dead process's memory goes on changing.
TEST_F(SettingsStoreFile, AKillAtTheNextSaveLeavesTheFileAsTheKillFoundIt) {
    // coinsOnDisk is what a reopen must find: 100, from the save before, if the kill comes ahead
    // of the write, and 250 if it comes just after.
    struct Case {
        bool afterWrite;
        int coinsOnDisk;
    };
    for (const Case& c : {Case{false, 100}, Case{true, 250}}) {
        SCOPED_TRACE(c.afterWrite ? "after" : "before");
        // Each round starts without a store. The log and index files go too, so nothing of the
        // earlier round can return through them.
        for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"})
            std::filesystem::remove(File(name));
        {
            auto store = Open();
            store->SetInt("Coins", 100);
            ASSERT_TRUE(store->Save());
            store->KillAtNextSave(c.afterWrite);
            EXPECT_TRUE(store->Save());  // nothing to write: not the save the kill waits for
            EXPECT_EQ(store->KillState(), SettingsStore::Kill::Armed);
            store->SetInt("Coins", 250);
            // The save reports success even when the kill kept it from the file, so the running
            // code notices nothing; only KillState() and the reopen tell the difference.
            EXPECT_TRUE(store->Save());
            EXPECT_EQ(store->KillState(), SettingsStore::Kill::Done);
            // Set after the kill, so it lives in memory only and must be missing from the file in
            // both cases.
            store->SetInt("Heart", 4);
            EXPECT_TRUE(store->Save());
            EXPECT_EQ(store->GetInt("Heart"), 4);
            store->SetInt("Coins", 7);
            log::ScopedLogCapture capture;
            store.reset();
            EXPECT_FALSE(
                capture.Contains("unsaved changes dropped"));  // a dead process says nothing
        }
        auto store = Open();
        EXPECT_EQ(store->GetInt("Coins"), c.coinsOnDisk);
        EXPECT_FALSE(store->HasKey("Heart"));
    }
}

// The saves of a group are one write: a kill at that write leaves both values or neither,
// never one of them, and nested groups wait for the outermost.
TEST_F(SettingsStoreFile, AGroupOfSavesReachesTheFileAsOne) {
    for (bool afterWrite : {false, true}) {
        SCOPED_TRACE(afterWrite ? "after" : "before");
        for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"})
            std::filesystem::remove(File(name));
        {
            auto store = Open();
            // Armed before the group starts, so the first real write, the one that ends the group,
            // is the one the kill hits.
            store->KillAtNextSave(afterWrite);
            // Declared after store and so destroyed before it: the held saves are written at the
            // closing brace, while the store still exists. Swapping the two declarations would
            // break that order.
            SaveGroup group(*store);
            store->SetInt("Coins", 50);
            EXPECT_TRUE(store->Save());
            EXPECT_EQ(store->KillState(), SettingsStore::Kill::Armed);  // held: nothing written
            {
                // The end of this inner group writes nothing, which the checks after its block
                // show: the kill is still armed and both keys, Coins and CurrentLevel, are
                // pending.
                SaveGroup inner(*store);
                store->SetInt("CurrentLevel", 2);
                store->Save();
            }
            EXPECT_EQ(store->KillState(), SettingsStore::Kill::Armed);
            EXPECT_EQ(store->PendingChanges(), 2u);
        }
        auto store = Open();
        // Both lines expect the same answer: with the kill after the write both keys are there,
        // with the kill before it neither is.
        EXPECT_EQ(store->HasKey("Coins"), afterWrite);
        EXPECT_EQ(store->HasKey("CurrentLevel"), afterWrite);
    }
}

TEST_F(SettingsStoreFile, DeletesAndTypeChangesAreSaved) {
    {
        auto store = Open();
        store->SetInt("A", 1);
        store->SetInt("B", 2);
        store->SetInt("C", 3);
        ASSERT_TRUE(store->Save());
        // A was already in the file, so the save has to remove its row, not just skip it; B has to
        // replace an int row with a text.
        store->DeleteKey("A");
        store->SetString("B", "two");
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_EQ(store->GetString("B"), "two");
        // C was not touched by the second save, which shows that a save leaves the other rows
        // alone.
        EXPECT_EQ(store->GetInt("C"), 3);
        // A wipe then a new value in the same group: only the new value remains.
        store->DeleteAll();
        // The order counts within one save: the wipe has to reach the file before this value, or
        // it would take the new value with it.
        store->SetInt("FirstTimePlay", 1);
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("B"));
    EXPECT_FALSE(store->HasKey("C"));
    EXPECT_EQ(store->GetInt("FirstTimePlay"), 1);
}

TEST_F(SettingsStoreFile, OpenErrorsNameThePath) {
    // The parent folder is missing and Open does not create it; the error carries the full path so
    // that a user can find the place.
    const auto missing = File("no-such-folder") / "settings.db";
    auto opened = SettingsStore::Open(missing);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find(missing.string()), std::string::npos) << opened.error;

    std::filesystem::create_directory(File("folder.db"));
    opened = SettingsStore::Open(File("folder.db"));
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("is a directory"), std::string::npos) << opened.error;

    // An empty path is refused as well, and does not quietly become an in-memory store.
    EXPECT_FALSE(SettingsStore::Open(std::filesystem::path()));
}

}  // namespace
}  // namespace engine
