/*
 * Turns each logged event into a record that goes to the JSON-lines file first and then to the
 * in-memory list. The public overloads differ only in the parameter and value they fill in; each
 * one ends in Record, which stamps the time.
 */
#include "engine/services/desktop_analytics_service.h"

namespace engine {
namespace {

// An empty folder must stay an empty path, which EventFile takes as memory only; joined with the
// name it would become a relative file in the working directory.
std::filesystem::path FileIn(const std::filesystem::path& dir, const char* name) {
    return dir.empty() ? std::filesystem::path() : dir / name;
}

}  // namespace

DesktopAnalyticsService::DesktopAnalyticsService(DesktopAnalyticsServiceDef def)
    : def_(std::move(def)), file_(FileIn(def_.dataDir, kFileName)) {}

void DesktopAnalyticsService::Record(EventRecord record) {
    record.time = EventTime(def_.clock);
    // Append only reads the record, so it has to run before the move below empties it.
    file_.Append(record);
    events_.Add(std::move(record));
}

void DesktopAnalyticsService::LogEvent(std::string_view name) {
    Record({.name = std::string(name)});
}

void DesktopAnalyticsService::LogEvent(std::string_view name, std::string_view param,
                                       std::string_view value) {
    Record({.name = std::string(name), .param = std::string(param), .value = std::string(value)});
}

void DesktopAnalyticsService::LogEvent(std::string_view name, std::string_view param,
                                       double value) {
    Record({.name = std::string(name), .param = std::string(param), .value = value});
}

void DesktopAnalyticsService::LogAppOpen() {
    LogEvent(kAppOpen);
}

}  // namespace engine
