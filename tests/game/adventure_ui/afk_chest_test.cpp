// The AFK chest on the home scene: its button's check and wobble, and the reward panel's
// set-up and payouts.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure_ui/btn_chest.h"
#include "game/adventure_ui/panel_afk_reward.h"
#include "game/core/key_save.h"
#include "game/economy/booster_manager.h"
#include "game/economy/coin_manager.h"
#include "game/economy/exp_manager.h"
#include "game/ui_util/noti_rw.h"
#include "tests/game/shell/home_scene_fixture.h"

namespace game {
namespace {

// Stage 1 (the training stage of a new player) fills the chest with 5 coins and 1 experience
// a minute.
constexpr int kCoinsPerMinute = 5;
constexpr int kExpPerMinute = 1;

class AfkChest : public testing::HomeScene {
  protected:
    AfkChest() { tapSettleFrames = 10; }
    // A player in training on stage 1 whose chest was emptied `minutes` ago and has not been
    // topped up since.
    void LaunchAway(int minutes) {
        const std::string emptied = Ago(minutes * 60);
        Launch([&emptied](engine::SettingsStore& s) {
            s.SetInt(KeySave::CurrentLevel, 30);
            s.SetInt(KeySave::AdvState, 1);
            s.SetInt(KeySave::LastStage, 1);
            s.SetInt(KeySave::CurStage, 1);
            s.SetInt(KeySave::LevelExpHeroAdv, 1);
            s.SetInt(KeySave::LevelUpgradleHeroAdv, 1);
            // Past the tour, which would darken the page.
            s.SetInt(KeySave::StartTutorial, 2);
            s.SetInt(KeySave::TutIdleComplete, 1);
            s.SetInt(KeySave::DoneTutIdleStep3, 1);
            s.SetInt(KeySave::CoinAfk, 0);
            s.SetInt(KeySave::ExpAfk, 0);
            s.SetInt(KeySave::FullAfkRW, 0);
            s.SetString(KeySave::StartTimeAfk, emptied);
            s.SetString(KeySave::StartTimeAfkLastLevel, emptied);
        });
    }
    // The adventure page on screen, as the player opens it.
    void ShowAdventurePage() {
        engine::Object* page = Find("MainCanvas/Adventure");
        if (page && page->GetTransform().LocalPosition().x == 0) return;
        ASSERT_TRUE(Tap("MainCanvas/TabBar/btnAdventure"));
        Seconds(0.3);
    }
    // The panel as the HUD opens it: shown, its set-up running as it becomes visible.
    PanelAFKReward* OpenPanel() {
        ShowAdventurePage();
        engine::Object* panel = Find("MainCanvas/Adventure/Panels/PanelAFKReward");
        if (!panel) return nullptr;
        panel->SetActive(true);
        Frames(1);
        return panel->GetComponent<PanelAFKReward>();
    }
    BtnChest* Chest() { return Get<BtnChest>("MainCanvas/Adventure/Hud/ChestSlot/BtnChest"); }
    AdventureManager* Manager() { return AdventureManager::instance.In(World()).handle.Get(); }
    NotiRW* Notice() { return Get<NotiRW>("NotiRW"); }
};

TEST_F(AfkChest, TheBoostersGrowWithTheTimeAway) {
    struct Case {
        int minutes;
        int boosters;  // 0: no booster picture
        int shownMinutes;
    };
    for (const Case c : {Case{179, 0, 179}, Case{180, 1, 180}, Case{359, 1, 359}, Case{360, 2, 360},
                         Case{540, 3, 540}, Case{720, 3, 720}, Case{13 * 60, 3, 720}}) {
        SCOPED_TRACE(fmt::format("{} minutes away", c.minutes));
        LaunchAway(c.minutes);
        PanelAFKReward* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextOf("PanelAFKReward/Box/txtTime"),
                  fmt::format("Total Time: {} min", c.shownMinutes));
        EXPECT_EQ(panel->isBooster, c.boosters > 0);
        EXPECT_EQ(Shown("PanelAFKReward/Box/ImgBooster"), c.boosters > 0);
        if (c.boosters > 0) {
            EXPECT_EQ(panel->boosterNum, c.boosters);
            EXPECT_EQ(TextOf("PanelAFKReward/Box/ImgBooster/txtBooster"),
                      fmt::format("{}", c.boosters));
            // Exactly the drawn kind's picture shows.
            const char* looks[] = {"Health", "Attack", "Defence"};
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(Shown(fmt::format("PanelAFKReward/Box/ImgBooster/Looks/{}", looks[k])),
                          k == panel->booster);
        }
        // Past 720 minutes the chest holds 720 minutes' worth, no more.
        const int paidMinutes = std::min(c.minutes, 720);
        EXPECT_EQ(TextOf("PanelAFKReward/Box/CoinRow/txtCoin"),
                  fmt::format("{}", paidMinutes * kCoinsPerMinute));
        EXPECT_EQ(TextOf("PanelAFKReward/Box/ExpRow/txtExp"),
                  fmt::format("{}", paidMinutes * kExpPerMinute));
        EXPECT_EQ(TextOf("PanelAFKReward/Box/btnCollectX/txtX"), fmt::format("X{}", panel->x));
    }
}

TEST_F(AfkChest, EachOpeningDrawsTheKindAndTheMultiplierAfresh) {
    LaunchAway(400);
    int kinds[3] = {}, triples = 0;
    const int openings = 300;
    for (int i = 0; i < openings; ++i) {
        PanelAFKReward* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->x == 2 || panel->x == 3) << panel->x;
        ASSERT_TRUE(panel->booster >= 0 && panel->booster <= 2) << panel->booster;
        ++kinds[panel->booster];
        triples += panel->x == 3;
        panel->ClosePanel();
    }
    for (int k = 0; k < 3; ++k) EXPECT_GT(kinds[k], openings / 5) << "kind " << k;
    // 21 % of 300 is 63; far outside that the chance is not 21 %.
    EXPECT_GT(triples, 35);
    EXPECT_LT(triples, 95);
}

