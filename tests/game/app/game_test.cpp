#include "game/app/game.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/services/desktop_analytics_service.h"
#include "game/adventure/battle_limits.h"
#include "game/adventure/war_on_bg_manager.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/analytics_log.h"
#include "game/core/background_battle.h"
#include "game/core/music_player.h"
#include "game/core/puzzle_levels.h"
#include "game/core/sound_player.h"
#include "game/data/data_manager.h"
#include "game/data/game_tables.h"
#include "game/data/table_check.h"
#include "game/economy/count_down_heart.h"
#include "game/puzzle/puzzle_layers.h"
#include "game/puzzle/puzzle_manager.h"
#include "game/shell/analytics_init.h"

namespace game {
namespace {

GameDef HeadlessGame() {
    GameDef def;
    def.engine.storeInMemory = true;
    def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
    def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
    return def;
}

TEST(Game, OpensOnTheHomeSceneWithPhysicsAndPersistentManagers) {
    Game game(HeadlessGame());
    ASSERT_TRUE(game.Start());
    game.GetEngine().StepFrames(2);
    EXPECT_EQ(game.GetWorld().SceneName(), "MainMenu");
    EXPECT_NE(game.GetWorld().GetServices().Get<engine::PhysicsWorld>(), nullptr);
    ASSERT_TRUE(WarOnBgManager::instance.IsAlive());
    auto* war = WarOnBgManager::instance.Get();
    // The home scene's table holder hands out the game's own tables.
    ASSERT_TRUE(DataManager::instance.IsAlive());
    const DataManager* data = DataManager::instance.Get();
    EXPECT_EQ(data->dataSkill1Hero.table, &game.Tables().dataSkill1Hero);
    EXPECT_EQ(data->dataSkill2Hero.table, &game.Tables().dataSkill2Hero);
    EXPECT_EQ(data->dataHeroAdv.table, &game.Tables().heroProperties);
    EXPECT_EQ(data->dataStage.table, &game.Tables().stageProperties);
    // The persistent managers come from their "Managers/" templates.
    ASSERT_TRUE(SoundManager::instance.IsAlive());
    ASSERT_TRUE(MusicManager::instance.IsAlive());
    ASSERT_TRUE(AnalyticsInit::instance.IsAlive());
    ASSERT_NE(CountDownHeart::InstanceIn(game.GetWorld()), nullptr);
    // Each optional manager is the World's service of its kind, for the parts that call it.
    const engine::Services& services = game.GetWorld().GetServices();
    EXPECT_EQ(services.Get<SoundPlayer>(), static_cast<SoundPlayer*>(SoundManager::instance.Get()));
    EXPECT_EQ(services.Get<MusicPlayer>(), static_cast<MusicPlayer*>(MusicManager::instance.Get()));
    EXPECT_EQ(services.Get<AnalyticsLog>(),
              static_cast<AnalyticsLog*>(AnalyticsInit::instance.Get()));
    auto* analytics = dynamic_cast<engine::DesktopAnalyticsService*>(
        game.GetWorld().GetServices().Get<engine::AnalyticsService>());
    ASSERT_NE(analytics, nullptr);
    ASSERT_FALSE(analytics->Events().empty());
    EXPECT_EQ(analytics->Events().front().name, "app_open");

    // The persistent manager survives the trip to the puzzle scene and back, unduplicated.
    game.GetEngine().LoadScene("GamePlayPuzzle");
    game.GetEngine().StepFrames(2);
    game.GetEngine().LoadScene("MainMenu");
    game.GetEngine().StepFrames(2);
    EXPECT_EQ(WarOnBgManager::instance.Get(), war);
    EXPECT_EQ(game.GetWorld().FindObjectsOfType<WarOnBgManager>().size(), 1u);
    // The puzzle's adventure notices read its results through the World.
    EXPECT_EQ(game.GetWorld().GetServices().Get<BackgroundBattle>(),
              static_cast<BackgroundBattle*>(war));
    EXPECT_EQ(game.GetWorld().FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(game.GetWorld().FindObjectsOfType<AnalyticsInit>().size(), 1u);
    // The table holder is the home scene's: a fresh one came with the fresh scene.
    EXPECT_EQ(game.GetWorld().FindObjectsOfType<DataManager>().size(), 1u);
    EXPECT_TRUE(DataManager::instance.Get()->dataStage);
}

TEST(Game, LoadsCompleteDataTablesAsAService) {
    Game game(HeadlessGame());
    EXPECT_EQ(game.GetWorld().GetServices().Get<GameTables>(), &game.Tables());
    EXPECT_TRUE(CheckTablesComplete(game.Tables(), GameTableRequirements(CountPuzzleLevels(
                                                       *game.GetWorld().Templates())))
                    .empty());
}

TEST(Game, StartLevelOpensThatPuzzleLevel) {
    GameDef def = HeadlessGame();
    def.startLevel = 3;
    Game game(def);
    engine::log::ScopedLogCapture logs;
    ASSERT_TRUE(game.Start());
    game.GetEngine().StepFrames(2);
    EXPECT_EQ(game.GetWorld().SceneName(), "GamePlayPuzzle");
    EXPECT_EQ(game.GetEngine().Store().GetInt("CurrentLevel"), 3);
    ASSERT_TRUE(PuzzleManager::instance.IsAlive());
    EXPECT_EQ(PuzzleManager::instance->level, 3);
    // The puzzle layer table is in place, every pair on again after a crushing blow.
    auto* physics = game.GetWorld().GetServices().Get<engine::PhysicsWorld>();
    EXPECT_EQ(physics->Layers().LayerToName(PuzzleLayers::Lava), "Lava");
    PuzzleLayers::IgnoreHeadCollisions(game.GetWorld());
    game.GetEngine().LoadScene("GamePlayPuzzle");
    game.GetEngine().StepFrames(1);
    EXPECT_FALSE(physics->GetIgnoreLayerCollision(PuzzleLayers::Hero, PuzzleLayers::Heavy));
}

TEST(Game, ALevelFileStandsInForItsLevel) {
    GameDef def = HeadlessGame();
    def.startLevel = 7;
    def.levelFile =
        std::filesystem::path(LATCH_SOURCE_DIR) / "tests/game/puzzle/fixtures/pieces/pins.json";
    Game game(def);
    ASSERT_TRUE(game.Start());
    game.GetEngine().StepFrames(2);
    ASSERT_TRUE(PuzzleManager::instance.IsAlive());
    EXPECT_EQ(PuzzleManager::instance->level, 7);
    ASSERT_TRUE(PuzzleManager::instance->g.IsAlive());  // the fixture was built as level 7
}

// A level that cannot be played is an error before anything is saved: the home screen must not
// come back showing a level that does not exist as the player's current one.
TEST(Game, AStartLevelThatCannotBePlayedIsRefusedAndNothingSaved) {
    const std::filesystem::path source(LATCH_SOURCE_DIR);
    struct Case {
        const char* what;
        int level;
        std::optional<std::filesystem::path> file;
        const char* logged;
    };
    for (const Case& c : {
             Case{"no such level", 2147483647, std::nullopt, "there is no puzzle level 2147483647"},
             Case{"missing level file", 1, source / "tests/no-such-level.json", "does not exist"},
             Case{"a folder", 1, source / "tests", "is a folder, not a file"},
             Case{"a level with errors", 1,
                  source / "tests/engine/templates/fixtures/templates/Broken/huge_position.json",
                  "level 1 cannot be played: 1 error(s)"},
         }) {
        SCOPED_TRACE(c.what);
        GameDef def = HeadlessGame();
        def.startLevel = c.level;
        def.levelFile = c.file;
        Game game(def);
        engine::log::ScopedLogCapture logs;
        EXPECT_FALSE(game.Start());
        EXPECT_TRUE(logs.Contains(c.logged));
        EXPECT_FALSE(game.GetEngine().Store().HasKey("CurrentLevel"));
    }
}

}  // namespace
}  // namespace game
