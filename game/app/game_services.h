#pragma once
// The platform services and the hooks through which game code reaches optional managers, made
// for one Game and registered in its World. Each hook looks its manager up when called, so a
// manager that does not exist (yet) makes the call a no-op.

#include <memory>

#include "engine/services/analytics_service.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/services/device_services.h"
#include "engine/services/social_service.h"
#include "game/audio/game_audio.h"
#include "game/core/optional_managers.h"
#include "game/economy/economy_context.h"
#include "game/puzzle/hero_sound.h"
#include "game/puzzle_ui/puzzle_ui_context.h"

namespace engine {
class Engine;
}

namespace game {

struct GameDef;

struct GameServices {
    std::unique_ptr<GameAudio> audio;
    std::unique_ptr<engine::AnalyticsService> analytics;
    std::unique_ptr<engine::SocialService> social;
    std::unique_ptr<engine::DeviceServices> device;
    std::unique_ptr<engine::DesktopAdService> ads;
    OptionalManagers managers;
    EconomyHooks economy;
    PuzzleSound puzzleSound;
    PuzzleUiHooks puzzleUi;

    // Makes the services and registers them and the hooks in the engine's World.
    static std::unique_ptr<GameServices> Create(engine::Engine& engine, const GameDef& def);
};

}  // namespace game
