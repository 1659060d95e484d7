#include "game/shell/game_scenes.h"

#include "engine/log/log.h"
#include "game/adventure/war_on_bg_manager.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_dispatcher.h"
#include "game/core/scene_names.h"
#include "game/core/social_share_manager.h"
#include "game/economy/count_down_heart.h"
#include "game/puzzle/puzzle_layers.h"
#include "game/puzzle/puzzle_manager.h"
#include "game/shell/analytics_init.h"
#include "game/shell/main_scene_manager.h"

namespace game {
namespace {

// The scene's own layout (cameras, canvases, panels) lives in "Scenes/<name>", so it can be
// changed without code; the fixed controller objects are made here.
void PlaceSceneLayout(engine::World& world, std::string_view scene) {
    std::string path = "Scenes/" + std::string(scene);
    if (!world.TemplateExists(path)) {
        engine::log::Error("scene '{}' has no layout template '{}'; it shows nothing", scene, path);
        return;
    }
    world.Instantiate(path);
}

void BuildHomeScene(engine::World& world) {
    EnsurePersistentManagers(world);
    world.CreateObject("EventDispatcher")->AddComponent<EventDispatcher>();
    world.CreateObject("MainSceneManager")->AddComponent<MainSceneManager>();
    PlaceSceneLayout(world, kHomeScene);
}

void BuildPuzzleScene(engine::World& world) {
    // Names the puzzle layers and switches every pair back on (a crushing blow of the last
    // run may have turned the hero's pairs off).
    PuzzleLayers::Apply(world);
    EnsurePersistentManagers(world);
    world.CreateObject("EventDispatcher")->AddComponent<EventDispatcher>();
    PlaceSceneLayout(world, kPuzzleScene);
    world.CreateObject("PuzzleManager")->AddComponent<PuzzleManager>();
}

}  // namespace

void EnsurePersistentManagers(engine::World& world) {
    CountDownHeart::Instance(world);
    SoundManager::Instance(world);
    MusicManager::Instance(world);
    AnalyticsInit::Instance(world);
    SocialShareManager::Instance(world);
    if (!WarOnBgManager::instance.IsAlive() && world.FindObjectsOfType<WarOnBgManager>().empty())
        world.CreateObject("WarOnBgManager")->AddComponent<WarOnBgManager>();
}

void RegisterGameScenes(engine::World& world) {
    world.RegisterScene(std::string(kHomeScene), BuildHomeScene);
    world.RegisterScene(std::string(kPuzzleScene), BuildPuzzleScene);
}

}  // namespace game
