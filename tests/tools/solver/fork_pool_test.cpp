/*
 * Exercises a pool of forked processes that share counters, records and a limited number of work
 * tokens. The test process gives its own token back before it spawns and takes it again after
 * joining. Shared counters show how many processes worked at once, records bring results up from
 * grandchildren, and a reply hands one string from a child to the process that joins it.
 */
#include "tools/solver/fork_pool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>

namespace solver {
namespace {

// Counter 0: processes working now; counter 1: the most seen at once.
void Work(ForkPool& pool) {
    long now = pool.AddToCounter(0, 1);
    long seen = pool.Counter(1);
    while (now > seen) {
        pool.AddToCounter(1, now - seen);
        seen = pool.Counter(1);
    }
    ::usleep(20000);
    pool.AddToCounter(0, -1);
}

TEST(ForkPool, NoMoreThanJobsWorkAtOnceAcrossGenerations) {
    ForkPool pool(3);
    pool.ReleaseToken();
    for (int i = 0; i < 4; ++i)
        pool.Spawn([&pool, i] {
            Work(pool);
            pool.ReleaseToken();  // a parent gives its token back before its own children
            for (int j = 0; j < 3; ++j)
                pool.Spawn([&pool, i, j] {
                    Work(pool);
                    pool.Record(std::to_string(i) + "." + std::to_string(j) +
                                std::string(600, 'x'));
                });
        });
    pool.JoinAll();
    pool.AcquireToken();
    EXPECT_LE(pool.Counter(1), 3);
    // Two at once proves real overlap; running everything in turn would also meet the upper bound.
    EXPECT_GE(pool.Counter(1), 2);
    // Every record arrives whole, once.
    auto records = pool.Records();
    // Four parents times three children; the parents record nothing themselves.
    ASSERT_EQ(records.size(), 12u);
    std::set<std::string> heads;
    for (const std::string& r : records) {
        // Record "2.1" has its first x at index 3, so it must be 603 long; a cut or merged record
        // fails.
        EXPECT_EQ(r.size(), r.find('x') + 600) << r.substr(0, 20);
        heads.insert(r.substr(0, r.find('x')));
    }
    EXPECT_EQ(heads.size(), 12u);
    pool.ClearRecords();
    EXPECT_TRUE(pool.Records().empty());
}

TEST(ForkPool, AChildGoesOnFromItsParentsStateAndReplies) {
    ForkPool pool(2);
    int state = 41;
    pool.ReleaseToken();
    pid_t child = pool.SpawnWithReply([&state] {
        ++state;  // a copy: the parent's value stays
        return std::to_string(state);
    });
    pid_t silent = pool.SpawnWithReply([] { return std::string(); });
    EXPECT_EQ(pool.Join(child), std::optional<std::string>("42"));
    EXPECT_EQ(pool.Join(silent), std::nullopt);
    EXPECT_EQ(state, 41);
    pool.AcquireToken();
}

}  // namespace
}  // namespace solver
