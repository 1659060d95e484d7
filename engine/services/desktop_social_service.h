#pragma once
// The desktop social-network service: app events are recorded like analytics events, appended
// as JSON lines to `<dataDir>/social.jsonl`; the most recent ones stay in memory for tests.

#include <filesystem>
#include <vector>

#include "engine/services/event_record.h"
#include "engine/services/social_service.h"

namespace engine {

class CalendarClock;

struct DesktopSocialServiceDef {
    std::filesystem::path dataDir;  // empty: in memory only
    const CalendarClock* clock = nullptr;
};

class DesktopSocialService final : public SocialService {
  public:
    static constexpr const char* kFileName = "social.jsonl";

    explicit DesktopSocialService(DesktopSocialServiceDef def);

    void LogAppEvent(std::string_view name, std::string_view param,
                     std::string_view value) override;

    // The most recent events (RecentEvents), oldest first.
    std::vector<EventRecord> Events() const { return events_.All(); }
    const std::filesystem::path& FilePath() const { return file_.Path(); }

  private:
    DesktopSocialServiceDef def_;
    EventFile file_;
    RecentEvents events_;
};

}  // namespace engine
