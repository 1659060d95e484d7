#pragma once
// The desktop social-network service: app events are recorded like analytics events, appended
// as JSON lines to `<dataDir>/social.jsonl` and kept in memory for tests.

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

    const std::vector<EventRecord>& Events() const { return events_; }
    const std::filesystem::path& FilePath() const { return file_.Path(); }

  private:
    DesktopSocialServiceDef def_;
    EventFile file_;
    std::vector<EventRecord> events_;
};

}  // namespace engine
