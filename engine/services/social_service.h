#pragma once
// The social-network service. The game uses one thing of it: the feedback hand-off of the rate
// panel, reported as the app event "UserFeedBack" with the player's text as "Content". A phone
// port implements it over the network's SDK; the desktop build uses DesktopSocialService.
// Registered in the World's services as SocialService. Main thread only.

#include <string_view>

namespace engine {

class SocialService {
  public:
    static constexpr std::string_view kFeedbackEvent = "UserFeedBack";
    static constexpr std::string_view kFeedbackContent = "Content";

    virtual ~SocialService() = default;

    // Reports an app event with one text parameter.
    virtual void LogAppEvent(std::string_view name, std::string_view param,
                             std::string_view value) = 0;

    // The player's feedback text, passed on as it stands.
    void SendFeedback(std::string_view content) {
        LogAppEvent(kFeedbackEvent, kFeedbackContent, content);
    }
};

}  // namespace engine
