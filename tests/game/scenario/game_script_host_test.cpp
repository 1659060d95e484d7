/*
 * Plays short text scripts on a real headless game and checks both the outcome and the wording of
 * failures. A script goes through ParseScript, and RunScript then carries out its steps on a
 * GameScriptHost, which owns the running game. The tests on the shared fixture keep their store in
 * memory, and several runs within one test act on the same game, so clicks, calendar moves and
 * adverts carry over from one run to the next. The kill and relaunch tests need a profile on disk
 * instead, so they make a host of their own on a temporary folder that is removed at the end.
 */
#include "game/scenario/game_script_host.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>

#include "engine/log/log.h"
#include "engine/services/ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_receiver.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/game.h"

namespace game {
namespace {

// A real headless game with one button added to the home scene: "BtnTest" captioned "PRESS".
class ScriptOnGame : public ::testing::Test {
  protected:
    std::unique_ptr<GameScriptHost> host;
    // Borrowed from the host, which must outlive it. After a relaunch the game has to be asked for
    // again, as the relaunch test does.
    Game* game = nullptr;
    int clicks = 0;

    // The store in memory gives each test a fresh profile, the fixed date makes calendar sums
    // repeatable, and the assets are found from the source folder whatever the working directory
    // is.
    static GameDef Def() {
        GameDef def;
        def.engine.storeInMemory = true;
        def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
        def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
        return def;
    }

    void SetUp() override {
        host = std::make_unique<GameScriptHost>(Def());
        // A game that did not start must end the setup here, before the lines below reach into it.
        ASSERT_TRUE(host->Started());
        game = &host->GetGame();
        engine::World& world = game->GetWorld();
        engine::Object* canvas = world.CreateObject("TestCanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::ClickReceiver>();
        engine::Object* button = world.CreateObject("BtnTest", canvas);
        auto* rt = button->AddComponent<engine::RectTransform>();
        // Centred on the 1080 x 1920 canvas, 300 x 120 covers x from 540 - 150 = 390 and y from
        // 960 - 60 = 900. The drawn checks below use this rectangle.
        rt->SetSizeDelta({300, 120});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
        engine::Object* caption = world.CreateObject("Caption", button);
        caption->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 120});
        // The tag colours the caption but is not part of its plain text: scripts look for PRESS,
        // and the drawn check looks for it in FFCC00.
        caption->AddComponent<engine::Text>()->SetText("<#FFCC00>PRESS");
        game->GetEngine().StepFrames(1);
    }

    // Parses and plays one script on the fixture's game, returning the outcome so that a test can
    // also expect a failure. A parse error is reported with EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    ScriptOutcome Run(const char* text) {
        ParsedScript script = ParseScript(text, "t.txt");
        EXPECT_TRUE(script.ok()) << (script.errors.empty() ? "" : script.errors[0]);
        return RunScript(script.steps, *host, {.fileName = "t.txt"});
    }
};

TEST_F(ScriptOnGame, TapsByNameAndByTextReachTheButton) {
    auto out =
        Run("tap BtnTest\n"
            "tap text:\"PRESS\"\n"
            "hold TestCanvas/BtnTest 0.5\n"
            "expect-text PRESS\n"
            "expect-key FirstTimePlay 1\n"
            "expect-event app_open\n");
    EXPECT_TRUE(out.passed) << out.failure;
    // One click each from the tap by name, the tap by text and the hold, which counts as a click
    // when it is let go.
    EXPECT_EQ(clicks, 3);
}

TEST_F(ScriptOnGame, WaitsAdvanceGameAndCalendarTime) {
    double before = game->GetWorld().Clock().Time();
    auto out = Run("wait 2\nadvance-calendar 1900\nwait-real 1\n");
    EXPECT_TRUE(out.passed) << out.failure;
    // 2 s of wait and 1 s of wait-real make 3 s of game time, as the time scale is 1. The calendar
    // step adds nothing here.
    EXPECT_NEAR(game->GetWorld().Clock().Time() - before, 3.0, 0.05);
    // 1900 s are 31 min 40 s, so 09:00:00 becomes 09:31:40. The two waits leave the virtual
    // calendar where it was.
    EXPECT_EQ(game->GetEngine().Calendar().Now().unixSeconds,
              engine::ParseDateTime("2026-12-23T09:31:40+00:00")->unixSeconds);
}

