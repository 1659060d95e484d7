/*
 * Counts the processors in the scheduler's affinity mask and falls back to the hardware total when
 * the mask cannot be read.
 */
#include "engine/processors/usable_processors.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/log/log.h"

namespace engine {

int UsableProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    // Copied at once, because the calls below may overwrite errno.
    const int error = errno;
    const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    log::Warning("processors: cannot read this process's CPU affinity ({}); using all {}",
                 std::strerror(error), all);
    return all;
}

}  // namespace engine
