/*
 * Pins down how a solution is written, read and varied. A sequence of timed actions goes to JSON
 * and to a one-line text and comes back equal, while malformed input is refused with a message
 * that names the step. From a valid solution the tests then derive its neighbours: the same
 * actions with one wait changed, and the same waits with the actions in another order. The command
 * line's level lists and options are parsed here too.
 */
#include "tools/solver/solution.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tools/solver/checks.h"
#include "tools/solver/options.h"

namespace solver {
namespace {

TEST(Solution, RoundTripsThroughItsJsonForm) {
    // One step of each kind. The drag passes 0 for the seconds it does not use, so that its 2
    // lands in the stops.
    const ActionSequence seq{{0.5, {ActionKind::Tap, "Pin1"}},
                             {2, {ActionKind::Hold, "Left/Button", 1.5}},
                             {1, {ActionKind::Drag, "Slider", 0, 2}}};
    std::string error;
    auto back = FromJson(nlohmann::json::parse(ToJsonText(seq)), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, seq);
    EXPECT_EQ(Describe(seq), "0.5 tap Pin1; 2 hold Left/Button 1.5s; 1 drag Slider 2");
    EXPECT_EQ(Describe(ActionSequence{}), "(no input)");
    // The text form reads back too (the solver's --play).
    auto parsed = ParseDescribed(Describe(seq), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(*parsed, seq);
    // In turn: no wait, no target, a hold time without its "s", fewer than one stop, an unknown
    // verb, and a word too many.
    for (const char* bad :
         {"tap Pin1", "1 tap", "1 hold B 2", "1 drag S 0", "1 poke P", "1 tap A B"})
        EXPECT_FALSE(ParseDescribed(bad, error)) << bad;
}

TEST(Solution, MalformedStepsAreNamedWithTheirPlace) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Steps are counted from 1, and the message names the step that fails: in the fourth case the
    // first step is good, so the error speaks of step 2. Only a value that is not a list at all
    // has no step to name.
    const Case cases[] = {
        {R"({"wait": 1})", "the solution must be a list of steps"},
        {R"([{"tap": "Pin1"}])", "step 1: 'wait' must be a number of at least 0"},
        {R"([{"wait": -1, "tap": "Pin1"}])", "step 1: 'wait' must be a number of at least 0"},
        {R"([{"wait": 1, "tap": "A"}, {"wait": 1}])",
         "step 2: needs exactly one of 'tap', 'hold' or 'drag'"},
        {R"([{"wait": 1, "tap": "A", "drag": "B", "stops": 1}])",
         "step 1: needs exactly one of 'tap', 'hold' or 'drag'"},
        {R"([{"wait": 1, "hold": "B"}])", "step 1: 'hold' needs 'seconds' above 0"},
        {R"([{"wait": 1, "drag": "S", "stops": 1.5}])",
         "step 1: 'drag' needs whole 'stops' of at least 1"},
        {R"([{"wait": 1, "tap": ""}])", "step 1: 'tap' must name a piece"},
        {R"([{"wait": 1, "tap": "A", "seconds": 2}])", "step 1: unexpected key 'seconds'"},
        {R"([{"wait": 1, "tap": "A", "window": 2}])",
         "step 1: 'window' must be [from, to] in seconds"},
        {R"([{"wait": 1, "tap": "A", "window": [1.5, 3]}])",
         "step 1: 'window' [1.5, 3] must hold the wait 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(FromJson(nlohmann::json::parse(c.json), error)) << c.json;
        // The whole message is compared, so a change of wording in the parser has to be made in
        // this table as well.
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(Solution, StoredSolutionIsReadFromTheLevelsCommentKey) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto good = dir / "solver_test_level_good.json";
    const auto none = dir / "solver_test_level_none.json";
    // The stream is a temporary that dies at the end of the statement, which flushes and closes
    // the file before it is read below.
    std::ofstream(good) << R"({"children": [], "_solution": [{"wait": 1, "tap": "Pin"}]})";
    std::ofstream(none) << R"({"children": []})";
    std::string error;
    auto seq = ReadStoredSolution(good, error);
    ASSERT_TRUE(seq) << error;
    EXPECT_EQ(seq->size(), 1u);
    // A level without the key and a file that is not there both give no sequence; only the error
    // text tells them apart.
    EXPECT_FALSE(ReadStoredSolution(none, error));
    EXPECT_NE(error.find("has no \"_solution\""), std::string::npos) << error;
    EXPECT_FALSE(ReadStoredSolution(dir / "solver_test_missing.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    std::filesystem::remove(good);
    std::filesystem::remove(none);
}

TEST(Solution, TimedStepsCarryTheirWindow) {
    std::string error;
    WaitWindows windows;
    auto seq = FromJson(nlohmann::json::parse(R"([{"wait": 0.5, "tap": "A"},
        {"wait": 2, "tap": "B", "window": [1.5, 3]}])"),
                        error, &windows);
    ASSERT_TRUE(seq) << error;
    // One entry per step, empty where the step has no window, so an index into the solution is
    // also an index into the windows. The size must hold before the entries are read.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_FALSE(windows[0]);
    EXPECT_EQ(windows[1], (WaitWindow{1.5, 3}));
}

TEST(WaitVariants, EachStepAloneOverItsSpreadOrItsWindow) {
    const PlayerAction a{ActionKind::Tap, "A"}, b{ActionKind::Tap, "B"};
    // Collects, in the order they were produced, the waits tried for one step, skipping variants
    // that change another step.
    auto waitsOf = [](const std::vector<WaitVariant>& variants, size_t step) {
        std::vector<double> out;
        for (const WaitVariant& v : variants)
            if (v.step == step) out.push_back(v.sequence[step].wait);
        return out;
    };
    struct Case {
        ActionSequence solution;
        WaitWindows windows;
        std::vector<double> first, second;  // the waits tried at each step
    };
    // With these numbers a first step runs from 0.5 to 2 whatever its stored wait, and a later
    // step with wait 2 runs from 2 - 1 to 2 + 1, both in steps of 0.25. For the wait 0.3 the range
    // is 0.15 to 0.45: 0.15, then 0.4, and since 0.65 is past the end, 0.45 closes it.
    const TimingDef def{.firstFrom = 0.5, .firstTo = 2, .spread = 0.5, .grid = 0.25};
    const Case cases[] = {
        // The first step over the fixed range, the stored wait left out; the second from half
        // to one and a half times its wait.
        {{{0.5, a}, {2, b}},
         {},
         {0.75, 1, 1.25, 1.5, 1.75, 2},
         {1, 1.25, 1.5, 1.75, 2.25, 2.5, 2.75, 3}},
        // A range that does not fall on the grid still ends on its last wait.
        {{{1, a}, {0.3, b}}, {}, {0.5, 0.75, 1.25, 1.5, 1.75, 2}, {0.15, 0.4, 0.45}},
        // A window replaces the spread of its step, and of the first step too.
        {{{0.5, a}, {2, b}}, {WaitWindow{0.5, 1}, WaitWindow{2, 2.5}}, {0.75, 1}, {2.25, 2.5}},
        // A window of the stored wait alone: that step is not varied.
        {{{0.5, a}, {2, b}}, {std::nullopt, WaitWindow{2, 2}}, {0.75, 1, 1.25, 1.5, 1.75, 2}, {}},
    };
    for (const Case& c : cases) {
        // The first two cases pass an empty window list, which counts as no window for either
        // step.
        const auto variants = WaitVariants(c.solution, c.windows, def);
        EXPECT_EQ(waitsOf(variants, 0), c.first) << Describe(c.solution);
        EXPECT_EQ(waitsOf(variants, 1), c.second) << Describe(c.solution);
        // Only the varied step differs from the stored solution.
        for (const WaitVariant& v : variants)
            for (size_t i = 0; i < c.solution.size(); ++i) {
                if (i != v.step) {
                    EXPECT_EQ(v.sequence[i], c.solution[i]);
                }
            }
    }
}

TEST(Options, LevelListsTakeNumbersAndRanges) {
    // The 2 is given twice, once inside the range, yet comes out once, and the result is in
    // ascending order rather than as typed.
    EXPECT_EQ(ParseLevelList("1-3,7,2"), (std::vector<int>{1, 2, 3, 7}));
    for (const char* bad : {"", "0", "3-1", "a", "1-", "1,,2"})
        EXPECT_FALSE(ParseLevelList(bad)) << bad;
    std::string error;
    auto o = ParseOptions({"--check", "--waits", "0.5,3", "4-5"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->check);
    // Asking for the check turns off the search, which is what runs when no arguments are given,
    // as the last line of this test shows.
    EXPECT_FALSE(o->search);
    EXPECT_EQ(o->searchDef.waits, (std::vector<double>{0.5, 3}));
    EXPECT_EQ(o->levels, (std::vector<int>{4, 5}));
    EXPECT_FALSE(ParseOptions({"--holds", "0"}, error));
    EXPECT_FALSE(ParseOptions({"--jobs", "0"}, error));
    EXPECT_FALSE(ParseOptions({"--bogus"}, error));
    EXPECT_TRUE(ParseOptions({}, error)->search);
}

TEST(WrongOrders, EveryOtherOrderWithTheStoredWaitsByPlace) {
    const PlayerAction a{ActionKind::Tap, "A"}, b{ActionKind::Tap, "B"}, c{ActionKind::Tap, "C"};
    // Waits belong to the place in the order, not to the pin: whichever pin comes first waits 0.5
    // and the second waits 2.
    const ActionSequence solution{{0.5, a}, {2, b}};
    // C is a pin the solution leaves alone.
    auto orders = WrongOrders({a, b, c}, solution, 100);
    ASSERT_EQ(orders.size(), 6u);  // 3! orders; none of them is the stored one (it lacks C)
    for (const ActionSequence& order : orders) {
        ASSERT_EQ(order.size(), 3u);
        EXPECT_EQ(order[0].wait, 0.5);
        EXPECT_EQ(order[1].wait, 2);
        // The solution has no third step to take a wait from, so the extra place gets 1.0.
        EXPECT_EQ(order[2].wait, 1.0);
    }
    auto two = WrongOrders({a, b}, solution, 100);
    // Two pins have two orders and one is the stored solution, which leaves only B before A.
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0][0].action, b);
    // The last argument caps the count: six orders exist, two are returned.
    EXPECT_EQ(WrongOrders({a, b, c}, solution, 2).size(), 2u);
}

}  // namespace
}  // namespace solver
