#pragma once
// Frame times of a windowed run and the process's peak memory, for --frame-stats.

#include <string>
#include <vector>

namespace game {

class FrameStats {
  public:
    void Add(double workSeconds) { work_.push_back(workSeconds); }
    int Count() const { return static_cast<int>(work_.size()); }
    double MedianSeconds() const;
    double WorstSeconds() const;
    // "frames 600: work median 2.31 ms, worst 9.80 ms; peak memory 138.4 MB"
    std::string Summary() const;

  private:
    std::vector<double> work_;
};

// The most memory the process has held so far (resident set), in megabytes.
double PeakMemoryMegabytes();

}  // namespace game