TEST_F(AfkChest, CollectPaysOnceAddsTheBoostersAndCloses) {
    LaunchAway(400);  // 2000 coins, 400 experience, two boosters
    PanelAFKReward* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->booster = 2;  // as drawn: defence
    const int coins = CoinManager::GetCoin(World());
    const int exp = ExpManager::GetExp(World());
    const int defence = BoosterManager::GetBdef(World());
    ASSERT_TRUE(Tap("PanelAFKReward/Box/btnCollect", 1));
    ASSERT_TRUE(Tap("PanelAFKReward/Box/btnCollect", 1));  // a second tap pays nothing more
    Seconds(0.6);
    EXPECT_EQ(CoinManager::GetCoin(World()), coins + 2000);
    EXPECT_EQ(ExpManager::GetExp(World()), exp + 400);
    EXPECT_EQ(BoosterManager::GetBdef(World()), defence + 2);
    EXPECT_EQ(Key(KeySave::CoinAfk), 0);
    EXPECT_FALSE(Manager()->getRWafkOK);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->PictureShown(), 4);
    EXPECT_EQ(TextOf("NotiRW/txtNum"), "+2");
    EXPECT_TRUE(Shown("PanelAFKReward"));
    Seconds(0.7);
    EXPECT_FALSE(Shown("PanelAFKReward"));
}