TEST_F(ScriptOnGame, FailuresSayWhatWasMissing) {
    struct Case {
        const char* script;
        const char* failure;
    };
    for (const Case& c : {
             Case{"tap BtnNowhere",
                  "t.txt:1: tap BtnNowhere\n  found no active object 'BtnNowhere'"},
             Case{"tap text:\"GO\"", "t.txt:1: tap text:\"GO\"\n  nothing on screen shows \"GO\""},
             Case{"tap Caption/..",
                  "t.txt:1: tap Caption/..\n  found no active object 'Caption/..'"},
             Case{"expect-key Heart 3", "t.txt:1: expect-key Heart 3\n  saw \"Heart\" = \"15\""},
             Case{"load Nowhere", "t.txt:1: load Nowhere\n  there is no scene named 'Nowhere'"},
             Case{"relaunch 5",
                  "t.txt:1: relaunch 5\n  a relaunch needs the saved profile on disk (the game "
                  "runs on a store in memory)"},
         }) {
        EXPECT_EQ(Run(c.script).failure, c.failure);
    }
    // Had '..' climbed to the parent, the tap on Caption/.. would have reached BtnTest and counted
    // here.
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptOnGame, DrawnChecksSeeThePixelsNotTheObjects) {
    engine::Text* caption = nullptr;
    // The home scene has texts of its own, so the caption is picked by its plain text, without the
    // colour tag.
    for (engine::Text* text : game->GetWorld().FindObjectsOfType<engine::Text>())
        if (text->PlainText() == "PRESS") caption = text;
    ASSERT_NE(caption, nullptr);
    // Must equal the size given in the drawn check below, which looks for the text at 60.
    caption->SetFontSize(60);
    const char* pressDrawn = "expect-drawn-text PRESS 60 390 900 300 120 FFCC00\n";
    auto drawn =
        Run("expect-drawn-text PLAY 96 240 1440 600 260 FFFFFF\n"
            "expect-drawn 400 905 280 110 FFFFFF 10 0.6\n");
    EXPECT_TRUE(drawn.passed) << drawn.failure;
    EXPECT_TRUE(Run(pressDrawn).passed);

    // Still there for the objects' own checks, but drawn fully transparent: nothing to see.
    caption->SetColor(engine::Color(1, 1, 1, 0));
    EXPECT_TRUE(Run("expect-text PRESS\n").passed);
    auto hidden = Run(pressDrawn);
    EXPECT_FALSE(hidden.passed);
    EXPECT_NE(hidden.failure.find("drawn: \"PRESS\" in #FFCC00 matches at best"), std::string::npos)
        << hidden.failure;

    // A rewarded video covers the screen with its own close button until it is closed.
    const char* closeButton = "expect-drawn 360 1100 360 100 4A78D0 30 0.8\n";
    // Looked for before the video as well, so that finding it later proves that the video drew it.
    EXPECT_FALSE(Run(closeButton).passed);
    auto* ads = game->GetWorld().GetServices().Get<engine::AdService>();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(Run("wait-real 1.5\n").passed);  // the advert loads
    ASSERT_TRUE(ads->ShowRewardedVideo([] {}));
    // One frame is stepped first so that the video's screen is up when the picture is taken.
    auto shown =
        Run("frames 1\n"
            "expect-drawn-text \"Sponsored break\" 84 100 560 880 200 FFFFFF\n");
    EXPECT_TRUE(shown.passed) << shown.failure;
    EXPECT_TRUE(Run(closeButton).passed);
    EXPECT_TRUE(Run("video abandon\n").passed);
    EXPECT_FALSE(Run(closeButton).passed);
}

