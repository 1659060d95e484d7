// What other processes see: a save that returned survives kill -9, a second instance is
// refused, and a failing disk is reported instead of being taken for a save.

#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "temp_dir.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace engine {
namespace {

class SettingsStoreProcess : public testing::TempDirTest {
  protected:
    // Waits for `pid` and returns its wait status.
    static int Wait(pid_t pid) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }
};

TEST_F(SettingsStoreProcess, AReturnedSaveSurvivesKillNine) {
    const auto path = File("settings.db");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto opened = SettingsStore::Open(path);
        if (!opened) _exit(2);
        opened.store->SetInt("Coins", 1234);
        opened.store->SetString("LastTimePlay", "2026-12-23T03:01:56+00:00");
        if (!opened.store->Save()) _exit(3);
        opened.store->SetInt("Heart", 9);  // never saved
        raise(SIGKILL);
        _exit(4);
    }
    const int status = Wait(pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The data is in the write-ahead log, not yet in the main file: reopening must recover it.
    EXPECT_TRUE(std::filesystem::exists(File("settings.db-wal")));

    auto opened = SettingsStore::Open(path);  // the dead child's lock is gone with it
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_FALSE(opened.movedAside.has_value());
    EXPECT_EQ(opened.store->GetInt("Coins"), 1234);
    EXPECT_EQ(opened.store->GetString("LastTimePlay"), "2026-12-23T03:01:56+00:00");
    EXPECT_FALSE(opened.store->HasKey("Heart"));
}

TEST_F(SettingsStoreProcess, KilledInTheMiddleOfSavingKeepsEveryReturnedSave) {
    const auto path = File("settings.db");
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            auto opened = SettingsStore::Open(path);
            if (!opened) _exit(2);
            for (int32_t n = opened.store->GetInt("Counter") + 1;; ++n) {
                opened.store->SetInt("Counter", n);
                opened.store->SetString("Text", std::string(n % 5000, 't'));
                if (!opened.store->Save()) _exit(3);
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        close(fds[1]);
        int32_t lastReported = -1;
        int32_t n = 0;
        // Let it save a while, then kill it wherever it is.
        for (int i = 0; i < 20 + round * 7 && read(fds[0], &n, sizeof n) == sizeof n; ++i)
            lastReported = n;
        kill(pid, SIGKILL);
        while (read(fds[0], &n, sizeof n) == sizeof n) lastReported = n;
        close(fds[0]);
        const int status = Wait(pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        ASSERT_GT(lastReported, 0);

        auto opened = SettingsStore::Open(path);
        ASSERT_TRUE(opened) << opened.error;
        ASSERT_FALSE(opened.movedAside.has_value());
        const int32_t stored = opened.store->GetInt("Counter");
        // Every reported save is there; at most one more finished before the kill landed.
        EXPECT_GE(stored, lastReported);
        EXPECT_LE(stored, lastReported + 1);
        EXPECT_EQ(opened.store->GetString("Text"), std::string(stored % 5000, 't'));
    }
}

TEST_F(SettingsStoreProcess, ASecondInstanceIsRefusedClearly) {
    const auto path = File("settings.db");
    {
        auto first = SettingsStore::Open(path);
        ASSERT_TRUE(first) << first.error;
        auto second = SettingsStore::Open(path);
        EXPECT_FALSE(second);
        EXPECT_NE(second.error.find("in use by another running instance"), std::string::npos)
            << second.error;
        EXPECT_NE(second.error.find(path.string() + ".lock"), std::string::npos) << second.error;
        // The refused open touched nothing: the first instance still saves.
        first.store->SetInt("Coins", 3);
        EXPECT_TRUE(first.store->Save());
    }
    auto again = SettingsStore::Open(path);
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.store->GetInt("Coins"), 3);
}

TEST_F(SettingsStoreProcess, AnotherProcessHoldingTheStoreIsRefused) {
    const auto path = File("settings.db");
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        close(release[1]);
        auto opened = SettingsStore::Open(path);
        char c = opened ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) _exit(3);
        (void)!read(release[0], &c, 1);  // until the parent closes its end
        _exit(opened ? 0 : 2);
    }
    close(ready[1]);
    close(release[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    auto refused = SettingsStore::Open(path);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("in use"), std::string::npos) << refused.error;

    close(release[1]);
    const int status = Wait(pid);
    close(ready[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto opened = SettingsStore::Open(path);
    EXPECT_TRUE(opened) << opened.error;
}

// A full disk, simulated with a file-size limit (works as root too, unlike permissions). Run
// in a child so the limit cannot reach the test runner; each failed check exits with its own
// code.
TEST_F(SettingsStoreProcess, AFailedSaveIsReportedAndKeptForTheNextSave) {
    const auto path = File("settings.db");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto opened = SettingsStore::Open(path);
        if (!opened) _exit(10);
        SettingsStore& store = *opened.store;
        store.SetInt("Coins", 1);
        if (!store.Save()) _exit(11);

        signal(SIGXFSZ, SIG_IGN);  // make the write fail with EFBIG instead of killing us
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit small = original;
        small.rlim_cur = 64 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(12);

        log::ScopedLogCapture capture;
        store.SetInt("Coins", 2);
        store.SetString("Big", std::string(1 << 20, 'b'));
        if (store.Save()) _exit(13);
        if (capture.Count("saving settings to " + path.string() + " failed") != 1) _exit(14);
        if (!capture.Contains("2 changes kept")) _exit(15);
        if (store.GetInt("Coins") != 2 || store.PendingChanges() != 2) _exit(16);

        if (setrlimit(RLIMIT_FSIZE, &original) != 0) _exit(17);
        if (!store.Save()) _exit(18);
        opened.store.reset();
        auto reopened = SettingsStore::Open(path);
        if (!reopened || reopened.movedAside) _exit(19);
        if (reopened.store->GetInt("Coins") != 2) _exit(20);
        if (reopened.store->GetString("Big").size() != (1u << 20)) _exit(21);
        _exit(0);
    }
    const int status = Wait(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed check number " << WEXITSTATUS(status);
}

// Run as root, the open happens in a child that gives up root: permissions do not bind root.
TEST_F(SettingsStoreProcess, AReadOnlyFileIsAnErrorNotASilentLoss) {
    const auto path = File("settings.db");
    {
        auto opened = SettingsStore::Open(path);
        ASSERT_TRUE(opened) << opened.error;
        opened.store->SetInt("Coins", 5);
        ASSERT_TRUE(opened.store->Save());
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const bool root = geteuid() == 0;
    if (root) {
        // The other user may use the lock but not write the store or its folder.
        std::filesystem::permissions(
            dir_, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
        WriteBytes(path.string() + ".lock", "");
        std::filesystem::permissions(path.string() + ".lock", std::filesystem::perms::all);
    }
    const std::string before = ReadBytes(path);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Group too: the folder's group (root's) would otherwise deny what others may do.
        if (root && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(10);
        auto opened = SettingsStore::Open(path);
        if (opened) _exit(1);
        if (opened.error.find(path.string()) == std::string::npos) _exit(2);
        if (opened.error.find("read-only") == std::string::npos) {
            fprintf(stderr, "%s\n", opened.error.c_str());
            _exit(3);
        }
        if (opened.movedAside.has_value()) _exit(4);
        _exit(0);
    }
    const int status = Wait(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed check number " << WEXITSTATUS(status);
    EXPECT_TRUE(ReadBytes(path) == before);
    EXPECT_FALSE(std::filesystem::exists(path.string() + "-wal"));
}

}  // namespace
}  // namespace engine
