#pragma once
// How many processors this process may run on: the size of its affinity mask (taskset, a
// container's or CI runner's CPU set), not the machine's total that
// std::thread::hardware_concurrency reports. Work split over threads or forked jobs is sized
// by this, so a process pinned to two cores of a big machine starts two workers, not sixteen.

namespace engine {

// At least 1. Falls back to hardware_concurrency (logged) when the mask cannot be read.
int UsableProcessorCount();

}  // namespace engine
