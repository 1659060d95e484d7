/*
 * Routes log messages through one process-wide sink and lets a scoped object capture them. The
 * sink and the minimum level are shared state guarded by a single mutex, while each capture guards
 * its own lines with a second one.
 */
#include "engine/log/log.h"

#include <cstdio>

namespace engine::log {
namespace {

// Function-local statics are built on first use, so logging works even from the initialisers of
// other static objects.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
Level& MinimumLevel() {
    static Level level = Level::Info;
    return level;
}

}  // namespace

std::string_view LevelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

void Write(Level level, std::string_view message) {
    Sink sink;
    {
        // The sink is copied under the lock and called after its release, so a sink may itself log
        // or call SetSink without deadlocking.
        std::lock_guard lock(SinkMutex());
        if (level < MinimumLevel()) return;
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so the lengths are passed as precisions.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LevelName(level).size()),
                 LevelName(level).data(), static_cast<int>(message.size()), message.data());
}

Sink SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void SetMinimumLevel(Level level) {
    std::lock_guard lock(SinkMutex());
    MinimumLevel() = level;
}

ScopedLogCapture::ScopedLogCapture() {
    // The sink holds this object's address, which is why the class can't be copied.
    previous_ = SetSink([this](Level level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    // Puts back whatever was installed before, so nested captures must end in reverse order.
    SetSink(std::move(previous_));
}

std::vector<CapturedLine> ScopedLogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int ScopedLogCapture::Count(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& line : lines_)
        if (line.text.find(needle) != std::string::npos) ++n;
    return n;
}

void ScopedLogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine::log
