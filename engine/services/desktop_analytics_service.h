#pragma once
// The desktop analytics service: every event is appended as a JSON line (see event_record.h)
// to `<dataDir>/analytics.jsonl`; the most recent ones stay in memory, where tests read them.
// Desktop builds have no push messaging, so no token is ever issued.

#include <filesystem>
#include <vector>

#include "engine/services/analytics_service.h"
#include "engine/services/event_record.h"

namespace engine {

class CalendarClock;

struct DesktopAnalyticsServiceDef {
    // The folder of the events file; empty: in memory only.
    std::filesystem::path dataDir;
    // Stamps each event; null: events have no time.
    const CalendarClock* clock = nullptr;
};

class DesktopAnalyticsService final : public AnalyticsService {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kAppOpen = "app_open";

    explicit DesktopAnalyticsService(DesktopAnalyticsServiceDef def);

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view param, std::string_view value) override;
    void LogEvent(std::string_view name, std::string_view param, double value) override;
    using AnalyticsService::LogEvent;
    void LogAppOpen() override;
    void OnTokenReceived(TokenHandler handler) override { tokenHandler_ = std::move(handler); }

    // The most recent events logged through this instance (RecentEvents), oldest first.
    std::vector<EventRecord> Events() const { return events_.All(); }
    const std::filesystem::path& FilePath() const { return file_.Path(); }

  private:
    void Record(EventRecord record);

    DesktopAnalyticsServiceDef def_;
    EventFile file_;
    RecentEvents events_;
    TokenHandler tokenHandler_;
};

}  // namespace engine
