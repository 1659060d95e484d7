// The puzzle level controller: which level it makes, the music and banner calls, the play-time
// accounting and the timing of the background battle's notices.

#include "game/puzzle/puzzle_manager.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/services/desktop_ad_service.h"
#include "game/core/background_battle.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/puzzle/level.h"
#include "tools/fixtures/recorders.h"

namespace game {
namespace {

// Runs the puzzle controller in an engine with an in-memory store and a calendar that starts at a
// fixed time, so elapsed play and fight time are set by the tests. A test first writes the stored
// keys and the fields of the shared battle, then loads the scene, which creates the controller and
// a notice log. After that it steps time and compares notices, banner, music, analytics or stored
// values. The order matters in the notice tests: the controller has to find the fight's data in
// place when the scene starts.
engine::DateTime Noon() {
    return *engine::ParseDateTime("2026-12-23T12:00:00+00:00");
}

// Keeps each announcement with its real time, which goes on while the game is paused. The log
// belongs to the scene, so each load begins with an empty one.
class NoticeLog : public engine::Behaviour {
  public:
    std::vector<std::pair<double, std::string>> notices;
    void Start() override {
        EventDispatcherExtension::RegisterListener(
            this, EventID::ShowNotiPuzzle, [this](const EventParam& p) {
                // The payload has to be a string; std::get throws if the event carries another
                // type.
                notices.emplace_back(GetWorld().Clock().RealtimeSinceStartup(),
                                     std::get<std::string>(p));
            });
    }
};

struct PuzzleFixture : ::testing::Test {
    // Declared before the ad service, which is constructed from this engine's world.
    engine::Engine engine{engine::EngineDef{.storeInMemory = true, .virtualNow = Noon()}};
    engine::FactoryTemplates templates;
    fixtures::MusicRecorder music;
    fixtures::AnalyticsRecorder analytics;
    // Another name for the recorder's own list, not a copy, so it shows entries added later.
    std::vector<std::string>& events = analytics.texts;
    engine::DesktopAdService ads{engine.GetWorld()};
    std::vector<int> levelsBuilt;
    // The adventure's simulated fight, as the puzzle reads it.
    BackgroundBattle battle;
    // Points at the object registered with the services. Assigning a new value to battle resets it
    // in place and leaves this pointer and the registration valid.
    BackgroundBattle* war = &battle;

    void SetUp() override {
        battle.hasRun = true;  // a fight was simulated in this launch unless a test says not
        for (int n = 1; n <= 30; ++n)
            templates.Register("Levels/level" + std::to_string(n),
                               [this, n](engine::World& w, engine::Object* parent) {
                                   levelsBuilt.push_back(n);
                                   engine::Object* root = w.CreateObject("level", parent);
                                   root->AddComponent<Level>();
                                   return root;
                               });
        engine.SetTemplates(&templates);
        engine.GetWorld().GetServices().Set<MusicPlayer>(&music);
        engine.GetWorld().GetServices().Set<AnalyticsLog>(&analytics);
        engine.GetWorld().GetServices().Set<BackgroundBattle>(&battle);
        // Only registers the scene; nothing is created until a test loads it, which leaves time to
        // fill the store and the battle.
        engine.GetWorld().RegisterScene("GamePlayPuzzle", [](engine::World& w) {
            w.CreateObject("PuzzleManager")->AddComponent<PuzzleManager>();
            w.CreateObject("Notices")->AddComponent<NoticeLog>();
        });
    }

