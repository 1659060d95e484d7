/*
 * Stands in the engine's log chain: each line is stored with its level, then handed on to the sink
 * found at construction.
 */
#include "game/scenario/log_recorder.h"

#include <fmt/format.h>

#include <cstdio>

namespace game {

LogRecorder::LogRecorder() {
    previous_ = engine::log::SetSink([this](engine::log::Level level, std::string_view text) {
        {
            // Held only while storing, so a previous sink may call Lines() without waiting on its
            // own thread's lock.
            std::lock_guard lock(mutex_);
            lines_.push_back(fmt::format("{}: {}", engine::log::LevelName(level), text));
            // The 4097th line pushes out the first.
            if (lines_.size() > kCapacity) lines_.pop_front();
        }
        if (previous_) {
            previous_(level, text);
            return;
        }
        // What the log writes when no sink is set.
        const std::string_view name = engine::log::LevelName(level);
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    });
}

LogRecorder::~LogRecorder() {
    engine::log::SetSink(previous_);
}

std::vector<std::string> LogRecorder::Lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

}  // namespace game
