// The difficulty curve read off a search, its targets, and its section in a Markdown file.

#include "tools/solver/curve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "engine/render/rgba_image.h"

namespace solver {
namespace {

// Checks how a level's search results become a few difficulty figures, which figures count as
// problems, and how the curve is written to a Markdown file and a PNG. Small helpers keep the
// cases short: Tap, Hold and Ends build search records by hand, and Level builds a finished curve
// entry, so the target and drawing tests need no search. The file tests work in a fresh temporary
// directory that is removed afterwards.
TimedAction Tap(const char* pin, double wait = 0.5) {
    return {wait, {ActionKind::Tap, pin}};
}
// The wait before a hold is always 1; seconds is how long the button is held, which is the part
// the tests vary.
TimedAction Hold(const char* button, double seconds) {
    return {1, {ActionKind::Hold, button, seconds}};
}

SearchRecord Ends(Ending ending, ActionSequence seq) {
    return {ending, 1, std::move(seq)};
}

TEST(Curve, ReadsShortestWinOrdersAndWrongFirstIdeasOffTheSearch) {
    SearchResult r;
    r.level = 12;
    // Pin1 then the button wins, also with another wait or hold; Pin2 first only loses; the
    // button first settles, or wins after Pin1 (a second order); Pin3 first is a dead end.
    r.wins = {Ends(Ending::Win, {Tap("Pin1"), Hold("Button", 1)}),
              Ends(Ending::Win, {Tap("Pin1", 2), Hold("Button", 2.5)}),
              Ends(Ending::Win, {Hold("Button", 1), Tap("Pin1"), Tap("Pin2")})};
    // Pin1 opens a loss here but also two wins, so it is not a wrong first idea. An action is
    // wrong first only if no win begins with it.
    r.losses = {Ends(Ending::Lose, {Tap("Pin2")}), Ends(Ending::Lose, {Tap("Pin1"), Tap("Pin2")})};
    // The empty sequence has no first action and adds nothing to the count. The button opens the
    // other one, but it also opens the third win.
    r.others = {Ends(Ending::Settled, {}), Ends(Ending::Settled, {Hold("Button", 2.5)})};
    r.trapped = {Ends(Ending::Trapped, {Tap("Pin3")})};
    const LevelCurve c = CurveOf(r);
    EXPECT_EQ(c.level, 12);
    EXPECT_EQ(c.shortestWin, 2);
    // The first two wins are both Pin1 then Button and count once; the third is Button, Pin1,
    // Pin2.
    EXPECT_EQ(c.winningOrders, 2) << "waits and hold lengths aside, two orders win";
    EXPECT_EQ(c.firstActions, 4) << "Pin1, Pin2, Pin3 and the button (both hold lengths)";
    EXPECT_EQ(c.firstWrong, 2) << "Pin2 and Pin3";
    EXPECT_DOUBLE_EQ(c.FirstWrongShare(), 0.5);

    // Without a win the shortest length is 0, which means none, and every first action counts as
    // wrong.
    const LevelCurve none = CurveOf(SearchResult{.level = 3, .losses = r.losses});
    EXPECT_EQ(none.shortestWin, 0);
    EXPECT_EQ(none.winningOrders, 0);
    EXPECT_EQ(none.firstWrong, none.firstActions);
}

// The middle arguments read as "wrong of of": Level(7, 2, 3) has two wrong first actions out of
// three.
LevelCurve Level(int level, int wrong, int of, int shortest = 2) {
    return {.level = level,
            .shortestWin = shortest,
            .winningOrders = 1,
            .firstActions = of,
            .firstWrong = wrong};
}

TEST(Curve, TargetsNameTheLevelsThatMissThem) {
    struct Case {
        const char* name;
        std::vector<LevelCurve> curve;
        std::vector<std::string> faults;  // a piece of each problem's text, in order
    };
    std::vector<LevelCurve> late;  // levels 40 to 45: four of six hard is two thirds
    // Levels 40 to 43 get 2 of 3 wrong and levels 44 and 45 get 1 of 3, so exactly 4 of 6 are hard
    // and the target is just met.
    for (int l = 40; l <= 45; ++l) late.push_back(Level(l, l < 44 ? 2 : 1, 3));
    std::vector<LevelCurve> lateSoft = late;
    // One level made easier leaves 3 of 6 hard, just under two thirds.
    lateSoft[0] = Level(40, 1, 3);
    const Case cases[] = {
        {"an early level half wrong is gentle enough", {Level(1, 1, 2), Level(10, 0, 3)}, {}},
        {"an early level mostly wrong", {Level(7, 2, 3)}, {"level 7: 2 of 3"}},
        {"level 11 may be hard", {Level(11, 3, 3)}, {}},
        {"a one-action win up to level 30 is fine", {Level(30, 0, 2, 1)}, {}},
        {"from level 31 a one-action win is not", {Level(31, 1, 2, 1)}, {"level 31: won by"}},
        {"two thirds of the late levels hard", late, {}},
        {"fewer than two thirds hard", lateSoft, {"3 of 6 levels"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems = CurveProblems(c.curve);
        // A fatal check, because the loop below indexes faults by the number of problems.
        ASSERT_EQ(problems.size(), c.faults.size()) << ::testing::PrintToString(problems);
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_THAT(problems[i], ::testing::HasSubstr(c.faults[i]));
    }
}

class CurveFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "latch-curve-XXXXXX";
        // mkdtemp replaces the X characters inside the string itself, so pattern must be writable
        // and holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_;
};

TEST_F(CurveFiles, TheSectionIsAppendedOnceThenReplacedInPlace) {
    const auto doc = dir_ / "levels.md";
    // The temporary stream is flushed and closed at the end of the statement, before the file is
    // read again. The text has no final newline on purpose: the section must supply one.
    std::ofstream(doc) << "# Levels\n\nBefore.";
    ASSERT_TRUE(WriteGeneratedSection(doc, "first table\n"));
    const std::string once = Read(doc);
    EXPECT_THAT(once, ::testing::StartsWith("# Levels\n\nBefore.\n"));
    EXPECT_THAT(once, ::testing::HasSubstr("first table\n"));
    // Text after the section shows that the second write stops at the section's end instead of
    // cutting the rest of the file.
    std::ofstream(doc, std::ios::app) << "\n## After\n";
    ASSERT_TRUE(WriteGeneratedSection(doc, "second table\n"));
    const std::string twice = Read(doc);
    EXPECT_THAT(twice, ::testing::Not(::testing::HasSubstr("first table")));
    EXPECT_THAT(twice, ::testing::HasSubstr("second table\n"));
    EXPECT_THAT(twice, ::testing::EndsWith("\n## After\n")) << "what follows the section stays";
    EXPECT_EQ(twice.find("Before."), once.find("Before."));

    EXPECT_FALSE(WriteGeneratedSection(dir_ / "missing.md", "table\n"));
}

TEST_F(CurveFiles, TheDrawingHasABarPerLevelAsTallAsItsShare) {
    const auto png = dir_ / "curve.png";
    // The shares are 0, 1 and one half, so the three bars should be nearly nothing, full and half
    // height.
    ASSERT_TRUE(DrawCurvePng({Level(1, 0, 2), Level(2, 2, 2), Level(3, 1, 2)}, png));
    const engine::RgbaImage image = engine::LoadRgbaPNG(png);
    ASSERT_FALSE(image.Empty());
    // Bar pixels (orange) in each level's column, counted down from the top of the plot.
    auto barHeight = [&](int column) {
        const int x = 90 + column * 400 + 80;  // in the bar, clear of the dot
        int n = 0;
        for (int y = 0; y < image.height; ++y) {
            const auto p = image.At(x, y);
            // Adds 1 for each pixel of exactly the bar's colour; blended edge pixels do not count,
            // hence the few pixels of tolerance below.
            n += p[0] == 235 && p[1] == 150 && p[2] == 60;
        }
        return n;
    };
    EXPECT_LE(barHeight(0), 2) << "no wrong first idea: a sliver";
    EXPECT_NEAR(barHeight(2), barHeight(1) / 2, 4);
    // A floor in pixels, since the half-height comparison alone would also pass if both bars were
    // missing.
    EXPECT_GT(barHeight(1), 400);
}

}  // namespace
}  // namespace solver