    engine::SettingsStore& store() { return engine.Store(); }
    // Looks the log up anew on each call. The reference belongs to the current scene, so it must
    // not be kept across a load.
    std::vector<std::pair<double, std::string>>& notices() {
        return engine.Find("Notices")->GetComponent<NoticeLog>()->notices;
    }
    void StartLevel(int level) {
        // Written before the load, because the controller picks its level as the scene starts.
        store().SetInt(std::string(KeySave::CurrentLevel), level);
        engine.LoadScene("GamePlayPuzzle");
        engine.StepFrames(1);
    }
    // Stores a start time that lies the given number of seconds before the virtual now, as if the
    // fight had begun earlier.
    void FightStartedSecondsAgo(int seconds) {
        engine::DateTime start = engine.Calendar().Now();
        start.unixSeconds -= seconds;
        store().SetString(std::string(KeySave::TimeStartFightBG), engine::FormatDateTime(start));
    }
};

TEST_F(PuzzleFixture, FreshProfilePlaysLevelOneWithMusicIndexOne) {
    // Loads the scene directly instead of through StartLevel, so no current level is stored and
    // the default of 1 is what gets tested.
    engine.LoadScene("GamePlayPuzzle");
    engine.StepFrames(1);
    EXPECT_EQ(levelsBuilt, std::vector<int>{1});
    EXPECT_EQ(music.puzzleTracks, std::vector<int>{1});
    EXPECT_EQ(events, std::vector<std::string>{"puzzle_gameplay/play/play_level001"});
    EXPECT_TRUE(PuzzleManager::instance->g.IsAlive());
}

TEST_F(PuzzleFixture, BannerFromLevelElevenNoticeCheckFromSixteen) {
    struct Case {
        int level;
        bool banner;
        bool noticeExpected;
    };
    // Level 10 lies below both limits, 11 has the banner but no notice, and 16 has both.
    for (Case c : {Case{10, false, false}, Case{11, true, false}, Case{16, true, true}}) {
        // The ad service outlives the scene, so a banner from the previous case would otherwise
        // still be showing.
        ads.HideBanner();
        store().SetInt(std::string(KeySave::AdvState), 2);
        war->result = true;
        war->timeKillEnemy = 0;
        // The win takes 0 s and the fight began 10 s ago, so its notice is already due and 2 s of
        // stepping is enough to see it.
        FightStartedSecondsAgo(10);
        StartLevel(c.level);
        engine.StepSeconds(2);
        EXPECT_EQ(ads.IsBannerVisible(), c.banner) << "level " << c.level;
        EXPECT_EQ(notices().empty(), !c.noticeExpected) << "level " << c.level;
    }
    // Three digits need no padding, unlike level 1, which is logged as play_level001.
    EXPECT_EQ(PuzzleManager::PlayLevelText(123), "play_level123");
}

TEST_F(PuzzleFixture, ClearedNoticeWaitsForTheSimulatedMomentEvenWhilePaused) {
    struct Case {
        int startedAgo;
        double expectAfter;
    };
    // The win comes 100 s into the fight. Started 30 s ago, it is 70 s away; started 200 s ago, it
    // is already past, and the notice comes after about 1 s.
    for (Case c : {Case{30, 70.0}, Case{200, 1.0}}) {
        store().SetInt(std::string(KeySave::AdvState), 2);
        store().SetInt(std::string(KeySave::CurStage), 12);
        war->result = true;
        war->curPushStage = 0;
        war->timeKillEnemy = 100;
        FightStartedSecondsAgo(c.startedAgo);
        StartLevel(20);
        engine.GetWorld().Clock().SetTimeScale(0);  // the pause panel is open
        double begin = engine.GetWorld().Clock().RealtimeSinceStartup();
        // Steps one second beyond the expected moment, so a late notice is missing here and a
        // repeated one breaks the count of one.
        engine.StepSeconds(c.expectAfter + 1, 0.1);
        ASSERT_EQ(notices().size(), 1u) << "started " << c.startedAgo << " s ago";
        EXPECT_EQ(notices()[0].second, "Stage 12 cleared on Adventure mode.");
        // Time moves in steps of 0.1 s, so the notice can only be placed to about one step.
        EXPECT_NEAR(notices()[0].first - begin, c.expectAfter, 0.15);
        // The next case uses the same clock and has to start unpaused.
        engine.GetWorld().Clock().SetTimeScale(1);
    }
}

TEST_F(PuzzleFixture, AutoPushAnnouncesEachStageThenTheEnd) {
    store().SetInt(std::string(KeySave::AdvState), 3);
    store().SetInt(std::string(KeySave::CurStage), 10);
    // The run begins at stage 10 and stageEnd names the stage where it falls, so 10 and 11 give
    // cleared notices and 12 gives the failure.
    war->curPushStage = 10;
    war->stageEnd = 12;
    war->result = false;
    war->timePassLevel = {5, 10, 20};  // stages 10, 11 cleared; falls at 12
    FightStartedSecondsAgo(0);
    StartLevel(20);
    engine.StepSeconds(60, 0.1);
    ASSERT_EQ(notices().size(), 3u);
    EXPECT_EQ(notices()[0].second, "Stage 10 cleared on Adventure mode.");
    EXPECT_EQ(notices()[1].second, "Stage 11 cleared on Adventure mode.");
    EXPECT_EQ(notices()[2].second, "Stage 12 failed. Auto fight end!");
    // The first two notices must be at least 16 s apart, less 0.15 s for the step size.
    EXPECT_GE(notices()[1].first - notices()[0].first, 16 - 0.15);
    // The controller moves the shared stage forward as it announces, from 10 to the stage where
    // the run ended.
    EXPECT_EQ(war->curPushStage, 12);
}

TEST_F(PuzzleFixture, AFightNotSimulatedInThisLaunchIsNotAnnounced) {
    // After a relaunch "AdvState" still names the fight, but its results were in memory only.
    for (int advState : {2, 3}) {
        // Replaces the battle that SetUp marked as run, and does so on each pass, so neither state
        // starts with leftover results.
        battle = BackgroundBattle{};
        store().SetInt(std::string(KeySave::AdvState), advState);
        // The fight began long enough ago that a result would normally be due; only the missing
        // simulation keeps the log empty.
        FightStartedSecondsAgo(100);
        StartLevel(20);
        engine.StepSeconds(30, 0.1);
        for (const auto& [when, text] : notices())
            ADD_FAILURE() << "AdvState " << advState << ": " << text;
    }
}

TEST_F(PuzzleFixture, AnAutoRunThatClearedTheLastRowEndsWithItsClearedNotice) {
    struct Case {
        int firstStage;
        std::vector<float> timePassLevel;
        std::vector<std::string> expected;
    };
    // Three times starting at stage 198 cover 198, 199 and 200; one time starting at 200 covers
    // just that stage. Both runs end on 200, and the last text must be a cleared notice.
    const Case cases[] = {
        {198,
         {5, 10, 15},
         {PuzzleManager::ClearedNotice(198), PuzzleManager::ClearedNotice(199),
          PuzzleManager::ClearedNotice(200)}},
        {200, {5}, {PuzzleManager::ClearedNotice(200)}},
    };
    for (const Case& c : cases) {
        store().SetInt(std::string(KeySave::AdvState), 3);
        store().SetInt(std::string(KeySave::CurStage), c.firstStage);
        war->startStage = war->curPushStage = c.firstStage;
        // No stage was lost: stageEnd stays 0 and result is true, so no failure text may follow.
        war->stageEnd = 0;
        war->result = true;
        war->timeKillEnemy = 5;
        war->timePassLevel = c.timePassLevel;
        FightStartedSecondsAgo(0);
        StartLevel(20);
        engine.StepSeconds(80, 0.1);
        std::vector<std::string> texts;
        for (const auto& [when, text] : notices()) texts.push_back(text);
        // Comparing the whole list also catches a missing, repeated or extra closing notice.
        EXPECT_EQ(texts, c.expected) << "from stage " << c.firstStage;
    }
}

TEST_F(PuzzleFixture, LeavingTheSceneCancelsPendingNotices) {
    store().SetInt(std::string(KeySave::AdvState), 2);
    war->result = false;
    // The defeat is due 50 s after the start, so it is still pending when the scene changes, and
    // the 60 s of stepping below goes past it.
    war->timeKillHero = 50;
    FightStartedSecondsAgo(0);
    StartLevel(20);
    // The new scene has its own listener under the same name, so a notice posted after the change
    // would be recorded here.
    engine.GetWorld().RegisterScene(
        "MainMenu", [](engine::World& w) { w.CreateObject("Notices")->AddComponent<NoticeLog>(); });
    engine.LoadScene("MainMenu");
    engine.StepSeconds(60, 0.1);
    EXPECT_TRUE(notices().empty());
}

TEST_F(PuzzleFixture, PlayTimeIsAddedOnceAcrossTwoPauses) {
    StartLevel(3);
    store().SetString(std::string(KeySave::TimeStartPuzzle),
                      engine::FormatDateTime(engine.Calendar().Now()));
    // 450 s is seven and a half minutes; only the 7 whole minutes are stored.
    engine.AdvanceCalendar(7 * 60 + 30);
    engine.GetWorld().SetApplicationPaused(true);
    engine.GetWorld().SetApplicationPaused(false);
    // The first pause has used up the stored start time, so this one finds nothing to add;
    // counting the span twice would give 14.
    engine.GetWorld().SetApplicationPaused(true);
    EXPECT_EQ(store().GetInt(std::string(KeySave::TimePlayPuzzle)), 7);
    EXPECT_EQ(store().GetString(std::string(KeySave::TimeStartPuzzle)), "");
}

TEST_F(PuzzleFixture, ClockSetBackAddsNoNegativeTime) {
    StartLevel(3);
    store().SetInt(std::string(KeySave::TimePlayPuzzle), 5);
    store().SetString(std::string(KeySave::TimeStartPuzzle),
                      engine::FormatDateTime(engine.Calendar().Now()));
    // An hour backwards would be -60 minutes and would turn the stored 5 into -55; the total has
    // to stay as it was.
    engine.AdvanceCalendar(-3600);
    engine.GetWorld().SetApplicationPaused(true);
    EXPECT_EQ(store().GetInt(std::string(KeySave::TimePlayPuzzle)), 5);
}

}  // namespace
}  // namespace game
