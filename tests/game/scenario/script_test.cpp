/*
 * Tests the script language without a real game, first its parsing and then its running. The
 * parsing tests give lines to ParseScript and read back the steps or the located errors. The
 * running tests play parsed steps through RunScript on a fake host, whose time moves by counted
 * frames, 60 to a second, so that limits and stopping points can be checked exactly. A test sets
 * the fake's public fields before a run and reads its frame count and recorded calls afterwards. A
 * host used for several runs keeps its state between them.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>

#include "engine/store/settings_store.h"
#include "game/scenario/script.h"
#include "game/scenario/script_runner.h"

namespace game {
namespace {

TEST(ScriptParse, ReadsEveryStepWithItsArguments) {
    ParsedScript s = ParseScript(
        "# first launch\n"
        "load MainMenu\n"
        "frames 30   # settle\n"
        "wait 1.5\n"
        "wait-real 2\n"
        "advance-calendar -60\n"
        "tap text:\"START GAME\"\n"
        "hold Canvas/BtnNext 1.2\n"
        "drag Slider 0 -3\n"
        "expect-key Heart 15\n"
        "expect-text \"LEVEL \\\"1\\\"\"\n"
        "screenshot out/home.png\r\n",
        "first.txt");
    // The message is evaluated only on failure, so errors[0] is not touched when the list is
    // empty.
    ASSERT_TRUE(s.ok()) << s.errors[0];
    ASSERT_EQ(s.steps.size(), 11u);
    EXPECT_EQ(s.steps[0].verb, ScriptVerb::Load);
    EXPECT_EQ(s.steps[0].text, "MainMenu");
    EXPECT_EQ(s.steps[0].line, 2);
    // The comment after the number is cut off and does not reach the argument.
    EXPECT_EQ(s.steps[1].frames, 30);
    EXPECT_DOUBLE_EQ(s.steps[2].seconds, 1.5);
    // The calendar may go back, so a negative number is fine here, while wait refuses one.
    EXPECT_DOUBLE_EQ(s.steps[4].seconds, -60);
    // The text: prefix makes the target something shown on screen; without it the value is an
    // object's name or path, as in the hold below.
    EXPECT_EQ(s.steps[5].target.kind, ScriptTarget::Kind::Text);
    EXPECT_EQ(s.steps[5].target.value, "START GAME");
    EXPECT_EQ(s.steps[6].target.value, "Canvas/BtnNext");
    EXPECT_DOUBLE_EQ(s.steps[6].seconds, 1.2);
    EXPECT_FLOAT_EQ(s.steps[7].dy, -3.f);
    EXPECT_DOUBLE_EQ(s.steps[7].seconds, 0.3);  // default drag time
    EXPECT_EQ(s.steps[8].expected, "15");
    // A backslash before a quote keeps the quote in the text instead of closing it.
    EXPECT_EQ(s.steps[9].text, "LEVEL \"1\"");
    EXPECT_EQ(s.steps[10].text, "out/home.png");
    // The source is kept for failure messages. The last line ends in a carriage return and a line
    // feed, and neither may be left in it.
    EXPECT_EQ(s.steps[10].source, "screenshot out/home.png");
}

TEST(ScriptParse, DrawnChecksReadWhereWhatColourAndHowMuch) {
    ParsedScript s = ParseScript(
        "expect-drawn 330 1080 420 140 46C35A\n"
        "expect-drawn 0 0 1080 1920 \"#2b3650\" 12 0.25\n"
        "expect-drawn-text \"Reward earned!\" 64 100 780 880 200 FFFFFF 30\n",
        "d.txt");
    ASSERT_TRUE(s.ok()) << s.errors[0];
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(s.steps[0].verb, ScriptVerb::ExpectDrawn);
    // The four numbers are x, y, width and height in canvas units: 330 1080 420 140.
    EXPECT_FLOAT_EQ(s.steps[0].canvasRect.y, 1080);
    EXPECT_FLOAT_EQ(s.steps[0].canvasRect.w, 420);
    EXPECT_EQ(s.steps[0].colour, (engine::Rgb8{0x46, 0xC3, 0x5A}));
    EXPECT_EQ(s.steps[0].tolerance, 40);  // defaults
    EXPECT_FLOAT_EQ(s.steps[0].minFraction, 0.5f);
    // This colour is quoted because a bare '#' would start a comment. Small hex digits are read
    // like capitals.
    EXPECT_EQ(s.steps[1].colour, (engine::Rgb8{0x2B, 0x36, 0x50}));
    EXPECT_EQ(s.steps[1].tolerance, 12);
    EXPECT_FLOAT_EQ(s.steps[1].minFraction, 0.25f);
    EXPECT_EQ(s.steps[2].verb, ScriptVerb::ExpectDrawnText);
    EXPECT_EQ(s.steps[2].text, "Reward earned!");
    // The text form takes its size before the rectangle, so 64 is the size and 100 780 880 200 the
    // rectangle, with the tolerance last.
    EXPECT_FLOAT_EQ(s.steps[2].textSize, 64);
    EXPECT_FLOAT_EQ(s.steps[2].canvasRect.h, 200);
    EXPECT_EQ(s.steps[2].tolerance, 30);
}

TEST(ScriptParse, BadLinesNameTheFileLineAndProblem) {
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c : {
             Case{"jump BtnStart", "s.txt:1: unknown step 'jump'"},
             Case{"frames 0", "s.txt:1: '0' is not a whole number of at least 1"},
             Case{"wait soon", "s.txt:1: 'soon' is not a number of seconds"},
             Case{"wait -1", "s.txt:1: '-1' is not a number of seconds"},
             Case{"tap", "s.txt:1: expected: tap NAME | tap text:\"TEXT\""},
             Case{"expect-text \"LEVEL 1", "s.txt:1: a quoted text is not closed"},
             Case{"drag Slider 1", "s.txt:1: expected: drag TARGET DX DY [SECONDS]"},
             Case{"expect-key Heart", "s.txt:1: expected: expect-key KEY VALUE"},
             Case{"relaunch soon", "s.txt:1: 'soon' is not a number of seconds"},
             Case{"video watch", "s.txt:1: expected: video finish | abandon | close"},
             // Calendar steps past a century overflowed the calendar into negative years.
             Case{"relaunch 1e30",
                  "s.txt:1: '1e30' is beyond the 3155760000 seconds (100 years) a relaunch may "
                  "skip"},
             Case{"advance-calendar -9.2e18",
                  "s.txt:1: '-9.2e18' is beyond the 3155760000 seconds (100 years) the calendar "
                  "may move at once"},
             // A bare '#' starts a comment, so the colour is missing.
             Case{"expect-drawn 0 0 10 10 #46C35A",
                  "s.txt:1: expected: expect-drawn X Y W H COLOUR [TOLERANCE [MIN_FRACTION]]"},
             Case{"expect-drawn 0 0 -5 10 46C35A",
                  "s.txt:1: '0 0 -5 10' is not a rectangle X Y W H"},
             Case{"expect-drawn 0 0 5 10 green", "s.txt:1: 'green' is not a colour #RRGGBB"},
             Case{"expect-drawn 0 0 5 10 46C35A 300",
                  "s.txt:1: '300' is not a colour tolerance from 0 to 255"},
             Case{"expect-drawn 0 0 5 10 46C35A 40 1.5",
                  "s.txt:1: '1.5' is not a fraction above 0 and at most 1"},
             Case{"expect-drawn-text Close 0 0 0 10 10 FFFFFF", "s.txt:1: '0' is not a text size"},
             Case{"expect-drawn-text Close 60 0 0 10 FFFFFF",
                  "s.txt:1: expected: expect-drawn-text \"TEXT\" SIZE X Y W H COLOUR "
                  "[TOLERANCE]"},
         }) {
        ParsedScript s = ParseScript(c.line, "s.txt");
        // Exactly one error per line: parsing a line stops at its first problem and does not
        // report it twice.
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0], c.error);
    }
    // Every bad line is reported, not just the first.
    EXPECT_EQ(ParseScript("bad\nframes 1\nworse\n", "s").errors.size(), 2u);
    // An unreadable file is reported through the same error list as a bad line, but with no line
    // number. Reading with at(0) throws if the list is empty, so a missing error fails the test.
    EXPECT_EQ(LoadScript("/nonexistent/x.txt").errors.at(0),
              "/nonexistent/x.txt: cannot open the script file");
    // A folder reads as nothing at all, which must not pass for a script of no steps.
    EXPECT_EQ(LoadScript("/tmp").errors.at(0), "/tmp: is a folder, not a script file");
}

TEST(ScriptParse, ReadsTheTestersChecksWaitsAndFaults) {
    ParsedScript s = ParseScript(
        "expect-time-scale 0\n"
        "expect-active Canvas/PanelWin\n"
        "expect-inactive PanelLose\n"
        "expect-fill Bar/Fill 0.25\n"
        "expect-fill Bar/Fill 1 0.1\n"
        "expect-advert interstitial\n"
        "expect-event Sum_Coin Sum_Coins_Addition 250\n"
        "expect-event app_open\n"
        "expect-log \"cannot open\"\n"
        "wait-until key Heart 8 1300\n"
        "wait-until text \"LEVEL 2\"\n"
        "set-calendar 2026-12-24T08:00:00+01:00\n"
        "relaunch -3600\n"
        "kill-at-next-save before\n",
        "t.txt");
    ASSERT_TRUE(s.ok()) << s.errors[0];
    // Fourteen lines, none of them a comment, so step i comes from line i + 1.
    ASSERT_EQ(s.steps.size(), 14u);
    const auto& st = s.steps;
    EXPECT_EQ(st[0].verb, ScriptVerb::ExpectTimeScale);
    EXPECT_DOUBLE_EQ(st[0].number, 0);
    EXPECT_EQ(st[1].text, "Canvas/PanelWin");
    EXPECT_EQ(st[2].verb, ScriptVerb::ExpectInactive);
    EXPECT_DOUBLE_EQ(st[3].number, 0.25);
    // With no margin given, a fill amount may be off by 0.005; the next line sets its own.
    EXPECT_DOUBLE_EQ(st[3].margin, 0.005);  // default
    EXPECT_DOUBLE_EQ(st[4].margin, 0.1);
    EXPECT_EQ(st[5].text, "interstitial");
    EXPECT_EQ(st[6].text, "Sum_Coin");
    // With three arguments the step holds the event's name, a parameter and the value wanted of
    // it.
    EXPECT_EQ(st[6].param, "Sum_Coins_Addition");
    EXPECT_EQ(st[6].expected, "250");
    EXPECT_EQ(st[7].param, "");
    // An empty parameter means that the event's name alone is checked.
    EXPECT_EQ(st[8].text, "cannot open");
    EXPECT_EQ(st[9].verb, ScriptVerb::WaitUntil);
    // The step keeps its own verb and notes in condition which check it repeats. The other fields
    // are filled as that check would fill them, so key and value sit where expect-key has them.
    EXPECT_EQ(st[9].condition, ScriptVerb::ExpectKey);
    EXPECT_EQ(st[9].text, "Heart");
    EXPECT_EQ(st[9].expected, "8");
    // The optional last number is the limit in seconds; where it is left out, as in the next wait,
    // the default applies.
    EXPECT_DOUBLE_EQ(st[9].seconds, 1300);
    EXPECT_EQ(st[10].condition, ScriptVerb::ExpectText);
    EXPECT_EQ(st[10].text, "LEVEL 2");
    EXPECT_DOUBLE_EQ(st[10].seconds, kDefaultWaitUntilSeconds);
    // The date is kept as an instant: 08:00 at +01:00 equals 07:00 UTC.
    EXPECT_EQ(st[11].date.unixSeconds, engine::ParseDateTime("2026-12-24T07:00:00Z")->unixSeconds);
    EXPECT_DOUBLE_EQ(st[12].seconds, -3600);  // the clock set back while away
    EXPECT_EQ(st[13].text, "before");
}

TEST(ScriptParse, BadArgumentsOfTheTestersStepsAreLocated) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Only the part after the file and line is listed here; the check below puts the place in
    // front. Limits are tested from both ends where they have two: a fill of 1.5 is too much, a
    // margin of -1 too little, and a jump of -1e30 is too far back just as 1e30 is too far ahead.
    for (const Case& c : {
             Case{"expect-time-scale fast", "'fast' is not a time scale of 0 or more"},
             Case{"expect-time-scale", "expected: expect-time-scale SCALE"},
             Case{"expect-active", "expected: expect-active PATH"},
             Case{"expect-inactive A B", "expected: expect-inactive PATH"},
             Case{"expect-fill Bar", "expected: expect-fill PATH AMOUNT [MARGIN]"},
             Case{"expect-fill Bar 1.5", "'1.5' is not a fill amount from 0 to 1"},
             Case{"expect-fill Bar 0.5 -1", "'-1' is not a margin from 0 to 1"},
             Case{"expect-advert popup",
                  "expected: expect-advert none | video | interstitial | "
                  "banner"},
             Case{"expect-event Sum_Coin Sum_Coins_Addition",
                  "expected: expect-event NAME [PARAM VALUE]"},
             Case{"expect-log", "expected: expect-log \"TEXT\""},
             Case{"wait-until key Heart",
                  "expected: wait-until key KEY VALUE [SECONDS] | wait-until text \"TEXT\" "
                  "[SECONDS]"},
             Case{"wait-until event NewStage",
                  "expected: wait-until key KEY VALUE [SECONDS] | wait-until text \"TEXT\" "
                  "[SECONDS]"},
             Case{"wait-until text \"LEVEL 2\" 0", "'0' is not a time limit in seconds above 0"},
             Case{"wait-until key Heart 8 soon", "'soon' is not a time limit in seconds above 0"},
             Case{"set-calendar tomorrow",
                  "'tomorrow' is not a local date-time YYYY-MM-DDTHH:MM:SS+HH:MM"},
             Case{"relaunch -1e30",
                  "'-1e30' is beyond the 3155760000 seconds (100 years) a relaunch may skip"},
             Case{"kill-at-next-save", "expected: kill-at-next-save before | after"},
             Case{"kill-at-next-save later", "expected: kill-at-next-save before | after"},
         }) {
        // On line 2, after a good line: the error names the line it is on.
        ParsedScript s = ParseScript(std::string("frames 1\n") + c.line, "s.txt");
        // The good first line must add no error of its own.
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0], std::string("s.txt:2: ") + c.error);
    }
}

// A game stand-in: time moves with frames, taps land on known names.
class FakeHost : public ScriptHost {
  public:
    // Game seconds that pass per real second: 0 is a paused game, 2 one at double speed.
    double timeScale = 1;
    double gameTime = 0;
    int frames = 0;
    std::map<std::string, std::string> store{{"Heart", "15"}};
    std::vector<std::string> texts{"LEVEL 1", "15"};
    // The calls a test wants to see in order: loads, taps, calendar settings, kills, video actions
    // and relaunches. Steps of the calendar go to the separate list below.
    std::vector<std::string> log;
    std::vector<std::string> clock;  // the calendar's moves, with the frame they came at
    // Changes the game makes by itself: the key gets the value once that many frames ran.
    std::map<int, std::pair<std::string, std::string>> keyAtFrame;
    // The flag tells active from inactive. A path that is not in the map stands for an object that
    // does not exist.
    std::map<std::string, bool> objects{{"PanelWin", true}, {"PanelLose", false}};
    std::map<std::string, double> fills{{"Bar/Fill", 0.25}};
    std::vector<std::string> adverts;
    std::vector<engine::EventRecord> events{{.name = "app_open"}};
    std::vector<std::string> logLines{"info: the level starts", "error: cannot open x.json"};
    // Goes from None to Armed in KillAtNextSave, to Done in StepFrames when the save comes, and
    // back to None in Relaunch.
    engine::SettingsStore::Kill kill = engine::SettingsStore::Kill::None;
    // Frames count up from 0, so the -1 is not reached and the fake does not save unless a test
    // sets this.
    int killAtFrame = -1;  // where the game next saves

    // An empty text means success; otherwise the text is the reason, which the runner puts into
    // its failure.
    std::string LoadScene(const std::string& name) override {
        log.push_back("load " + name);
        return name == "Nowhere" ? "no scene named 'Nowhere'" : "";
    }
    // All of the fake's time passes through here. A kill ends the loop after the frame it came in:
    // with killAtFrame at 3, a call for 5 frames leaves the count at 3. A key due at a frame is
    // set before the kill is looked at, so a change and a kill at one frame both take effect.
    void StepFrames(int n) override {
        for (int i = 0; i < n && !Killed(); ++i) {
            ++frames;
            // The count of frames is real time and this is game time. Thirty frames at scale 2
            // give 30 * 2 / 60 = 1 s, and at scale 0 frames pass while game time stands.
            gameTime += timeScale / 60.0;
            if (auto it = keyAtFrame.find(frames); it != keyAtFrame.end())
                store[it->second.first] = it->second.second;
            // The fake's save matters only while a kill is armed; otherwise the frame passes like
            // the others.
            if (frames == killAtFrame && kill == engine::SettingsStore::Kill::Armed)
                kill = engine::SettingsStore::Kill::Done;
        }
    }
    double GameSeconds() const override { return gameTime; }
    // The cast drops any part of a frame, so less than 1/60 s steps none.
    void StepRealSeconds(double s) override { StepFrames(static_cast<int>(s * 60)); }
    std::string AdvanceCalendar(double s) override {
        clock.push_back(fmt::format("calendar {:g} at frame {}", s, frames));
        return "";
    }
    std::string Tap(const ScriptTarget& t) override {
        log.push_back("tap " + t.value);
        // BtnStart is the one target that can be tapped; others give the failure a real search
        // would.
        return t.value == "BtnStart" ? "" : "found no " + t.Describe();
    }
    std::string Hold(const ScriptTarget&, double) override { return ""; }
    std::string Drag(const ScriptTarget&, float, float, double) override { return ""; }
    // An absent key is no value at all, which differs from a key stored with an empty text. The
    // runner needs that difference to say that it saw no key.
    std::optional<std::string> StoredValue(const std::string& key) const override {
        auto it = store.find(key);
        if (it == store.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> TextsOnScreen() const override { return texts; }
    // ShowClearStage is posted once the 90th frame has run; other events never.
    std::optional<long> BusPosts(const std::string& event) const override {
        // Three kinds of answer: a count for an event that was posted, 0 for a known one not
        // posted yet, and no value for a name the bus does not know. The last lets a misspelt
        // event fail as such.
        if (event == "ShowClearStage") return frames >= 90 ? 1 : 0;
        if (event == "ShowLoseStageAdv") return 0;
        return std::nullopt;
    }
    std::vector<engine::EventRecord> AnalyticsEvents() const override { return events; }
    std::vector<std::string> LogLines() const override { return logLines; }
    double TimeScale() const override { return timeScale; }
    // No value means there is no such object, and false means it is inactive, so the two can be
    // reported differently.
    std::optional<bool> ObjectActive(const std::string& path) const override {
        auto it = objects.find(path);
        if (it == objects.end()) return std::nullopt;
        return it->second;
    }
    // The amount is written only on success, so a caller has to look at the returned text first.
    std::string FillAmount(const std::string& path, double& amount) const override {
        auto it = fills.find(path);
        if (it == fills.end()) return "found no active object '" + path + "'";
        amount = it->second;
        return "";
    }
    std::vector<std::string> AdvertsShowing() const override { return adverts; }
    std::string SetCalendar(const engine::DateTime& date) override {
        log.push_back("calendar " + engine::FormatDateTime(date));
        return "";
    }
    // Both sides arm the same state, because the fake writes nothing at its save. Which side was
    // asked for shows only in the log.
    std::string KillAtNextSave(bool afterWrite) override {
        log.push_back(afterWrite ? "kill after" : "kill before");
        kill = engine::SettingsStore::Kill::Armed;
        return "";
    }
    // True only once the save has struck: a game with a kill merely armed goes on taking steps.
    bool Killed() const override { return kill == engine::SettingsStore::Kill::Done; }
    bool KillArmed() const override { return kill == engine::SettingsStore::Kill::Armed; }
    std::string Screenshot(const std::string&) override { return ""; }
    // A 540 x 960 frame (half the canvas): dark blue, with a green button at canvas
    // (330, 1080) to (750, 1220).
    engine::RgbaImage picture = [] {
        engine::RgbaImage image{540, 960, std::vector<uint8_t>(540 * 960 * 4)};
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                // Canvas units are halved: 330 to 750 becomes 165 to 375, and 1080 to 1220 becomes
                // 540 to 610. The far edges are left out, so the button is 210 x 70 pixels.
                const bool button = x >= 165 && x < 375 && y >= 540 && y < 610;
                // Rows follow one another, 540 pixels each with four bytes a pixel: red, green,
                // blue and alpha.
                uint8_t* p = &image.pixels[(y * 540 + x) * 4];
                p[0] = button ? 0x46 : 0x2B;
                p[1] = button ? 0xC3 : 0x36;
                p[2] = button ? 0x5A : 0x50;
                p[3] = 255;
            }
        return image;
    }();
    std::string DrawnFrame(engine::RgbaImage& out) override {
        out = picture;
        return "";
    }
    std::string SetStoredValue(const std::string& key, const std::string& value) override {
        store[key] = value;
        return "";
    }
    std::string Advert(const std::string& action) override {
        log.push_back("video " + action);
        return "";
    }
    std::string Relaunch(double away) override {
        log.push_back("relaunch " + std::to_string(static_cast<int>(away)));
        // Brings a killed game back, so that the steps after it are accepted again. Frames, store
        // and log are kept, which lets a test read them across the relaunch.
        kill = engine::SettingsStore::Kill::None;
        return "";
    }
};

// Parses and plays a script under the name the expected failures carry. The host is the caller's,
// so a second call goes on from where the first one left it.
ScriptOutcome RunText(const char* text, FakeHost& host) {
    ParsedScript s = ParseScript(text, "flow.txt");
    EXPECT_TRUE(s.ok());
    return RunScript(s.steps, host, {.fileName = "flow.txt"});
}

TEST(ScriptRun, WaitEventStepsUntilTheBusCarriesTheEventOrGivesUp) {
    FakeHost host;
    // From frame 30 the event is 60 frames, or 1 s, away, well inside the limit of 5 s.
    host.frames = 30;
    EXPECT_TRUE(RunText("wait-event ShowClearStage 5\n", host).passed);
    EXPECT_EQ(host.frames, 90) << "it stops at the frame that posted it";
    FakeHost never;
    auto out = RunText("wait-event ShowLoseStageAdv 2\n", never);
    EXPECT_FALSE(out.passed);
    EXPECT_NE(out.failure.find("ShowLoseStageAdv was not posted within 2 s"), std::string::npos)
        << out.failure;
    // The whole limit is used before giving up: 2 s * 60 = 120 frames.
    EXPECT_EQ(never.frames, 120);
    FakeHost typo;
    // The unknown name is reported as a name, not as an event that failed to come in time.
    out = RunText("wait-event ShowClearStag\n", typo);
    EXPECT_NE(out.failure.find("'ShowClearStag' is not an event of the game's bus"),
              std::string::npos)
        << out.failure;
    EXPECT_EQ(ParseScript("wait-event\n", "f").errors.at(0),
              "f:1: expected: wait-event EVENT [SECONDS]");
}

TEST(ScriptRun, WaitLiveMovesTheCalendarAlongWithRealTimeASecondAtATime) {
    FakeHost host;
    EXPECT_TRUE(RunText("wait-live 2.5\n", host).passed);
    // 2.5 s * 60 = 150 frames.
    EXPECT_EQ(host.frames, 150);
    // Each whole second of frames, then the calendar; the half second left moves frames only.
    EXPECT_EQ(host.clock,
              (std::vector<std::string>{"calendar 1 at frame 60", "calendar 1 at frame 120"}));
    EXPECT_EQ(ParseScript("wait-live\n", "f").errors.at(0), "f:1: expected: wait-live SECONDS");
}

TEST(ScriptRun, PassingFlowRunsEveryStepInOrder) {
    FakeHost host;
    // expect-text is satisfied by a part of a text, so LEVEL is found in \"LEVEL 1\". The last
    // step covers exactly the button of the fake's picture, so nearly all of its pixels must be
    // green.
    auto out = RunText(
        "load MainMenu\ntap BtnStart\nwait 2\nexpect-key Heart 15\n"
        "expect-text \"LEVEL\"\nexpect-no-text PAUSE\nexpect-event app_open\n"
        "expect-no-key AdvState\nrelaunch 1900\nrelaunch\nset-key Heart 3\n"
        "expect-key Heart 3\nvideo finish\nexpect-drawn 330 1080 420 140 46C35A 10 0.95\n",
        host);
    EXPECT_TRUE(out.passed) << out.failure;
    EXPECT_EQ(out.stepsRun, 14);
    // Only the calls the fake records appear here; waits, checks and set-key leave no entry. A
    // relaunch without a number is one with 0 s away.
    EXPECT_EQ(host.log, (std::vector<std::string>{"load MainMenu", "tap BtnStart", "relaunch 1900",
                                                  "relaunch 0", "video finish"}));
    // Adding up sixtieths can end a hair beside 2, so the wait may come out one frame different.
    EXPECT_NEAR(host.gameTime, 2.0, 1.0 / 60);
}

TEST(ScriptRun, FailureStopsAtTheLineAndShowsWhatWasSeen) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // In the half-drawn case the rectangle covers 270 to 480 across and 540 to 610 down in the
    // picture, 210 * 70 = 14700 pixels. The button ends at 375, so 105 of the 210 columns are
    // green, which is 50%. In the last case x 2000 becomes 1000, beyond the picture's width of
    // 540.
    for (const Case& c : {
             Case{"frames 1\nexpect-key Heart 10\nframes 1",
                  "flow.txt:2: expect-key Heart 10\n  saw \"Heart\" = \"15\""},
             Case{"expect-key Coin 1", "flow.txt:1: expect-key Coin 1\n  saw no key \"Coin\""},
             Case{"expect-text \"LEVEL 2\"",
                  "flow.txt:1: expect-text \"LEVEL 2\"\n  texts on screen: \"LEVEL 1\", \"15\""},
             Case{"tap BtnGone", "flow.txt:1: tap BtnGone\n  found no 'BtnGone'"},
             Case{"load Nowhere", "flow.txt:1: load Nowhere\n  no scene named 'Nowhere'"},
             Case{"expect-event win",
                  "flow.txt:1: expect-event win\n  analytics events logged: \"app_open\""},
             // Half the rectangle lies on the button: not enough where all of it is wanted.
             Case{"expect-drawn 540 1080 420 140 46C35A 10 0.9",
                  "flow.txt:1: expect-drawn 540 1080 420 140 46C35A 10 0.9\n  drawn: 50% of "
                  "14700 pixels within 10 of #46C35A (mostly #2B3650), wanted 90%"},
             Case{"expect-drawn 2000 0 100 100 46C35A",
                  "flow.txt:1: expect-drawn 2000 0 100 100 46C35A\n  drawn: the rectangle "
                  "lies off the picture, wanted 50%"},
         }) {
        // A new host for each case, so that frames and recorded calls do not carry over.
        FakeHost host;
        auto out = RunText(c.script, host);
        EXPECT_FALSE(out.passed);
        EXPECT_EQ(out.failure, c.failure);
    }
    FakeHost host;
    // The failed step is counted among those run: one that passed and one that failed make 2.
    EXPECT_EQ(RunText("frames 1\nexpect-key Heart 9\nframes 5\n", host).stepsRun, 2);
    EXPECT_EQ(host.frames, 1);  // nothing after the failed step ran
}

TEST(ScriptRun, TestersChecksPassOnWhatTheGameShows) {
    FakeHost host;
    host.timeScale = 0;
    host.adverts = {"banner"};
    // A value held as a number is compared as a number, so both 250 and 2.5e2 match it below. The
    // next event holds its value as text.
    host.events.push_back({.name = "Sum_Coin", .param = "Sum_Coins_Addition", .value = 250.0});
    host.events.push_back({.name = "level_start", .param = "level", .value = std::string("3")});
    // The fill wanted is 0.252 and the fake's is 0.25; the 0.002 between them is within the
    // default margin of 0.005. The log check needs only a part of a line. The keys at the end are
    // not in the fake's store, so they pass on the values the game falls back to.
    auto out = RunText(
        "expect-time-scale 0\n"
        "expect-active PanelWin\n"
        "expect-inactive PanelLose\n"
        "expect-fill Bar/Fill 0.252\n"
        "expect-advert banner\n"
        "expect-event Sum_Coin Sum_Coins_Addition 250\n"
        "expect-event Sum_Coin Sum_Coins_Addition 2.5e2\n"
        "expect-event level_start level 3\n"
        "expect-log \"cannot open x\"\n"
        // Absent keys read as the game reads them on a fresh profile.
        "expect-key Coins 0\n"
        "expect-key CurrentLevel 1\n"
        "expect-key LoseNum -1\n"
        "expect-key TimeStartPuzzle \"\"\n"
        "set-calendar 2026-12-24T08:00:00+01:00\n",
        host);
    EXPECT_TRUE(out.passed) << out.failure;
    // The date reaches the host with its own offset, not turned into UTC.
    EXPECT_EQ(host.log.back(), "calendar 2026-12-24T08:00:00+01:00");
    host.adverts.clear();
    EXPECT_TRUE(RunText("expect-advert none\n", host).passed);
}

TEST(ScriptRun, TestersChecksSayWhatWasSeenInstead) {
    struct Case {
        const char* script;
        const char* seen;
    };
    // Each script fails against the fake's starting state, and the text beside it is what was
    // found there. The event app_open was logged without a parameter, so asking for level 1 fails
    // although the name matches.
    for (const Case& c : {
             Case{"expect-time-scale 0", "the time scale is 1"},
             Case{"expect-active PanelLose", "'PanelLose' is inactive"},
             Case{"expect-inactive PanelWin", "'PanelWin' is active"},
             Case{"expect-active PanelShop", "found no object 'PanelShop', active or not"},
             Case{"expect-fill Bar/Fill 0.5", "the fill amount of 'Bar/Fill' is 0.2500"},
             Case{"expect-fill Bar/Gone 0.5", "found no active object 'Bar/Gone'"},
             Case{"expect-advert video", "no advert is showing"},
             Case{"expect-event app_open level 1", "analytics events logged: \"app_open\""},
             Case{"expect-log \"saved\"",
                  "no log line contains \"saved\"; the last 2 of 2 lines logged:\n"
                  "    info: the level starts\n    error: cannot open x.json"},
             Case{"expect-key CurrentLevel 3",
                  "saw no key \"CurrentLevel\", which the game reads as \"1\""},
             // Presence flags and unknown names have no value when absent.
             Case{"expect-key FirstTimePlay 0", "saw no key \"FirstTimePlay\""},
             Case{"expect-key Coin 0", "saw no key \"Coin\""},
         }) {
        FakeHost host;
        auto out = RunText(c.script, host);
        EXPECT_FALSE(out.passed) << c.script;
        // A failure is always the place, the step as written, and then the finding on an indented
        // line of its own.
        EXPECT_EQ(out.failure, fmt::format("flow.txt:1: {}\n  {}", c.script, c.seen));
    }
}

TEST(ScriptRun, WaitUntilStepsTillItHoldsOrItsLimit) {
    FakeHost host;
    // Frame 90 is 1.5 s in, before the limit of 2 s, which would be frame 120.
    host.keyAtFrame[90] = {"Heart", "16"};
    auto out = RunText("wait-until key Heart 16 2\n", host);
    EXPECT_TRUE(out.passed) << out.failure;
    EXPECT_EQ(host.frames, 90);  // no further than needed
    EXPECT_TRUE(RunText("wait-until key Heart 16 2\n", host).passed);
    EXPECT_EQ(host.frames, 90);  // already so: no frame at all

    // It holds real time, not game time: a paused game still counts down the limit.
    FakeHost paused;
    paused.timeScale = 0;
    auto late = RunText("wait-until text \"LEVEL 2\" 0.5\n", paused);
    EXPECT_FALSE(late.passed);
    EXPECT_EQ(late.failure,
              "flow.txt:1: wait-until text \"LEVEL 2\" 0.5\n  still not so after 0.5 s of real "
              "time: texts on screen: \"LEVEL 1\", \"15\"");
    // 0.5 s * 60 = 30 frames were stepped although game time did not move at all.
    EXPECT_EQ(paused.frames, 30);
}

// A kill ends the game where it saved: nothing but a relaunch may follow.
TEST(ScriptRun, AKilledGameTakesOnlyARelaunch) {
    FakeHost host;
    host.killAtFrame = 3;
    auto out = RunText("kill-at-next-save after\nframes 5\ntap BtnStart\n", host);
    EXPECT_FALSE(out.passed);
    EXPECT_EQ(out.failure,
              "flow.txt:3: tap BtnStart\n  the game was killed at a save (kill-at-next-save): "
              "only a relaunch brings it back");
    FakeHost again;
    // The wait would take 300 frames. Cut short at frame 3 it counts as passed, so that the script
    // can go on to its relaunch.
    again.killAtFrame = 3;
    // The wait in progress ends where the game died.
    out = RunText("kill-at-next-save before\nwait 5\nrelaunch\ntap BtnStart\n", again);
    EXPECT_TRUE(out.passed) << out.failure;
    EXPECT_EQ(again.frames, 3);
    EXPECT_EQ(again.log, (std::vector<std::string>{"kill before", "relaunch 0", "tap BtnStart"}));
    // A wait that the kill cuts short says so.
    FakeHost waiting;
    // Heart stays at 15, so the condition cannot be met before the kill at frame 10. Unlike a
    // plain wait, a wait for a condition fails when it is cut short, because what it waited for
    // did not happen.
    waiting.killAtFrame = 10;
    out = RunText("kill-at-next-save after\nwait-until key Heart 16 5\n", waiting);
    EXPECT_FALSE(out.passed);
    EXPECT_NE(out.failure.find("the game was killed at a save before it held"), std::string::npos)
        << out.failure;
    EXPECT_EQ(waiting.frames, 10);
}

TEST(ScriptRun, WaitOnAPausedGameFailsInsteadOfHanging) {
    FakeHost host;
    host.timeScale = 0;
    ParsedScript s = ParseScript("wait 1", "p.txt");
    // Game time does not move at scale 0, so the wait can end only at its limit of real time: 5 s
    // * 60 = 300 frames.
    auto out = RunScript(s.steps, host, {.fileName = "p.txt", .waitRealLimitSeconds = 5});
    EXPECT_FALSE(out.passed);
    EXPECT_NE(out.failure.find("paused?"), std::string::npos);
    EXPECT_EQ(host.frames, 300);
    // At scale 2 a frame brings 2/60 s of game time, so 1 s takes 30 frames. The count is set back
    // to 0 because the host is the one from the paused run.
    host.timeScale = 2;  // double speed reaches the mark in half the frames
    host.frames = 0;
    EXPECT_TRUE(RunScript(s.steps, host).passed);
    EXPECT_EQ(host.frames, 30);
}

}  // namespace
}  // namespace game
