// The HUD hears the real hero: a fixture level whose hero walks into the gold chest or into a
// deadly block, played on the real puzzle scene.

#include <algorithm>

#include "game/puzzle/puzzle_manager.h"
#include "game/puzzle_ui/coin_burst.h"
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

// The win moment: coins burst up from the chest the hero opened and all land in the HUD's
// coin icon before the win panel comes in, growing into place; the counter climbs coin by coin
// to the reward the panel then pays, and the payment does not count it twice.
TEST_F(RealLevel, CoinsFlyToTheCounterBeforeTheWinPanelGrowsIn) {
    levels->UseFixture(3, "walk_to_chest.json");
    StartLevel(3, 5, 10);
    CoinBurst* burst = World().FindObjectOfType<CoinBurst>();
    ASSERT_NE(burst, nullptr) << "the scene has its win coins";
    EXPECT_FALSE(burst->Flying()) << "no coins before the goal is reached";
    int i = 0;
    for (; i < 8 * 60 && !BoolLogicGame::isWin; ++i) Frames(1);
    ASSERT_TRUE(BoolLogicGame::isWin);
    Frames(2);
    EXPECT_TRUE(burst->Flying());
    EXPECT_FALSE(Showing("HudCanvas/PanelWin")) << "the panel waits for the coins";
    // The middle coin of the fan is flung straight up.
    const int middle = burst->coins / 2;
    const engine::Vec2 start = burst->CoinPosition(middle);
    float highest = start.y, lowest = start.y;
    std::vector<int> counts{10};
    while (!Showing("HudCanvas/PanelWin") && ++i < 8 * 60) {
        Frames(1);
        if (burst->Flying()) {
            highest = std::min(highest, burst->CoinPosition(middle).y);
            for (int k = 0; k < burst->coins; ++k)
                lowest = std::max(lowest, burst->CoinPosition(k).y);
        }
        if (Showing("HudCanvas/PanelWin")) break;
        const int shown = std::stoi(TextOf("HudCanvas/TopBar/CoinGroup/txtCoin"));
        if (shown != counts.back()) counts.push_back(shown);
        EXPECT_EQ(Coins(), 10) << "paid by the panel, not by the coins";
    }
    ASSERT_TRUE(Showing("HudCanvas/PanelWin"));
    EXPECT_LT(highest, start.y - 150) << "the coins burst up before they fly";
    EXPECT_LT(lowest, start.y + 60) << "no coin drops far below the gold on its way";
    EXPECT_GE(counts.size(), 6u) << "the counter climbs coin by coin";
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(counts.back(), 10 + Gold(3)) << "the whole reward is shown before the panel";
    EXPECT_FALSE(burst->Flying());
    EXPECT_EQ(burst->Landed(), burst->coins) << "every coin landed before the panel";
    engine::Object* box = Find("HudCanvas/PanelWin/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_LT(box->GetTransform().LocalScale().x, 0.9f) << "the panel grows in";
    Seconds(0.6);
    EXPECT_NEAR(box->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    Seconds(1.5);
    EXPECT_EQ(TextOf("HudCanvas/TopBar/CoinGroup/txtCoin"), std::to_string(10 + Gold(3)));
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
