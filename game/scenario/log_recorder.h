#pragma once
// Keeps the most recent log lines while it lives, for a scenario's expect-log, and passes every
// line on to the sink that was there before it (stderr when there was none), so a script run
// still shows its log.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace game {

class LogRecorder {
  public:
    // Enough for a long script's checks; a soak of many relaunches does not grow past it.
    static constexpr size_t kCapacity = 4096;

    LogRecorder();
    // Puts the previous sink back. Recorders end in the reverse order of their making.
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // The recorded lines, oldest first, each "level: text".
    std::vector<std::string> Lines() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    engine::log::Sink previous_;
};

}  // namespace game
