/*
 * Records app events as the analytics service does: each is stamped with the time, appended to the
 * file and then moved into the recent list, with an empty data folder meaning memory only.
 */
#include "engine/services/desktop_social_service.h"

namespace engine {

DesktopSocialService::DesktopSocialService(DesktopSocialServiceDef def)
    : def_(std::move(def)),
      file_(def_.dataDir.empty() ? std::filesystem::path() : def_.dataDir / kFileName) {}

void DesktopSocialService::LogAppEvent(std::string_view name, std::string_view param,
                                       std::string_view value) {
    EventRecord record{.time = EventTime(def_.clock),
                       .name = std::string(name),
                       .param = std::string(param),
                       .value = std::string(value)};
    file_.Append(record);
    events_.Add(std::move(record));
}

}  // namespace engine
