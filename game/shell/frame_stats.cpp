/*
 * Gives the median and worst of the recorded frame times, and a summary line that turns seconds
 * into milliseconds and adds peak memory.
 */
#include "game/shell/frame_stats.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>

namespace game {

double FrameStats::MedianSeconds() const {
    if (work_.empty()) return 0;
    // Sorting a copy keeps the recorded order and lets the method be const.
    std::vector<double> sorted = work_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // Times 1, 2, 3, 10 give (2 + 3) / 2 = 2.5; three times give the middle one, sorted[1].
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double FrameStats::WorstSeconds() const {
    // On an empty list max_element returns end(), which must not be dereferenced.
    return work_.empty() ? 0 : *std::max_element(work_.begin(), work_.end());
}

std::string FrameStats::Summary() const {
    return fmt::format("frames {}: work median {:.2f} ms, worst {:.2f} ms; peak memory {:.1f} MB",
                       Count(), MedianSeconds() * 1000, WorstSeconds() * 1000,
                       PeakMemoryMegabytes());
}

double PeakMemoryMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

}  // namespace game
