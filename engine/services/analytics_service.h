#pragma once
// The analytics service the game reports to: named events with no parameter, or one text or
// number parameter, an app-open event, and the push-messaging registration token. A phone
// port implements this over the platform's analytics SDK; the desktop build uses
// DesktopAnalyticsService. Registered in the World's services as AnalyticsService.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AnalyticsService {
  public:
    using TokenHandler = std::function<void(const std::string& token)>;

    virtual ~AnalyticsService() = default;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view param,
                          std::string_view value) = 0;
    virtual void LogEvent(std::string_view name, std::string_view param, double value) = 0;
    // The platform's app-open event ("app_open").
    virtual void LogAppOpen() = 0;
    // Called with the push-messaging registration token whenever the platform issues one;
    // an implementation without push messaging never calls it.
    virtual void OnTokenReceived(TokenHandler handler) = 0;

    // Keeps the char* overload from choosing the number one.
    void LogEvent(std::string_view name, std::string_view param, const char* value) {
        LogEvent(name, param, std::string_view(value));
    }
};

}  // namespace engine
