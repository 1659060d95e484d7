// The processor count follows the affinity mask the process runs under, as taskset or a CI
// runner's CPU set narrows it.

#include <gtest/gtest.h>
#include <sched.h>

#include <vector>

#include "engine/processors/usable_processors.h"

namespace engine {
namespace {

// Narrows this thread to the first `count` processors of its mask for the test's length.
class PinnedTo {
  public:
    explicit PinnedTo(int count) {
        CPU_ZERO(&saved_);
        ok_ = sched_getaffinity(0, sizeof(saved_), &saved_) == 0;
        cpu_set_t narrow;
        CPU_ZERO(&narrow);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
            if (CPU_ISSET(cpu, &saved_)) CPU_SET(cpu, &narrow), ++taken;
        ok_ = ok_ && taken == count && sched_setaffinity(0, sizeof(narrow), &narrow) == 0;
    }
    ~PinnedTo() { sched_setaffinity(0, sizeof(saved_), &saved_); }
    bool Ok() const { return ok_; }

  private:
    cpu_set_t saved_;
    bool ok_ = false;
};

int MaskSize() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof(set), &set);
    return CPU_COUNT(&set);
}

TEST(UsableProcessorsTest, CountsTheProcessorsOfTheAffinityMask) {
    const int available = MaskSize();
    ASSERT_GE(available, 1);
    EXPECT_EQ(UsableProcessorCount(), available);
    std::vector<int> counts{1};
    if (available >= 2) counts.push_back(2);
    for (int count : counts) {
        PinnedTo pin(count);
        ASSERT_TRUE(pin.Ok()) << "could not pin to " << count;
        EXPECT_EQ(UsableProcessorCount(), count) << "pinned to " << count;
    }
    EXPECT_EQ(UsableProcessorCount(), available) << "the whole mask again once unpinned";
}

}  // namespace
}  // namespace engine
