/*
 * Keeps the time samples of a run, in seconds, and condenses them into one line of text in
 * milliseconds. Samples are only stored while frames run; sorting and searching wait until a
 * figure is asked for.
 */
#include "game/app/frame_stats.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>

namespace game {

void FrameStats::Add(double workSeconds, double intervalSeconds) {
    work_.push_back(workSeconds);
    if (intervalSeconds > 0) intervals_.push_back(intervalSeconds);
}

// Takes a copy because sorting reorders it. An even count averages the middle pair: 10, 1, 3, 2
// sorts to 1, 2, 3, 10 and gives 2.5.
double FrameStats::Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double FrameStats::Worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

std::string FrameStats::Summary() const {
    return fmt::format(
        "frames {}: work median {:.2f} ms, worst {:.2f} ms; interval median {:.2f} ms, worst "
        "{:.2f} ms; peak memory {:.1f} MB",
        Count(), MedianSeconds() * 1000, WorstSeconds() * 1000, MedianIntervalSeconds() * 1000,
        WorstIntervalSeconds() * 1000, PeakMemoryMegabytes());
}

double PeakMemoryMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

}  // namespace game