// Steps within the parser's century can still add up past the dates a calendar holds.
TEST_F(ScriptOnGame, CalendarStepsLeavingTheYearsADateHoldsAreRefused) {
    const int64_t before = game->GetEngine().Calendar().Now().unixSeconds;
    // 3000000000 s are about 95 years, within the 100 years the parser allows, so the refusal
    // comes when the step is carried out.
    auto back = Run("advance-calendar -3000000000");  // 1931
    EXPECT_FALSE(back.passed);
    EXPECT_NE(back.failure.find("leaves the years 1970 to 9999"), std::string::npos)
        << back.failure;
    // Eighty steps of 99.8 years from 2026 pass the year 9999 at the 80th.
    std::string forward;
    // Ten lines more than needed: the run has to stop by itself at the 80th.
    for (int i = 0; i < 90; ++i) forward += "advance-calendar 3150000000\n";
    auto out = Run(forward.c_str());
    EXPECT_FALSE(out.passed);
    // Finding the text at position 0 means that the failure starts with it; the rest of the
    // message is left open.
    EXPECT_EQ(out.failure.rfind("t.txt:80: advance-calendar 3150000000\n  a calendar step", 0), 0u)
        << out.failure;
    // The 79 accepted steps stay in force and the refused one moves nothing. As the start was read
    // before the step back to 1931, this shows that it moved nothing either.
    EXPECT_EQ(game->GetEngine().Calendar().Now().unixSeconds, before + 79 * int64_t{3150000000});
}

TEST_F(ScriptOnGame, TestersChecksReadTheLiveGame) {
    engine::World& world = game->GetWorld();
    auto* bar = world.FindObject("BtnTest")->GetComponent<engine::Image>();
    // The button's image doubles as a progress bar, to give expect-fill an amount to read.
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillAmount(0.4f);
    engine::Object* hidden = world.CreateObject("PanelHidden", world.FindObject("TestCanvas"));
    hidden->SetActive(false);
    engine::log::Warning("a line the script looks for");
    auto out =
        Run("expect-time-scale 1\n"
            "expect-active TestCanvas/BtnTest\n"
            "expect-inactive PanelHidden\n"
            "expect-fill BtnTest 0.4\n"
            "expect-advert none\n"
            "expect-log \"warning: a line the script looks for\"\n"
            "expect-event app_open\n"
            "expect-key CurrentLevel 1\n"
            "set-calendar 2026-12-24T08:00:00+01:00\n");
    EXPECT_TRUE(out.passed) << out.failure;
    // 08:00 at an offset of +01:00 is 07:00 UTC, the same instant.
    EXPECT_EQ(game->GetEngine().Calendar().Now().unixSeconds,
              engine::ParseDateTime("2026-12-24T07:00:00Z")->unixSeconds);

    world.Clock().SetTimeScale(0);
    auto* ads = world.GetServices().Get<engine::AdService>();
    // wait-real goes by real time, so it ends and the advert loads although the game clock was
    // just stopped.
    ASSERT_TRUE(Run("wait-real 1.5\n").passed);  // the advert loads
    ASSERT_TRUE(ads->ShowRewardedVideo([] {}));
    out = Run("expect-time-scale 0\nexpect-advert video\n");
    EXPECT_TRUE(out.passed) << out.failure;
    EXPECT_EQ(Run("expect-advert none").failure,
              "t.txt:1: expect-advert none\n  adverts showing: \"video\"");
    // The object exists but is switched off, which is reported differently from a name that is not
    // found.
    EXPECT_EQ(Run("expect-active PanelHidden").failure,
              "t.txt:1: expect-active PanelHidden\n  'PanelHidden' is inactive");
    EXPECT_EQ(Run("expect-fill Caption 0.4").failure,
              "t.txt:1: expect-fill Caption 0.4\n  'Caption' has no image to fill");
    EXPECT_EQ(Run("set-calendar 1969-12-31T23:00:00+00:00").failure,
              "t.txt:1: set-calendar 1969-12-31T23:00:00+00:00\n  1969-12-31T23:00:00+00:00 is "
              "outside the years 1970 to 9999");
}

