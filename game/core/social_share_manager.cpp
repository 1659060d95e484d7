/*
 * Forwards feedback text to the social service of the wrapper's own world, looked up on each call,
 * so a missing service costs only a logged error.
 */
#include "game/core/social_share_manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/social_service.h"

namespace game {

void SocialShareManager::Awake() {
    ClaimInstance(instance);
}

void SocialShareManager::SendFeedBack(std::string_view content) {
    if (content.empty()) return;
    auto* social = GetWorld().GetServices().Get<engine::SocialService>();
    if (!social) {
        engine::log::Error("SocialShareManager: the world has no social service; feedback dropped");
        return;
    }
    social->SendFeedback(content);
}

}  // namespace game
