// The HUD hears the real hero: a fixture level whose hero walks into the gold chest or into a
// deadly block, played on the real puzzle scene.

#include "game/puzzle/puzzle_manager.h"
#include "puzzle_ui_fixture.h"

namespace game::testing {
namespace {

using RealLevel = PuzzleUiGame;

TEST_F(RealLevel, HeroReachingTheChestOpensTheWinPanelThatPaysTheLevel) {
    levels->UseFixture(3, "walk_to_chest.json");
    StartLevel(3, 5, 10);
    ASSERT_NE(Find("level3/Hero"), nullptr) << "the fixture level was made";
    for (int i = 0; i < 8 * 60 && !Showing("HudCanvas/PanelWin"); ++i) Frames(1);
    ASSERT_TRUE(Showing("HudCanvas/PanelWin"));
    Frames(2);
    EXPECT_TRUE(BoolLogicGame::isWin);
    EXPECT_EQ(Coins(), 10 + Gold(3));
    EXPECT_EQ(Store().GetInt(KeySave::CurrentLevel), 4);
}

TEST_F(RealLevel, HeroDyingOpensTheLosePanelAndTheReplayCostsAHeart) {
    levels->UseFixture(3, "walk_into_pit.json");
    StartLevel(3, 5);
    for (int i = 0; i < 8 * 60 && !Showing("HudCanvas/PanelLose"); ++i) Frames(1);
    ASSERT_TRUE(Showing("HudCanvas/PanelLose"));
    EXPECT_TRUE(BoolLogicGame::isLose);
    Tap("PanelLose/Box/btnReplay");
    Frames(2);
    EXPECT_EQ(Hearts(), 4);
    EXPECT_EQ(PuzzleManager::instance->level, 3);
    EXPECT_NE(Find("level3/Hero"), nullptr) << "the level is played again";
}

}  // namespace
}  // namespace game::testing
