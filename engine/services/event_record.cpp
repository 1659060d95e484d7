/*
 * Converts events to and from single JSON lines, appends them to a file and keeps a bounded list
 * of recent ones. Writing and reading mirror each other: what ToJsonLine leaves out, FromJsonLine
 * leaves at its default. File trouble is logged and reported through the return value or an empty
 * result.
 */
#include "engine/services/event_record.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/time/calendar_clock.h"

namespace engine {

std::string EventTime(const CalendarClock* clock) {
    return clock ? FormatDateTime(clock->Now()) : std::string();
}

// JSON escapes line breaks inside strings, so a record stays on one line whatever its texts hold,
// which ReadAll relies on when it splits by line.
std::string EventRecord::ToJsonLine() const {
    nlohmann::json j;
    j["time"] = time;
    j["name"] = name;
    if (!param.empty()) j["param"] = param;
    if (const auto* text = std::get_if<std::string>(&value)) j["value"] = *text;
    if (const auto* number = std::get_if<double>(&value)) j["value"] = *number;
    // Invalid UTF-8 in a name is replaced, not thrown on: the event is still worth keeping.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<EventRecord> EventRecord::FromJsonLine(std::string_view line) {
    // With exceptions turned off, a malformed line gives a discarded value, tested next. Only
    // "name" is required; a "time" or "param" of another type is ignored, but such a "value"
    // rejects the line.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("name") || !j["name"].is_string())
        return std::nullopt;
    EventRecord r;
    if (j.contains("time") && j["time"].is_string()) r.time = j["time"].get<std::string>();
    r.name = j["name"].get<std::string>();
    if (j.contains("param") && j["param"].is_string()) r.param = j["param"].get<std::string>();
    if (j.contains("value")) {
        if (j["value"].is_string())
            r.value = j["value"].get<std::string>();
        else if (j["value"].is_number())
            r.value = j["value"].get<double>();
        else
            return std::nullopt;
    }
    return r;
}

void RecentEvents::Add(EventRecord record) {
    // Without this check a capacity of 0 would equal the size of the empty deque, and pop_front on
    // it is undefined.
    if (capacity_ == 0) return;
    if (records_.size() == capacity_) {
        records_.pop_front();
        ++dropped_;
    }
    records_.push_back(std::move(record));
}

bool EventFile::Append(const EventRecord& record) const {
    if (path_.empty()) return true;
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (out) out << record.ToJsonLine() << '\n';
    // Flushing before the test brings out errors of buffered writes, so the one check covers
    // opening, writing and flushing.
    out.flush();
    if (!out) {
        log::Error("could not append event '{}' to {}", record.name, path_.string());
        return false;
    }
    return true;
}

std::vector<EventRecord> EventFile::ReadAll(const std::filesystem::path& path) {
    std::vector<EventRecord> records;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::Error("could not read events from {}", path.string());
        return records;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so the number logged matches the line in the file.
        ++number;
        if (line.empty()) continue;
        if (auto r = EventRecord::FromJsonLine(line))
            records.push_back(std::move(*r));
        else
            log::Error("{}:{}: not an event record", path.string(), number);
    }
    return records;
}

}  // namespace engine
