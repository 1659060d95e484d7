// The stage-cleared and stage-lost panels on the real home scene: the title and the stage
// events for the stages paid, the counters and the battle state on close, the AFK chest's
// start on the first clear, the last stage, the video's multiplier, and the lost panel's
// self-closing.

#include <gtest/gtest.h>

#include <set>

#include "engine/ui/text.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure_ui/panel_clear_stage.h"
#include "game/adventure_ui/panel_lose_adv.h"
#include "game/economy/coin_manager.h"
#include "tests/game/adventure_ui/adventure_page_fixture.h"

namespace game::test {
namespace {

// Drives the two stage panels on the launched home scene and checks what they leave behind in the
// settings store. A cleared-panel test stores the stage counters and the battle state, activates
// the panel, reads its labels and logged events, then closes it by its button, by calling Collect
// or by a finished video. The counters must be stored before the panel is activated, since its
// title is checked straight after opening. The lost panel is opened by its event instead and
// closes itself with time.
class StagePanels : public AdventurePage {
  protected:
    // A fight ended with "LastStage" at `last` and "CurStage" at `cur`; the cleared panel opens.
    PanelClearStage* OpenCleared(int last, int cur) {
        Store().SetInt(KeySave::LastStage, last);
        Store().SetInt(KeySave::CurStage, cur);
        Store().SetInt(KeySave::AdvState, 1);  // the lanes' last clear put the battle in training
        // Events logged by an earlier opening would otherwise be read as this one's.
        analytics.texts.clear();
        PanelClearStage* panel = Panel<PanelClearStage>();
        if (panel) panel->GetObject().SetActive(true);
        return panel;
    }
    // Types other than PanelClearStage are looked up as "PanelLoseAdv", so a third panel needs its
    // own name here. The result is null when the object is absent.
    template <typename T>
    T* Panel() {
        engine::Object* o =
            ObjectNamed(std::is_same_v<T, PanelClearStage> ? "PanelClearStage" : "PanelLoseAdv");
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::vector<std::string> StageEvents() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test. The part after the last slash is kept, in logged order.
        for (const std::string& line : analytics.texts)
            if (line.rfind("idle_popup/clear_stage_popup/stage_", 0) == 0)
                out.push_back(line.substr(line.rfind('/') + 1));
        return out;
    }
};

TEST_F(StagePanels, TheTitleTheStageEventsAndTheCountersOnClose) {
    LaunchInTraining(3);
    struct Case {
        int last, cur;
        // The title runs from LastStage + 1 to CurStage - 1: 3 and 7 give 4-6, 4 and 6 give just
        // 5. When CurStage directly follows LastStage, that stage itself is named: 3 and 4 give 4.
        const char* title;
        // The events do not share the title's range: 3 and 7 log stage_003 to stage_007, while 4
        // and 6 log stage_005 alone.
        std::vector<std::string> events;
        // Both counters end at the last stage the title names, so 3 and 7 close at 6.
        int afterClose;
    } cases[] = {
        {3,
         7,
         "REWARD STAGE 4-6",
         {"stage_003", "stage_004", "stage_005", "stage_006", "stage_007"},
         6},
        {3, 4, "REWARD STAGE 4", {"stage_004"}, 4},
        {4, 6, "REWARD STAGE 5", {"stage_005"}, 5},
        {0, 1, "REWARD STAGE 1", {"stage_001"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "LastStage " << c.last << ", CurStage " << c.cur);
        PanelClearStage* panel = OpenCleared(c.last, c.cur);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextOf(panel->txtStage), c.title);
        EXPECT_EQ(StageEvents(), c.events);
        // The flag stands at 1 while the reward waits and must be back at 0 after the close.
        EXPECT_EQ(Store().GetInt(KeySave::IsGetRWStage, 0), 1);
        const AdventureManager* manager = AdventureManager::instance.In(World()).handle.Get();
        EXPECT_EQ(TextOf(panel->txtCoinNum), std::to_string(manager->coin));
        EXPECT_EQ(TextOf(panel->txtExpNum), std::to_string(manager->exp));

        // The cases share one launch, so each pass has to close the panel for the next one to open
        // it afresh.
        ASSERT_TRUE(panel->btnCollect->Click());
        EXPECT_FALSE(panel->GetObject().ActiveSelf());
        EXPECT_EQ(Store().GetInt(KeySave::CurStage, -1), c.afterClose);
        EXPECT_EQ(Store().GetInt(KeySave::LastStage, -1), c.afterClose);
        EXPECT_EQ(Store().GetInt(KeySave::AdvState, -1), 1);
        EXPECT_EQ(Store().GetInt(KeySave::IsGetRWStage, -1), 0);
        EXPECT_TRUE(Shown(hud->BtnFight));
        EXPECT_TRUE(Shown(hud->toggleAuto));
    }
}

TEST_F(StagePanels, TheFirstClearStartsTheAfkChest) {
    LaunchInTraining(1);
    Store().DeleteKey(KeySave::StartTimeAfk);
    Store().DeleteKey(KeySave::StartTimeAfkLastLevel);
    PanelClearStage* panel = OpenCleared(0, 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Store().HasKey(KeySave::StartTimeAfk)) << "not before the reward is taken";
    panel->Collect();
    // No frame runs between Collect and this reading, so both refer to the same moment.
    const std::string now = engine::FormatDateTime(game_->GetEngine().Calendar().Now());
    EXPECT_EQ(Store().GetString(KeySave::StartTimeAfk), now);
    EXPECT_EQ(Store().GetString(KeySave::StartTimeAfkLastLevel), now);
    EXPECT_EQ(Store().GetInt(KeySave::LastStage, 0), 1);

    // A later clear leaves the chest's clock alone.
    game_->GetEngine().AdvanceCalendar(600);
    // The calendar has moved on by 600, so a rewritten start would no longer equal `now`.
    OpenCleared(1, 2)->Collect();
    EXPECT_EQ(Store().GetString(KeySave::StartTimeAfk), now);
}

TEST_F(StagePanels, ClearingTheLastStageHidesFightForGood) {
    LaunchInTraining(199);
    PanelClearStage* panel = OpenCleared(199, 200);
    ASSERT_NE(panel, nullptr);
    // The buttons are gone from the moment the panel opens. For earlier stages the close shows
    // them again, which must not happen here.
    EXPECT_FALSE(Shown(hud->BtnFight));
    EXPECT_FALSE(Shown(hud->toggleAuto));
    panel->Collect();
    EXPECT_FALSE(Shown(hud->BtnFight)) << "closing the panel does not bring Fight back";
    EXPECT_FALSE(Shown(hud->toggleAuto));
}

TEST_F(StagePanels, TheVideoMultiplierIsTwoThreeOrFive) {
    int drawn[101] = {};
    // The slots are indexed by multiplier. The expected counts 1, 15 and 84 add up to the 100
    // draws, so no other multiplier can occur.
    for (int r = 0; r < 100; ++r) ++drawn[PanelClearStage::MultiplierFor(r)];
    EXPECT_EQ(drawn[5], 1);
    EXPECT_EQ(drawn[3], 15);
    EXPECT_EQ(drawn[2], 84);

    LaunchInTraining(3);
    std::set<int> seen;
    // A 5 comes from one draw value in 100, so it takes many openings to meet all three
    // multipliers.
    for (int opening = 0; opening < 400; ++opening) {
        PanelClearStage* panel = OpenCleared(3, 4);
        ASSERT_NE(panel, nullptr);
        seen.insert(panel->x);
        EXPECT_EQ(TextOf(panel->txtX), fmt::format("X{}", panel->x));
        // The panel has to be inactive before the next activation counts as a new opening with a
        // new draw.
        panel->GetObject().SetActive(false);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 5}));
}

