/*
 * Checks the script language in two stages: parsing text into steps, and running those steps
 * against a host. Parsing collects its problems in a list and needs no game. Running is tested
 * with a fake host that keeps its own clock, store and log, so time and results are exact. The
 * host reports trouble as text, and the runner puts the file name, line number and step in front
 * of it to form the failure message.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/shell/script.h"
#include "game/shell/script_runner.h"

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
    // The streamed message is evaluated only when the check fails, and then the error list has a
    // first entry to show.
    ASSERT_TRUE(s.ok()) << s.errors[0];
    ASSERT_EQ(s.steps.size(), 11u);
    EXPECT_EQ(s.steps[0].verb, ScriptVerb::Load);
    EXPECT_EQ(s.steps[0].text, "MainMenu");
    EXPECT_EQ(s.steps[0].line, 2);
    EXPECT_EQ(s.steps[1].frames, 30);
    EXPECT_DOUBLE_EQ(s.steps[2].seconds, 1.5);
    // Moving the calendar accepts a negative amount, whereas a wait of -1 is rejected as an error
    // in the next test.
    EXPECT_DOUBLE_EQ(s.steps[4].seconds, -60);
    EXPECT_EQ(s.steps[5].target.kind, ScriptTarget::Kind::Text);
    EXPECT_EQ(s.steps[5].target.value, "START GAME");
    EXPECT_EQ(s.steps[6].target.value, "Canvas/BtnNext");
    EXPECT_DOUBLE_EQ(s.steps[6].seconds, 1.2);
    EXPECT_FLOAT_EQ(s.steps[7].dy, -3.f);
    EXPECT_DOUBLE_EQ(s.steps[7].seconds, 0.3);  // default drag time
    EXPECT_EQ(s.steps[8].expected, "15");
    // The script text holds backslash-quote pairs inside the quoted argument; parsing turns each
    // into a plain quote.
    EXPECT_EQ(s.steps[9].text, "LEVEL \"1\"");
    EXPECT_EQ(s.steps[10].text, "out/home.png");
    // The last line ends in a carriage return and a newline, and neither may survive in the
    // argument or in the source text repeated in failure messages.
    EXPECT_EQ(s.steps[10].source, "screenshot out/home.png");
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
         }) {
        ParsedScript s = ParseScript(c.line, "s.txt");
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0], c.error);
    }
    // Every bad line is reported, not just the first.
    EXPECT_EQ(ParseScript("bad\nframes 1\nworse\n", "s").errors.size(), 2u);
    // A file that cannot be opened is reported through the same error list as a bad line, but with
    // no line number.
    EXPECT_EQ(LoadScript("/nonexistent/x.txt").errors.at(0),
              "/nonexistent/x.txt: cannot open the script file");
}

// A game stand-in: time moves with frames, taps land on known names.
class FakeHost : public ScriptHost {
  public:
    // Game seconds gained per real second: 0 stands for a paused game and 2 for double speed.
    double timeScale = 1;
    double gameTime = 0;
    int frames = 0;
    std::map<std::string, std::string> store{{"Heart", "15"}};
    std::vector<std::string> texts{"LEVEL 1", "15"};
    std::vector<std::string> log;

    // An empty result means success; other text is the reason for failure, which the runner shows
    // under the failing step. The other actions that return a string follow the same convention.
    std::string LoadScene(const std::string& name) override {
        log.push_back("load " + name);
        return name == "Nowhere" ? "no scene named 'Nowhere'" : "";
    }
    // Sixty frames make one second at normal speed. With a scale of 2, 30 frames give 30 x 2 / 60
    // = 1 second of game time; with 0 the frames are counted but the time stands still.
    void StepFrames(int n) override {
        frames += n;
        gameTime += n * timeScale / 60.0;
    }
    double GameSeconds() const override { return gameTime; }
    // Real time ignores the time scale when choosing the number of frames, so it goes on even
    // while the game is paused.
    void StepRealSeconds(double s) override { StepFrames(static_cast<int>(s * 60)); }
    std::string AdvanceCalendar(double) override { return ""; }
    std::string Tap(const ScriptTarget& t) override {
        log.push_back("tap " + t.value);
        return t.value == "BtnStart" ? "" : "found no " + t.Describe();
    }
    std::string Hold(const ScriptTarget&, double) override { return ""; }
    std::string Drag(const ScriptTarget&, float, float, double) override { return ""; }
    // A missing key is kept apart from an empty value, which lets the failure message say that
    // there was no such key.
    std::optional<std::string> StoredValue(const std::string& key) const override {
        auto it = store.find(key);
        if (it == store.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> TextsOnScreen() const override { return texts; }
    std::vector<std::string> AnalyticsEvents() const override { return {"app_open"}; }
    std::string Screenshot(const std::string&) override { return ""; }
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
        return "";
    }
};

// Uses EXPECT because an ASSERT cannot be used in a function that returns a value. The file name
// given to the runner is the prefix seen in the failure messages.
ScriptOutcome RunText(const char* text, FakeHost& host) {
    ParsedScript s = ParseScript(text, "flow.txt");
    EXPECT_TRUE(s.ok());
    return RunScript(s.steps, host, {.fileName = "flow.txt"});
}

TEST(ScriptRun, PassingFlowRunsEveryStepInOrder) {
    FakeHost host;
    // The expected text \"LEVEL\" passes although the screen holds \"LEVEL 1\", so a part of a
    // text is enough for a match.
    auto out = RunText(
        "load MainMenu\ntap BtnStart\nwait 2\nexpect-key Heart 15\n"
        "expect-text \"LEVEL\"\nexpect-no-text PAUSE\nexpect-event app_open\n"
        "expect-no-key AdvState\nrelaunch 1900\nrelaunch\nset-key Heart 3\n"
        "expect-key Heart 3\nvideo finish\n",
        host);
    EXPECT_TRUE(out.passed) << out.failure;
    EXPECT_EQ(out.stepsRun, 13);
    // Only actions the fake host logs appear here. A relaunch without a number arrives as 0
    // seconds away.
    EXPECT_EQ(host.log, (std::vector<std::string>{"load MainMenu", "tap BtnStart", "relaunch 1900",
                                                  "relaunch 0", "video finish"}));
    // Waiting advances in whole frames, so the end may miss the mark by up to one frame of 1/60 s.
    EXPECT_NEAR(host.gameTime, 2.0, 1.0 / 60);
}

TEST(ScriptRun, FailureStopsAtTheLineAndShowsWhatWasSeen) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // The expected failure has two parts: the position with the step as written, then an indented
    // line telling what the host held instead.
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
         }) {
        FakeHost host;
        auto out = RunText(c.script, host);
        EXPECT_FALSE(out.passed);
        EXPECT_EQ(out.failure, c.failure);
    }
    FakeHost host;
    // The failing step counts as run, so a failure on the second of three steps gives 2.
    EXPECT_EQ(RunText("frames 1\nexpect-key Heart 9\nframes 5\n", host).stepsRun, 2);
    EXPECT_EQ(host.frames, 1);  // nothing after the failed step ran
}

TEST(ScriptRun, WaitOnAPausedGameFailsInsteadOfHanging) {
    FakeHost host;
    host.timeScale = 0;
    ParsedScript s = ParseScript("wait 1", "p.txt");
    // Game time never advances at scale 0, so only the limit on real time can end the wait: 5
    // seconds x 60 = 300 frames.
    auto out = RunScript(s.steps, host, {.fileName = "p.txt", .waitRealLimitSeconds = 5});
    EXPECT_FALSE(out.passed);
    EXPECT_NE(out.failure.find("paused?"), std::string::npos);
    EXPECT_EQ(host.frames, 300);
    host.timeScale = 2;  // double speed reaches the mark in half the frames
    host.frames = 0;
    // The same host is reused with its game time still at 0, and the default limit leaves ample
    // room for half a second of frames.
    EXPECT_TRUE(RunScript(s.steps, host).passed);
    EXPECT_EQ(host.frames, 30);
}

}  // namespace
}  // namespace game
