#pragma once
// The game's social-network wrapper: one persistent instance (made from
// "Managers/SocialShareManager"); the first to wake registers itself and survives scene
// changes, a later copy destroys itself. The game uses one thing of it: the rate panel's
// feedback, handed to the World's social service as the event "UserFeedBack" with the
// player's text as "Content". Callers skip the call when there is no wrapper.

#include <string_view>

#include "game/core/singleton_mono.h"

namespace game {

class SocialShareManager : public SingletonMonoDontDestroy<SocialShareManager> {
  public:
    static constexpr WorldInstance<SocialShareManager> instance{};

    void Awake() override;

    // Passes the player's text on as it stands; an empty text sends nothing.
    void SendFeedBack(std::string_view content);
};

}  // namespace game
