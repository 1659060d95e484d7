#include "game/app/game_services.h"

#include "engine/runtime/engine.h"
#include "engine/services/desktop_analytics_service.h"
#include "engine/services/desktop_device_services.h"
#include "engine/services/desktop_social_service.h"
#include "game/app/game.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/content/particle_presets.h"
#include "game/content/render_style.h"
#include "game/shell/analytics_init.h"

namespace game {
namespace {

AnalyticsInit* Analytics() {
    return AnalyticsInit::instance.Get();
}

void FillManagerHooks(GameServices& s, engine::World& world) {
    s.managers.logEventText = [](std::string_view e, std::string_view p, std::string_view v) {
        if (auto* a = Analytics()) a->LogEventParams(e, p, v);
    };
    s.managers.logEventNumber = [](std::string_view e, std::string_view p, double v) {
        if (auto* a = Analytics()) a->LogEventParams(e, p, v);
    };
    s.managers.keepScreenAwake = [&world] {
        if (auto* device = world.GetServices().Get<engine::DeviceServices>())
            device->SetSleepTimeout(engine::DeviceServices::kNeverSleep);
    };
    s.managers.showBanner = [&world] {
        if (auto* ads = world.GetServices().Get<engine::AdService>()) ads->ShowBanner();
    };
    s.managers.hideBanner = [&world] {
        if (auto* ads = world.GetServices().Get<engine::AdService>()) ads->HideBanner();
    };
    // playPuzzleMusic is filled by the music player when it wakes.

    s.economy.logEventNumber = s.managers.logEventNumber;
    s.economy.playBuffAtk = [] {
        if (auto* sound = SoundManager::instance.Get()) sound->PlayBuffAtk();
    };
    s.economy.playBuffDef = [] {
        if (auto* sound = SoundManager::instance.Get()) sound->PlayBuffDef();
    };
    s.economy.playBuffHp = [] {
        if (auto* sound = SoundManager::instance.Get()) sound->PlayBuffHp();
    };

    s.puzzleSound.play = [](SoundId id) {
        if (auto* sound = SoundManager::instance.Get()) sound->Play(id);
    };
    s.puzzleSound.stop = [](SoundId id) {
        if (auto* sound = SoundManager::instance.Get()) sound->Stop(id);
    };
    s.puzzleSound.music = [](std::string_view operation) {
        if (auto* music = MusicManager::instance.Get()) music->Call(operation);
    };
}

}  // namespace

std::unique_ptr<GameServices> GameServices::Create(engine::Engine& engine, const GameDef& def) {
    auto s = std::make_unique<GameServices>();
    engine::World& world = engine.GetWorld();
    const bool inMemory = def.engine.storeInMemory;
    const std::filesystem::path dataDir = inMemory ? std::filesystem::path() : def.engine.dataDir;

    s->audio = std::make_unique<GameAudio>(world, GameAudioDef{.device = def.audioDevice});
    s->analytics = std::make_unique<engine::DesktopAnalyticsService>(
        engine::DesktopAnalyticsServiceDef{.dataDir = dataDir, .clock = &engine.Calendar()});
    s->social = std::make_unique<engine::DesktopSocialService>(
        engine::DesktopSocialServiceDef{.dataDir = dataDir, .clock = &engine.Calendar()});
    s->device = std::make_unique<engine::DesktopDeviceServices>(world);
    s->ads = std::make_unique<engine::DesktopAdService>(world);
    world.GetServices().Set<engine::AnalyticsService>(s->analytics.get());
    world.GetServices().Set<engine::SocialService>(s->social.get());

    UseGameParticlePresets(world);
    UseGameRenderStyle(world);
    FillManagerHooks(*s, world);
    world.GetServices().Set<OptionalManagers>(&s->managers);
    world.GetServices().Set<EconomyHooks>(&s->economy);
    world.GetServices().Set<PuzzleSound>(&s->puzzleSound);
    s->puzzleUi.devTools = def.dev;
    world.GetServices().Set<PuzzleUiHooks>(&s->puzzleUi);
    return s;
}

}  // namespace game