// A profile on disk in a folder of its own: another build's run may be going on at the same time.
struct DiskProfile {
    // Stays empty if the folder could not be made. A test has to check this before it uses the
    // profile.
    std::filesystem::path dir;
    DiskProfile() {
        // mkdtemp writes the real name over the six X in place, so it needs a writable string and
        // not a constant.
        std::string pattern = std::filesystem::temp_directory_path() / "latch-script-XXXXXX";
        if (mkdtemp(pattern.data())) dir = pattern;
    }
    ~DiskProfile() {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    // Unlike the fixture's definition this one names a data folder and no store in memory, because
    // a relaunch needs a saved profile.
    GameDef Def() const {
        GameDef def;
        def.engine.dataDir = dir;
        def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
        def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
        return def;
    }
};

// Killed at the save that writes 9 coins: before it the profile keeps its 5, after it the 9,
// and in neither case does the dead game's leaving (its pause and close) write anything more.
TEST(ScriptKill, TheNextLaunchFindsWhatTheKilledGameLastSaved) {
    struct Case {
        const char* when;
        const char* coins;
    };
    for (const Case& c : {Case{"before", "5"}, Case{"after", "9"}}) {
        SCOPED_TRACE(c.when);
        // Declared before the host, so it is destroyed after it: the folder goes only when the
        // game has ended.
        DiskProfile profile;
        ASSERT_FALSE(profile.dir.empty());
        GameScriptHost host(profile.Def());
        ASSERT_TRUE(host.Started());
        // The kill is armed after the first two keys are set, so the save it strikes is the one
        // for 9 coins. LastTimePlay is set an hour before the game's 09:00 start, so a stamp made
        // on leaving would show as a different value.
        const std::string script = fmt::format(
            "set-key Coins 5\n"
            "set-key LastTimePlay 2026-12-23T08:00:00+00:00\n"
            "kill-at-next-save {}\n"
            "set-key Coins 9\n"
            "relaunch 60\n"
            "expect-key Coins {}\n"
            // A player leaving stamps this; a killed game never left.
            "expect-key LastTimePlay 2026-12-23T08:00:00+00:00\n",
            c.when, c.coins);
        ParsedScript parsed = ParseScript(script, "k.txt");
        // The message after << is only evaluated when the check fails, so errors[0] is not read
        // from an empty list.
        ASSERT_TRUE(parsed.ok()) << parsed.errors[0];
        auto out = RunScript(parsed.steps, host, {.fileName = "k.txt"});
        EXPECT_TRUE(out.passed) << out.failure;
        EXPECT_FALSE(host.Killed());  // the relaunched game is alive
    }
}

TEST(ScriptRelaunch, TheProfileAndTheCalendarCarryOverToTheNextLaunch) {
    // A folder of its own: another build's run of this test may be going on at the same time.
    std::string pattern = std::filesystem::temp_directory_path() / "latch-relaunch-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    GameDef def;
    def.engine.dataDir = dir;
    def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
    def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
    // Opens the first launch on level 4. The definition stays the same for the relaunch, which
    // must still come up at home.
    def.startLevel = 4;
    {
        // The inner block ends the host before the folder is removed below.
        GameScriptHost host(def);
        ASSERT_TRUE(host.Started());
        ParsedScript script =
            ParseScript("frames 2\nrelaunch 1900\nexpect-key CurrentLevel 4\n", "r");
        ASSERT_TRUE(script.ok());
        auto out = RunScript(script.steps, host);
        EXPECT_TRUE(out.passed) << out.failure;
        // The game is asked for anew through the host, since the relaunch has replaced the one
        // that was running.
        EXPECT_EQ(host.GetGame().GetWorld().SceneName(), "MainMenu");  // home, not the level
        // Only the 1900 s spent away count; the two frames before the relaunch do not move the
        // calendar.
        EXPECT_EQ(host.GetGame().GetEngine().Calendar().Now().unixSeconds,
                  def.engine.virtualNow->unixSeconds + 1900);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
