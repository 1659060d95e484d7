#pragma once
// Frame times of a windowed run and the process's peak memory, for --frame-stats.

#include <string>
#include <vector>

namespace game {

class FrameStats {
  public:
    // The frame's own work and the interval since the frame before (0 for the first frame:
    // it has none and is left out of the intervals).
    void Add(double workSeconds, double intervalSeconds = 0);
    int Count() const { return static_cast<int>(work_.size()); }
    double MedianSeconds() const { return Median(work_); }
    double WorstSeconds() const { return Worst(work_); }
    double MedianIntervalSeconds() const { return Median(intervals_); }
    double WorstIntervalSeconds() const { return Worst(intervals_); }
    // "frames 600: work median 2.31 ms, worst 9.80 ms; interval median 16.67 ms, worst
    // 33.10 ms; peak memory 138.4 MB"
    std::string Summary() const;

  private:
    static double Median(std::vector<double> values);
    static double Worst(const std::vector<double>& values);

    std::vector<double> work_;
    std::vector<double> intervals_;
};

// The most memory the process has held so far (resident set), in megabytes.
double PeakMemoryMegabytes();

}  // namespace game
