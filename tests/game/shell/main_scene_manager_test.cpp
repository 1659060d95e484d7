/*
 * Runs the whole game on a temporary data directory and checks what reaching the home scene does
 * to the saved profile and to the analytics log. Each test launches twice on the same directory:
 * the first run leaves values in the settings store, and the second shows what a later launch
 * makes of them. The first Game must be destroyed before the second is built, which the inner
 * scopes take care of.
 */
#include "game/shell/main_scene_manager.h"

#include <gtest/gtest.h>

#include <variant>

#include "engine/services/desktop_analytics_service.h"
#include "engine/services/device_services.h"
#include "engine/store/settings_store.h"
#include "game/app/game.h"

namespace game {
namespace {

struct Logged {
    std::string event, param;
    double value;
};

class HomeLaunch : public ::testing::Test {
  protected:
    // The name holds the seed and the test's own name, so tests do not share a store, while both
    // launches within one test do.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("latch-home-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());

    // Clearing beforehand as well as afterwards matters when an interrupted run left files behind,
    // since a leftover store would turn a first launch into a later one.
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Builds the game without starting it, so a caller can still edit the store before calling
    // Start.
    std::unique_ptr<Game> Launch() {
        GameDef def;
        def.engine.dataDir = dir;
        def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
        def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
        return std::make_unique<Game>(def);
    }
    // The play-time reports the game sent to its analytics service.
    static std::vector<Logged> PlayTimeReports(Game& game) {
        // If the service is of another type the cast gives null and the list comes back empty.
        auto* analytics = dynamic_cast<engine::DesktopAnalyticsService*>(
            game.GetWorld().GetServices().Get<engine::AnalyticsService>());
        std::vector<Logged> out;
        if (!analytics) return out;
        for (const engine::EventRecord& e : analytics->Events())
            if (const double* v = std::get_if<double>(&e.value); v && e.name == "time_ingame")
                out.push_back({e.name, e.param, *v});
        return out;
    }
};

TEST_F(HomeLaunch, FirstLaunchWritesTheDefaultsOnceAndReportsNothing) {
    {
        auto game = Launch();
        ASSERT_TRUE(game->Start());
        game->GetEngine().StepFrames(2);
        auto& store = game->GetEngine().Store();
        EXPECT_EQ(store.GetInt("Heart"), 15);
        EXPECT_EQ(store.GetInt("X2PuzzleNum"), 20);
        EXPECT_EQ(store.GetInt("FirstTimePlay"), 1);
        EXPECT_EQ(game->GetWorld().GetServices().Get<engine::DeviceServices>()->SleepTimeout(),
                  engine::DeviceServices::kNeverSleep);
        EXPECT_TRUE(PlayTimeReports(*game).empty());
        store.SetInt("Heart", 4);  // spent during the run
        // The change has to be saved before the scope ends, because the next Game reads it from
        // the directory.
        store.Save();
    }
    auto game = Launch();  // a second launch keeps the player's balance
    ASSERT_TRUE(game->Start());
    game->GetEngine().StepFrames(2);
    EXPECT_EQ(game->GetEngine().Store().GetInt("Heart"), 4);
    EXPECT_EQ(game->GetEngine().Store().GetInt("X2PuzzleNum"), 20);
}

TEST_F(HomeLaunch, PlayTimeIsReportedAtLaunchOnlyNotOnAReturnFromALevel) {
    {
        auto game = Launch();
        // This Game is never started; it only puts 12 into the store as play time left from an
        // earlier run.
        auto& store = game->GetEngine().Store();
        store.SetInt("TimePlayPuzzle", 12);
        store.Save();
    }
    auto game = Launch();
    ASSERT_TRUE(game->Start());
    game->GetEngine().StepFrames(2);
    std::vector<Logged> logged = PlayTimeReports(*game);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].event, "time_ingame");
    EXPECT_EQ(logged[0].param, "play_time_puzzle");
    EXPECT_EQ(logged[0].value, 12);
    // The default of -1 tells a stored zero from a missing key, so this proves the total was reset
    // after it was reported.
    EXPECT_EQ(game->GetEngine().Store().GetInt("TimePlayPuzzle", -1), 0);

    game->GetEngine().StepSeconds(11);  // later in the same launch
    // New play time gives a return to the home scene something to report, so a count that stays at
    // 1 is meaningful.
    game->GetEngine().Store().SetInt("TimePlayPuzzle", 3);
    game->GetEngine().LoadScene("GamePlayPuzzle");
    game->GetEngine().StepFrames(2);
    game->GetEngine().LoadScene("MainMenu");
    game->GetEngine().StepFrames(2);
    EXPECT_EQ(PlayTimeReports(*game).size(), 1u);
}

}  // namespace
}  // namespace game
