/*
 * Feeds frame times in seconds to FrameStats and checks its medians, worst values and summary
 * text.
 */
#include "game/app/frame_stats.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(FrameStats, MedianAndWorstOfTheFrames) {
    FrameStats stats;
    EXPECT_EQ(stats.MedianSeconds(), 0);
    for (double s : {0.004, 0.002, 0.010, 0.003}) stats.Add(s);
    // Sorted, the times are 2, 3, 4 and 10 ms; an even count takes the mean of the middle two, (3
    // + 4) / 2 = 3.5 ms.
    EXPECT_DOUBLE_EQ(stats.MedianSeconds(), 0.0035);
    EXPECT_DOUBLE_EQ(stats.WorstSeconds(), 0.010);
    stats.Add(0.001);
    EXPECT_DOUBLE_EQ(stats.MedianSeconds(), 0.003);
    EXPECT_NE(stats.Summary().find("frames 5: work median 3.00 ms, worst 10.00 ms"),
              std::string::npos);
    EXPECT_EQ(stats.MedianIntervalSeconds(), 0);  // none given
    FrameStats paced;
    // The zero is left out of the median: counting it would give 16.5 ms, not 17.
    for (double interval : {0.0, 0.016, 0.017, 0.050}) paced.Add(0.002, interval);
    EXPECT_DOUBLE_EQ(paced.MedianIntervalSeconds(), 0.017);  // the first frame has none
    EXPECT_DOUBLE_EQ(paced.WorstIntervalSeconds(), 0.050);
    EXPECT_GT(PeakMemoryMegabytes(), 1.0);
}

}  // namespace
}  // namespace game
