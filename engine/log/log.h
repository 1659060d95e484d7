#pragma once
// The one log of the process. Every error that is handled rather than thrown is written here
// with its context (file, object, field), so nothing is ever swallowed silently.
//
// The default sink writes one line per message to stderr. Tests swap the sink with
// ScopedLogCapture to assert on what was logged.

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

std::string_view LevelName(Level level);

using Sink = std::function<void(Level, std::string_view)>;

// Writes one message to the current sink. Safe to call from any thread.
void Write(Level level, std::string_view message);

// Replaces the sink and returns the previous one. An empty sink restores stderr.
Sink SetSink(Sink sink);

// Messages below this level are dropped (default: Info).
void SetMinimumLevel(Level level);

template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

struct CapturedLine {
    Level level;
    std::string text;
};

// Collects every message written while it lives (and still forwards nothing to stderr).
class ScopedLogCapture {
  public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<CapturedLine> Lines() const;
    // Number of captured lines that contain `needle`.
    int Count(std::string_view needle) const;
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<CapturedLine> lines_;
    Sink previous_;
};

}  // namespace engine::log
