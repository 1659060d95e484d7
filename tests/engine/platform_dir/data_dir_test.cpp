/*
 * Checks how ResolveDataDirectory chooses, creates and reports the folder for saved data. An
 * explicit argument comes first, then LATCHLANDS_DATA_DIR, XDG_DATA_HOME and HOME. The fixture
 * clears those variables and makes a scratch folder before each test, so a test sees just the
 * sources it sets itself. Results are tested as a boolean, with a path on success and an error
 * text on failure. Environment and working directory belong to the whole process, so whatever a
 * test changes there has to be put back.
 */
#include "engine/platform_dir/data_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns the variables the lookup reads, and a scratch folder; both restored afterwards.
class DataDirTest : public ::testing::Test {
  protected:
    // saved_ is filled in this order and TearDown pairs the two by index.
    static constexpr const char* kVariables[] = {"LATCHLANDS_DATA_DIR", "XDG_DATA_HOME", "HOME"};

    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An unset variable is stored as nullopt, so it is not restored as an empty one.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        // mkdtemp needs the six trailing X characters and overwrites them in place, hence a
        // writable string that holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "latch-datadir-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

    std::vector<std::optional<std::string>> saved_;
    fs::path root_;
};

// Each row sets some of the sources and names the folder that must result. The flag and
// LATCHLANDS_DATA_DIR name the folder itself, while XDG_DATA_HOME gains "latchlands" and HOME
// gains ".local/share/latchlands".
TEST_F(DataDirTest, FirstSetSourceWinsAndIsCreatedWithItsParents) {
    struct Case {
        const char* name;
        std::optional<std::string> flag, dataDir, xdg, home;
        std::string expected;  // relative to root_
    };
    // Rows that fall through to HOME use home, home2 and home3, so a folder created by an earlier
    // row cannot satisfy the directory check of a later one.
    const std::string r = root_.string();
    const Case cases[] = {
        {"flag beats everything", r + "/flag/a/b", r + "/env", r + "/xdg", r + "/home", "flag/a/b"},
        {"variable beats XDG", std::nullopt, r + "/env/x", r + "/xdg", r + "/home", "env/x"},
        {"XDG beats HOME", std::nullopt, std::nullopt, r + "/xdg", r + "/home", "xdg/latchlands"},
        {"HOME last", std::nullopt, std::nullopt, std::nullopt, r + "/home",
         "home/.local/share/latchlands"},
        {"empty variables are unset", std::nullopt, "", "", r + "/home2",
         "home2/.local/share/latchlands"},
        {"relative XDG is ignored", std::nullopt, std::nullopt, "relative/xdg", r + "/home3",
         "home3/.local/share/latchlands"},
        {"path is normalised", r + "/n/./m/../k", std::nullopt, std::nullopt, std::nullopt, "n/k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for every row, or a variable set by the row before would still take part in the
        // lookup.
        for (const char* name : kVariables) unsetenv(name);
        if (c.dataDir) Set("LATCHLANDS_DATA_DIR", *c.dataDir);
        if (c.xdg) Set("XDG_DATA_HOME", *c.xdg);
        if (c.home) Set("HOME", *c.home);
        // The string_view points into the row's own string, which outlives the call.
        const DataDirectoryResult result =
            ResolveDataDirectory(c.flag ? std::optional<std::string_view>(*c.flag) : std::nullopt);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(result.path, root_ / c.expected);
        EXPECT_TRUE(fs::is_directory(root_ / c.expected));
    }
}

// The working directory is restored before the first assertion, since a failing ASSERT leaves the
// test at once and later tests would start in a folder that TearDown removes.
TEST_F(DataDirTest, ARelativeFlagIsTakenFromTheWorkingDirectory) {
    const fs::path previous = fs::current_path();
    fs::current_path(root_);
    const DataDirectoryResult result = ResolveDataDirectory("saves/here");
    fs::current_path(previous);
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(result.path.is_absolute());
    // Compared with the canonical root because the working directory is reported with symbolic
    // links resolved, and the temporary folder may lie behind one.
    EXPECT_EQ(result.path, fs::canonical(root_) / "saves" / "here");
    EXPECT_TRUE(fs::is_directory(root_ / "saves" / "here"));
}

// The file placed beforehand must survive, so resolving a folder that exists may not empty or
// replace it.
TEST_F(DataDirTest, AnExistingFolderIsReused) {
    fs::create_directories(root_ / "keep");
    std::ofstream(root_ / "keep" / "settings.db") << "data";
    const DataDirectoryResult result = ResolveDataDirectory((root_ / "keep").string());
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(fs::exists(root_ / "keep" / "settings.db"));
}

TEST_F(DataDirTest, FailuresNameThePathAndNeverFallBack) {
    std::ofstream(root_ / "file") << "not a folder";
    Set("HOME", (root_ / "home").string());  // a usable fallback that must not be taken

    // A regular file stands where the folder should be. The next case asks for a folder beneath
    // that file, which cannot be created either.
    DataDirectoryResult result = ResolveDataDirectory((root_ / "file").string());
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.path.empty());
    EXPECT_NE(result.error.find((root_ / "file").string()), std::string::npos) << result.error;

    result = ResolveDataDirectory((root_ / "file" / "below").string());
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find((root_ / "file" / "below").string()), std::string::npos)
        << result.error;

    // An empty flag is an error, whereas an empty variable counts as unset and the lookup moves
    // on.
    result = ResolveDataDirectory("");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("--data-dir"), std::string::npos) << result.error;
    EXPECT_FALSE(fs::exists(root_ / "home"));
}

// Relative values count as absent for both variables, so no source is left and the message has to
// mention HOME.
TEST_F(DataDirTest, NothingSetIsAnError) {
    Set("XDG_DATA_HOME", "relative");
    Set("HOME", "also/relative");
    const DataDirectoryResult result = ResolveDataDirectory(std::nullopt);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("HOME"), std::string::npos) << result.error;
}

TEST_F(DataDirTest, AFolderWeCannotWriteIsAnError) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    fs::create_directories(root_ / "locked");
    // Replaces the permissions with read and search for the owner, so the folder exists and can be
    // entered but takes no new files.
    fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const DataDirectoryResult result = ResolveDataDirectory((root_ / "locked").string());
    // Write access returns before the checks, so TearDown meets an ordinary folder whatever their
    // outcome.
    fs::permissions(root_ / "locked", fs::perms::owner_all);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("not writable"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace engine
