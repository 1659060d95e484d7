#pragma once
// One reported event as the desktop services keep it, and the JSON-lines file they append it
// to. Each line is one object: {"time": ISO 8601 local time, "name", "param", "value"}, with
// "param" and "value" left out when the event has none; a number value is a JSON number.
//
// The file is opened for appending on each write, so a crash loses nothing written before it
// and several runs add to the same file. A failed write is logged with the path and the event
// is still kept among the recent ones in memory.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class CalendarClock;

// The clock's local time as an event stamp; empty without a clock.
std::string EventTime(const CalendarClock* clock);

struct EventRecord {
    std::string time;  // "YYYY-MM-DDTHH:MM:SS+HH:MM", empty without a clock
    std::string name;
    std::string param;  // empty: no parameter
    // No value, a text, or a number.
    std::variant<std::monostate, std::string, double> value;

    bool operator==(const EventRecord&) const = default;
    std::string ToJsonLine() const;
    // The inverse of ToJsonLine; none for a line that is not such an object.
    static std::optional<EventRecord> FromJsonLine(std::string_view line);
};

// The most recent records, oldest first, for tests and the scenario runner to look at: a long
// session keeps a bounded number instead of every event it ever logged (the file keeps them
// all).
class RecentEvents {
  public:
    static constexpr size_t kDefaultCapacity = 512;
    explicit RecentEvents(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    void Add(EventRecord record);
    std::vector<EventRecord> All() const { return {records_.begin(), records_.end()}; }
    size_t Capacity() const { return capacity_; }
    // How many older records made room for newer ones.
    size_t Dropped() const { return dropped_; }

  private:
    size_t capacity_;
    size_t dropped_ = 0;
    std::deque<EventRecord> records_;
};

class EventFile {
  public:
    // An empty path keeps events in memory only.
    explicit EventFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Appends one line; false (logged with the path) when the file cannot be written.
    bool Append(const EventRecord& record) const;
    const std::filesystem::path& Path() const { return path_; }

    // Every record in the file, in order; lines that do not parse are logged and skipped.
    static std::vector<EventRecord> ReadAll(const std::filesystem::path& path);

  private:
    std::filesystem::path path_;
};

}  // namespace engine