TEST_F(AfkChest, AWatchedVideoPaysXTimesAnUnfinishedOneNothing) {
    LaunchAway(400);
    PanelAFKReward* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Ads(), nullptr);
    for (int i = 0; i < 600 && !Ads()->IsRewardedVideoAvailable(); ++i) Frames(1);  // loading
    const int coins = CoinManager::GetCoin(World());
    const int exp = ExpManager::GetExp(World());
    const int attack = BoosterManager::GetBatk(World());

    ASSERT_TRUE(Tap("PanelAFKReward/Box/btnCollectX", 1));
    ASSERT_TRUE(Ads()->IsShowingRewardedVideo());
    Ads()->AbandonVideoNow();
    Seconds(2);
    EXPECT_EQ(CoinManager::GetCoin(World()), coins);
    EXPECT_EQ(BoosterManager::GetBatk(World()), attack);
    EXPECT_TRUE(Shown("PanelAFKReward"));

    panel->x = 3;        // as drawn one time in five
    panel->booster = 1;  // attack
    for (int i = 0; i < 600 && !Ads()->IsRewardedVideoAvailable(); ++i) Frames(1);
    ASSERT_TRUE(Tap("PanelAFKReward/Box/btnCollectX", 1));
    Ads()->CompleteVideoNow();
    Frames(2);
    Seconds(0.6);
    EXPECT_EQ(CoinManager::GetCoin(World()), coins + 3 * 2000);
    EXPECT_EQ(ExpManager::GetExp(World()), exp + 3 * 400);
    EXPECT_EQ(BoosterManager::GetBatk(World()), attack + 6);
    EXPECT_EQ(Notice()->PictureShown(), 3);
    EXPECT_EQ(TextOf("NotiRW/txtNum"), "+6");
    Seconds(0.7);
    EXPECT_FALSE(Shown("PanelAFKReward"));
}

TEST_F(AfkChest, TheButtonStaysHiddenUntilTheChestIsStarted) {
    // A player past the first fight (which sets up the hero and the stages) who has never
    // cleared a stage, so the chest has not started.
    Launch([](engine::SettingsStore& s) {
        s.SetInt(KeySave::CurrentLevel, 30);
        s.SetInt(KeySave::AdvState, 1);
        s.SetInt(KeySave::LastStage, 1);
        s.SetInt(KeySave::CurStage, 1);
        s.SetInt(KeySave::LevelExpHeroAdv, 1);
        s.SetInt(KeySave::LevelUpgradleHeroAdv, 1);
    });
    BtnChest* chest = Chest();
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(Shown("BtnChest/Art"));
    EXPECT_FALSE(chest->ReadyShown());
    game->GetEngine().AdvanceCalendar(3 * 3600);
    Seconds(16);
    EXPECT_FALSE(Shown("BtnChest/Art"));
    EXPECT_FALSE(chest->Shaking());
    EXPECT_FALSE(Store().HasKey(KeySave::StartTimeAfk));
}

TEST_F(AfkChest, TheButtonWobblesWhileARewardWaitsAndStopsWhenPaid) {
    LaunchAway(0);  // just emptied: nothing waits
    BtnChest* chest = Chest();
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(Shown("BtnChest/Art"));
    EXPECT_FALSE(chest->ReadyShown());
    EXPECT_FALSE(chest->Shaking());

    // Two minutes later the check every 15 s finds a reward.
    game->GetEngine().AdvanceCalendar(120);
    Seconds(15.1);
    EXPECT_TRUE(chest->ReadyShown());
    EXPECT_TRUE(chest->Shaking());
    EXPECT_EQ(Key(KeySave::CoinAfk), 2 * kCoinsPerMinute);
    engine::Transform& t = chest->GetObject().GetTransform();
    float widest = 0;
    for (int i = 0; i < 200; ++i) {  // over two shakes: it keeps going
        Frames(1);
        widest = std::max(widest, std::abs(t.LocalRotation()));
        ASSERT_LE(std::abs(t.LocalRotation()), BtnChest::kShakeDegrees + 0.01f);
    }
    EXPECT_GT(widest, 3);

    // The HUD opens the panel on a tap of the chest; its collect tells the chest.
    ShowAdventurePage();
    ASSERT_TRUE(Tap("BtnChest"));
    ASSERT_TRUE(Shown("PanelAFKReward"));
    ASSERT_TRUE(Tap("PanelAFKReward/Box/btnCollect", 1));
    EXPECT_FALSE(chest->ReadyShown());
    EXPECT_FALSE(chest->Shaking());
    const float held = t.LocalRotation();
    Seconds(1);
    EXPECT_EQ(t.LocalRotation(), held);
}

}  // namespace
}  // namespace game
