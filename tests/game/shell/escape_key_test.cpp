/*
 * Calls HandleEscape directly on a headless game's world and checks both its return value, true
 * when the press was used, and the state after a few hand-stepped frames. One test starts without
 * a level, the other in level 1.
 */
#include "game/shell/escape_key.h"

#include <gtest/gtest.h>

#include "game/app/game.h"
#include "game/scenario/game_script_host.h"

namespace game {
namespace {

GameDef Headless(std::optional<int> level = std::nullopt) {
    GameDef def;
    def.engine.storeInMemory = true;
    // A fixed date keeps results independent of the day the tests run.
    def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
    def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
    def.startLevel = level;
    return def;
}

bool Showing(Game& game, const char* name) {
    engine::Object* o = game.GetWorld().FindObject(name);
    // A missing object counts as not showing, so a false result alone doesn't prove that the panel
    // was closed.
    return o && o->ActiveInHierarchy();
}

TEST(EscapeKey, ClosesTheSettingsOnTheHomeScreen) {
    GameScriptHost host(Headless());
    Game& game = host.GetGame();
    host.StepFrames(10);
    EXPECT_FALSE(HandleEscape(game.GetWorld()));  // nothing to close
    ASSERT_EQ(host.Tap({ScriptTarget::Kind::Object, "BtnSetting"}), "");
    host.StepFrames(30);
    // Proves the panel opened, which gives the final EXPECT_FALSE its meaning.
    ASSERT_TRUE(Showing(game, "PanelSetting"));
    EXPECT_TRUE(HandleEscape(game.GetWorld()));
    host.StepFrames(30);
    EXPECT_FALSE(Showing(game, "PanelSetting"));
}

TEST(EscapeKey, PausesALevelAndResumesIt) {
    GameScriptHost host(Headless(1));
    Game& game = host.GetGame();
    host.StepFrames(10);
    EXPECT_TRUE(HandleEscape(game.GetWorld()));
    host.StepFrames(2);
    EXPECT_EQ(game.GetWorld().Clock().TimeScale(), 0);
    // Pressed while the time scale is 0; the same call must now bring it back to 1.
    EXPECT_TRUE(HandleEscape(game.GetWorld()));
    host.StepFrames(2);
    EXPECT_EQ(game.GetWorld().Clock().TimeScale(), 1);
}

}  // namespace
}  // namespace game
