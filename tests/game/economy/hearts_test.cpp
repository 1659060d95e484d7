// Hearts and their regeneration: first run, the per-second countdown in real time, the
// launch catch-up for time away, the cap at 10 and what survives a relaunch.

#include "economy_fixture.h"

#include <algorithm>
#include <climits>

#include "engine/log/log.h"
#include "game/core/shared_state.h"
#include "game/economy/first_run.h"
#include "game/economy/heart_manager.h"
#include "game/economy/x2_speed_puzzle_mng.h"

namespace game::testing {
namespace {

using Hearts = EconomyFixture;

TEST_F(Hearts, FirstLaunchGrantsFifteenHeartsTwentyChargesAndRunsNoCountdown) {
    Launch();
    EXPECT_EQ(HeartManager::GetHeart(world()), 15);
    EXPECT_EQ(X2SpeedPuzzleMng::GetX2Num(world()), 20);
    EXPECT_EQ(store().GetInt(KeySave::FirstTimePlay), 1);
    EXPECT_EQ(templatesBuilt, 1);
    // 700 s is longer than the 600 s a heart takes, so a countdown running at 15 would show here
    // as a sixteenth heart.
    Run(700);
    EXPECT_EQ(HeartManager::GetHeart(world()), 15);
    EXPECT_FALSE(countdown()->countDowning);
    // The grant is once in the game's life, whoever asks again.
    EXPECT_FALSE(FirstRun::ApplyDefaults(world()));
    // FirstTimePlay is already in the store, so the second launch reads back the saved 15 and 20
    // instead of adding to them.
    Relaunch(0);
    EXPECT_EQ(HeartManager::GetHeart(world()), 15);
    EXPECT_EQ(X2SpeedPuzzleMng::GetX2Num(world()), 20);
}

TEST_F(Hearts, RegeneratesInRealTimeWritesTheStoreInStepsAndStopsAtTen) {
    StoredProfile(9, 600);
    Launch();
    world().Clock().SetTimeScale(0);  // the pause panel is open: real time still counts
    std::vector<int> written;
    // Starting from the stored 600 keeps that initial value out of `written`, which takes changes
    // only.
    int last = store().GetInt(KeySave::TimeCountDownHeart);
    bool tickWritesPending = true;
    // 601 s of quarter-second frames: 600 one-second ticks lead to the credit, and the extra
    // second makes sure the last of them lands inside the loop.
    for (int frame = 0; frame < 601 * 4; ++frame) {
        engine->Step(kFrame);
        int stored = store().GetInt(KeySave::TimeCountDownHeart);
        if (stored == last) continue;
        written.push_back(stored);
        last = stored;
        // The countdown is saved with the next group of writes, not on every tick...
        if (stored != 600 && store().PendingChanges() == 0) tickWritesPending = false;
    }
    // The stored value drops by ten as far as 10 and then by one, so 600 ticks give 59 + 9 writes,
    // and the reset makes 69 entries.
    std::vector<int> expected;
    for (int t = 590; t >= 10; t -= 10) expected.push_back(t);
    for (int t = 9; t >= 1; --t) expected.push_back(t);
    expected.push_back(600);  // ...and the credited heart resets it, saved
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(tickWritesPending);
    EXPECT_EQ(store().PendingChanges(), 0u);
    EXPECT_EQ(HeartManager::GetHeart(world()), 10);
    EXPECT_EQ(store().GetInt(KeySave::Heart), 10);
    EXPECT_FALSE(countdown()->countDowning);
    EXPECT_EQ(countdown()->time, 600);
    // One credited heart posts one event of each kind; the ticks before it post none.
    EXPECT_EQ(uiEvents().main, 1);
    EXPECT_EQ(uiEvents().gamePlay, 1);
    EXPECT_EQ(uiEvents().order,
              (std::vector<EventID>{EventID::UpdateUIMain, EventID::UpdateUIGamePlay}));
    // Capped: nothing more arrives while the balance is 10.
    Run(1300);
    EXPECT_EQ(HeartManager::GetHeart(world()), 10);
}

TEST_F(Hearts, SeveralHeartsInARowKeepCountingAndShareTheCountdownValue) {
    StoredProfile(7, 30);
    Launch();
    // Stopping half a second short keeps the check between ticks: 29 ticks bring 30 down to 1, and
    // the 30th, inside the next Run, credits the heart.
    Run(29.5);
    EXPECT_EQ(HeartManager::GetHeart(world()), 7);
    EXPECT_EQ(SaveTemp::timeCountHeart, 1);
    Run(1);
    EXPECT_EQ(HeartManager::GetHeart(world()), 8);
    EXPECT_TRUE(countdown()->countDowning);
    // A credit below the cap restarts the countdown from the full 600, so the next heart takes a
    // whole interval.
    Run(600);
    EXPECT_EQ(HeartManager::GetHeart(world()), 9);
    Run(600);
    EXPECT_EQ(HeartManager::GetHeart(world()), 10);
    EXPECT_FALSE(countdown()->countDowning);
    EXPECT_EQ(uiEvents().main, 3);
}

TEST_F(Hearts, SpendingAndGrantingStartsAndStopsTheCountdown) {
    StoredProfile(10, 600);
    Launch();
    EXPECT_FALSE(countdown()->countDowning);
    HeartManager::AddHeart(world(), -1);  // a lost level at 10
    EXPECT_EQ(CountDownHeart::CountdownText(countdown()->time), "10:00");
    Run(1.05);
    EXPECT_TRUE(countdown()->countDowning);
    EXPECT_EQ(countdown()->time, 599);

    // The cap of 10 limits regeneration, not grants: 9 + 3 is kept as 12. Getting there stops the
    // countdown and stores 600 again, so the second already counted is dropped.
    HeartManager::AddHeart(world(), 3);  // rewarded video: 12, no countdown
    EXPECT_EQ(HeartManager::Heart(), 12);
    EXPECT_FALSE(countdown()->countDowning);
    EXPECT_EQ(store().GetInt(KeySave::TimeCountDownHeart), 600);
    Run(5);
    EXPECT_EQ(countdown()->time, 600);

    // 12 - 40 would be -28; the balance stops at 0, and that is also what reaches the store.
    HeartManager::AddHeart(world(), -40);  // never below 0
    EXPECT_EQ(HeartManager::Heart(), 0);
    EXPECT_EQ(store().GetInt(KeySave::Heart), 0);
    HeartManager::AddHeart(world(), -1);
    EXPECT_EQ(HeartManager::Heart(), 0);
    Run(600.05);
    EXPECT_EQ(HeartManager::Heart(), 1);

    // SaveHeart sets the balance and leaves the countdown alone.
    HeartManager::SaveHeart(world(), 12);
    // AddHeart cleared this flag when it brought the balance to 12; SaveHeart with the same 12
    // does not.
    EXPECT_TRUE(countdown()->countDowning);
}

// One row of the catch-up table. `left` and `leftAfter` are the seconds until the next heart,
// before and after the time away; after a clock set back, `leftAfter` may exceed the 600 s
// interval.
struct AwayCase {
    const char* name;
    int hearts;
    int left;
    int64_t away;  // seconds; negative: the device clock was set back
    int heartsAfter;
    int leftAfter;
    bool counting;
};

// Time away is split by 600: whole intervals become hearts up to 10, and the rest comes off the
// countdown. For 1900 s with 250 left, that is 3 hearts and 100 s over, leaving 150. Negative time
// gives no hearts, and its remainder keeps its sign: -50 turns 250 into 300. -3'000'000'000 is
// first limited to INT32_MIN, whose remainder is -248, hence 498.
TEST_F(Hearts, LaunchCreditsTimeAwayAndKeepsOnlyTheRemainder) {
    for (AwayCase c : {
             AwayCase{"1900 s away, 250 left", 3, 250, 1900, 6, 150, true},
             AwayCase{"700 s away, 80 left", 3, 80, 700, 4, 80, true},
             AwayCase{"3000 s away at 8", 8, 300, 3000, 10, 300, false},
             AwayCase{"away less than one interval", 5, 400, 350, 5, 50, true},
             // A clock set back lengthens the countdown by the negative remainder.
             AwayCase{"clock set back 50 s", 3, 250, -50, 3, 300, true},
             AwayCase{"clock set back past the interval", 3, 580, -100, 3, 680, true},
             AwayCase{"clock set back whole intervals", 3, 250, -86400, 3, 250, true},
             AwayCase{"clock set back 1 day and 50 s", 3, 250, -86450, 3, 300, true},
             AwayCase{"clock set back beyond the int range", 3, 250, -3'000'000'000, 3, 498, true},
             AwayCase{"full balance away", 10, 600, 5000, 10, 600, false},
         }) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the old engine must let go of the store before its
        // directory is wiped. The calendar also goes back to noon, because Relaunch moves `now`.
        engine.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        now = Noon();
        Open();
        StoredProfile(c.hearts, c.left);
        Relaunch(c.away);
        EXPECT_EQ(HeartManager::GetHeart(world()), c.heartsAfter);
        EXPECT_EQ(store().GetInt(KeySave::TimeCountDownHeart), c.leftAfter);
        EXPECT_EQ(countdown()->time, c.leftAfter);
        // `timeAfk` is limited to the int range while `timeSpan` keeps the full difference, so the
        // two part only in the -3'000'000'000 case.
        EXPECT_EQ(countdown()->timeAfk, std::clamp<int64_t>(c.away, INT32_MIN, INT32_MAX));
        EXPECT_EQ(countdown()->timeSpan.count(), c.away);
        // The countdown values are compared before this run, since its first tick would already
        // lower them by one.
        Run(1.05);
        EXPECT_EQ(countdown()->countDowning, c.counting);
    }
}

TEST_F(Hearts, UnreadableOrMissingLastTimePlayMeansNoCatchUp) {
    for (const char* stored :
         std::vector<const char*>{"", "yesterday", "2026-12-23 11:00:00", nullptr}) {
        SCOPED_TRACE(stored ? stored : "(absent)");
        engine.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Open();
        StoredProfile(3, 250);
        // StoredProfile has just written a valid stamp, so each case has to replace or delete it
        // before the home scene loads and reads it.
        if (stored)
            store().SetString(KeySave::LastTimePlay, stored);
        else
            store().DeleteKey(KeySave::LastTimePlay);
        store().Save();
        engine::log::ScopedLogCapture log;
        Launch();
        EXPECT_EQ(HeartManager::GetHeart(world()), 3);
        EXPECT_EQ(countdown()->timeAfk, 0);
        EXPECT_EQ(countdown()->time, 250);
    }
}

TEST_F(Hearts, AStoredDateFromTheFarPastCapsAtTenWithoutOverflow) {
    StoredProfile(2, 600);
    store().SetString(KeySave::LastTimePlay, "0001-01-01T00:00:00+00:00");
    store().Save();
    // No scene has loaded yet, so there is no countdown to write a new stamp while the engine
    // closes, and the year 1 date is still stored at the next launch.
    Relaunch(0);
    EXPECT_EQ(HeartManager::GetHeart(world()), 10);
    // About 2025 years are some 64 billion seconds, far over the int range, so the value stops at
    // its maximum; the hearts from it are cut to 10.
    EXPECT_EQ(countdown()->timeAfk, INT32_MAX);
}

TEST_F(Hearts, ClosingMidCountdownKeepsTheLastStoredStepAndTheCatchUpRunsOncePerProcess) {
    StoredProfile(4, 600);
    Launch();
    Run(35);
    EXPECT_EQ(countdown()->time, 565);
    // Closing saves the pending countdown with the time stamp.
    Relaunch(0);
    // The last stored step before 565 was 570, so closing here gives five counted seconds back to
    // the countdown.
    EXPECT_EQ(countdown()->time, 570);
    EXPECT_EQ(engine::ParseDateTime(store().GetString(KeySave::LastTimePlay))->unixSeconds,
              now.unixSeconds);

    // Scene changes keep the one countdown; a copy in a scene removes itself.
    CountDownHeart* first = countdown();
    engine->GetWorld().RegisterScene("WithCopy", [](engine::World& w) {
        w.CreateObject("copy")->AddComponent<CountDownHeart>();
        CountDownHeart::Instance(w);
    });
    // 5000 s holds eight intervals, so a second catch-up would lift the balance from 4 to the cap;
    // it has to stay at 4 below.
    engine->AdvanceCalendar(5000);  // would credit hearts if the catch-up ran again
    engine->LoadScene("GamePlayPuzzle");
    engine->StepFrames(2);
    engine->LoadScene("WithCopy");
    engine->StepFrames(2);
    EXPECT_EQ(countdown(), first);
    EXPECT_EQ(world().FindObjectsOfType<CountDownHeart>().size(), 1u);
    EXPECT_EQ(CountDownHeart::Instance(world()), first);
    EXPECT_EQ(HeartManager::GetHeart(world()), 4);
    // The counter belongs to the fixture and survives Relaunch: one build for each of the two
    // launches, none for the scene changes.
    EXPECT_EQ(templatesBuilt, 2);  // once per process
    EXPECT_EQ(world().Clock().TargetFrameRate(), 60);
}

TEST_F(Hearts, PauseWritesTheTimeStampThatTheNextLaunchCredits) {
    StoredProfile(3, 600);
    Launch();
    engine->AdvanceCalendar(100);
    world().SetApplicationPaused(true);
    EXPECT_EQ(store().PendingChanges(), 0u);
    auto stamp = engine::ParseDateTime(store().GetString(KeySave::LastTimePlay));
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->unixSeconds, Noon().unixSeconds + 100);
    // The stamp keeps the calendar's own offset, +01:00 or 60 minutes, rather than turning into
    // UTC.
    EXPECT_EQ(stamp->offsetMinutes, 60);
}

TEST(CountdownText, TwoDigitMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (Case c : {Case{600, "10:00"}, Case{59, "00:59"}, Case{0, "00:00"}, Case{61, "01:01"},
                   Case{3599, "59:59"}})
        EXPECT_EQ(CountDownHeart::CountdownText(c.seconds), c.text);
}

}  // namespace
}  // namespace game::testing