TEST_F(StagePanels, AWatchedVideoPaysTheMultipleOnce) {
    LaunchInTraining(3);
    PanelClearStage* panel = OpenCleared(3, 4);
    ASSERT_NE(panel, nullptr);
    const AdventureManager* manager = AdventureManager::instance.In(World()).handle.Get();
    // Both factors are read before any video, while the panel still shows this opening's draw.
    const int coin = manager->coin, x = panel->x;
    const int before = CoinManager::GetCoin(World());
    ASSERT_NE(Ads(), nullptr);
    for (int i = 0; i < 600 && !Ads()->IsRewardedVideoAvailable(); ++i) Frames(1);  // loading

    // An unfinished video pays nothing and leaves the panel open.
    ASSERT_TRUE(panel->btnCollectX->Click());
    ASSERT_TRUE(Ads()->IsShowingRewardedVideo());
    Ads()->AbandonVideoNow();
    Frames(2);
    EXPECT_TRUE(panel->GetObject().ActiveSelf());
    EXPECT_EQ(CoinManager::GetCoin(World()), before);

    // The abandoned video is used up, so another has to be available before the second tap.
    for (int i = 0; i < 600 && !Ads()->IsRewardedVideoAvailable(); ++i) Frames(1);
    ASSERT_TRUE(panel->btnCollectX->Click());
    Ads()->CompleteVideoNow();
    Frames(2);
    EXPECT_FALSE(panel->GetObject().ActiveSelf());
    // The multiple replaces the plain reward: 100 coins at X3 would add 300, not 400.
    EXPECT_EQ(CoinManager::GetCoin(World()), before + x * coin);
    EXPECT_EQ(Count(analytics.texts, "ads_all_game/ads_click_complete/ads_x2_clear_stage_idle"), 1);
    panel->Collect();  // a late tap on a closed panel
    EXPECT_EQ(CoinManager::GetCoin(World()), before + x * coin);
}

TEST_F(StagePanels, TheLostPanelClosesItselfAfterTwoSecondsAndAStepBack) {
    LaunchInTraining(59);
    // Stage 60 of a single fight was lost; Fight and Auto were away while it was fought.
    Store().SetInt(KeySave::CurStage, 60);
    Store().SetInt(KeySave::AdvState, 2);
    // Fight has to be away beforehand, or the check that it is shown after the close would prove
    // nothing.
    hud->FinishAllStage();
    Post(EventID::ShowLoseStageAdv);
    PanelLoseAdv* panel = Panel<PanelLoseAdv>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetObject().ActiveSelf());
    EXPECT_EQ(sounds.Count(SoundId::LoseAdv), 1);
    // It slides in from the right.
    const float restX = 0;
    EXPECT_GT(panel->Container->GetTransform().LocalPosition().x, restX + 1000);
    Seconds(1.0);
    EXPECT_NEAR(panel->Container->GetTransform().LocalPosition().x, restX, 1);

    // With the second already spent on the slide this makes 2.1 s, and the next step 2.3 s, so the
    // close must fall between the two.
    Seconds(1.1);
    EXPECT_TRUE(panel->GetObject().ActiveSelf()) << "2.1 s after it opened";
    Seconds(0.2);
    EXPECT_FALSE(panel->GetObject().ActiveSelf()) << "2.3 s after it opened";
    EXPECT_EQ(Store().GetInt(KeySave::CurStage, 0), 59);
    EXPECT_EQ(Store().GetInt(KeySave::AdvState, 0), 1);
    EXPECT_TRUE(Shown(hud->BtnFight));
}

}  // namespace
}  // namespace game::test
