/*
 * Awake seeds the settings store on the first run, and Start then sets up the device, the banner,
 * the play-time report and the music. Both services are looked up and skipped when the world has
 * none. The music waits in a coroutine, because the player may come alive after this object has
 * started.
 */
#include "game/shell/main_scene_manager.h"

#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/services/device_services.h"
#include "engine/store/settings_store.h"
#include "game/audio/music_manager.h"
#include "game/core/analytics_log.h"
#include "game/core/key_save.h"
#include "game/core/play_time.h"
#include "game/economy/economy_context.h"
#include "game/economy/heart_manager.h"
#include "game/economy/x2_speed_puzzle_mng.h"

namespace game {

void MainSceneManager::Awake() {
    SingletonMono<MainSceneManager>::Awake();
    // An object that is not the registered instance stops here, before it can touch the store.
    if (instance.Get() != this) return;
    engine::World& world = GetWorld();
    engine::SettingsStore& store = StoreOf(world);
    // The key's presence alone marks an earlier run; the value written with it is not looked at.
    if (store.HasKey(KeySave::FirstTimePlay)) return;
    HeartManager::SaveHeart(world, kFirstRunHearts);
    store.SetInt(KeySave::FirstTimePlay, 1);
    X2SpeedPuzzleMng::AddX2Num(world, kFirstRunX2Charges);
    store.Save();
}

void MainSceneManager::Start() {
    engine::World& world = GetWorld();
    if (auto* device = world.GetServices().Get<engine::DeviceServices>())
        device->SetSleepTimeout(engine::DeviceServices::kNeverSleep);
    if (auto* ads = world.GetServices().Get<engine::AdService>()) ads->HideBanner();
    if (world.Clock().RealtimeSinceStartup() < kLaunchWindowSeconds) ReportPlayTime();
    StoreOf(world).Save();
    StartCoroutine(PlayMusicWhenReady());
}

void MainSceneManager::ReportPlayTime() {
    engine::World& world = GetWorld();
    for (const PlayTimeKeys* keys : {&PuzzlePlayTime(), &IdlePlayTime()}) {
        std::optional<int> minutes = TakePlayTimeReport(StoreOf(world), *keys);
        // A set with nothing to report logs no event, and the loop goes on to the other set.
        if (minutes) LogEventNumber(world, "time_ingame", keys->reportParameter, *minutes);
    }
}

engine::Coroutine MainSceneManager::PlayMusicWhenReady() {
    co_await engine::WaitUntil([] { return MusicManager::instance.IsAlive(); });
    MusicManager::instance->PlayMainMusic();
}

}  // namespace game
