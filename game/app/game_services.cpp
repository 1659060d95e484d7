/*
 * Creates the platform services for one game and makes them reachable from its World. It needs a
 * finished engine, since the services are built on that engine's World or calendar. The World
 * receives plain pointers, so the returned object has to live as long as anything may still look
 * them up.
 */
#include "game/app/game_services.h"

#include "engine/runtime/engine.h"
#include "engine/services/desktop_analytics_service.h"
#include "engine/services/desktop_device_services.h"
#include "engine/services/desktop_social_service.h"
#include "game/app/game.h"
#include "game/content/ad_style.h"
#include "game/content/particle_presets.h"
#include "game/content/render_style.h"

namespace game {

std::unique_ptr<GameServices> GameServices::Create(engine::Engine& engine, const GameDef& def) {
    auto s = std::make_unique<GameServices>();
    engine::World& world = engine.GetWorld();
    const bool inMemory = def.engine.storeInMemory;
    // A game that stores in memory gets an empty folder here even if the definition names one. The
    // sound cache path is left empty with it: appending "sound-cache" to an empty path would give
    // a folder in the working directory.
    const std::filesystem::path dataDir = inMemory ? std::filesystem::path() : def.engine.dataDir;

    // Rendered sounds are kept with the player's data, so the next launch reads them.
    s->audio = std::make_unique<GameAudio>(
        world, GameAudioDef{.device = def.audioDevice,
                            .clipCacheDir = dataDir.empty() ? dataDir : dataDir / "sound-cache",
                            .clips = def.audioClips});
    s->analytics = std::make_unique<engine::DesktopAnalyticsService>(
        engine::DesktopAnalyticsServiceDef{.dataDir = dataDir, .clock = &engine.Calendar()});
    s->social = std::make_unique<engine::DesktopSocialService>(
        engine::DesktopSocialServiceDef{.dataDir = dataDir, .clock = &engine.Calendar()});
    s->device = std::make_unique<engine::DesktopDeviceServices>(world);
    s->ads = std::make_unique<engine::DesktopAdService>(
        world, engine::DesktopAdServiceDef{.style = GameAdOverlayStyle()});
    // Registered under the interface type, which is the type callers look up.
    world.GetServices().Set<engine::AnalyticsService>(s->analytics.get());
    world.GetServices().Set<engine::SocialService>(s->social.get());
    UseGameParticlePresets(world);
    UseGameRenderStyle(world);

    s->puzzleUi.devTools = def.dev;
    // The address stays good after the return, because moving the unique_ptr does not move the
    // object it owns.
    world.GetServices().Set<PuzzleUiSettings>(&s->puzzleUi);
    return s;
}

}  // namespace game
