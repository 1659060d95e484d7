#pragma once
// The platform services made for one Game and registered in its World: audio, analytics,
// social, device and adverts, and the puzzle screens' settings. The optional managers (sound,
// music, analytics wrapper, reward notice) are not made here: each registers itself in the
// World as its service (SoundPlayer, MusicPlayer, AnalyticsLog, RewardNotice) while it lives,
// so a manager that does not exist (yet) makes a call to it a skipped one.

#include <memory>

#include "engine/services/analytics_service.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/services/device_services.h"
#include "engine/services/social_service.h"
#include "game/audio/game_audio.h"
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
    PuzzleUiSettings puzzleUi;

    // Makes the services and registers them in the engine's World.
    static std::unique_ptr<GameServices> Create(engine::Engine& engine, const GameDef& def);
};

}  // namespace game
