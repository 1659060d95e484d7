// The solver against small fixture levels: what a run decides, what a finger can and cannot
// do, and that a searched branch and a fresh replay of the same actions agree.

#include "tools/solver/level_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/tools/solver/solver_fixture.h"
#include "tools/solver/checks.h"
#include "tools/solver/contact_sheet.h"
#include "tools/solver/fork_pool.h"
#include "tools/solver/search.h"

namespace solver {
namespace {

LevelRunDef Def() {
    return LevelRunDef{.assetsDir = testing::FixtureAssets()};
}

ActionSequence Taps(std::initializer_list<std::pair<double, const char*>> taps) {
    ActionSequence out;
    for (auto [wait, target] : taps) out.push_back({wait, {ActionKind::Tap, target}});
    return out;
}

TEST(LevelRun, DecidesWinsDeathsAndThePrincesssDeath) {
    struct Case {
        int level;
        ActionSequence actions;
        Outcome outcome;
    };
    const Case cases[] = {
        {1, Taps({{0.5, "Gate"}}), Outcome::Win},
        {1, Taps({{0.5, "Trap"}}), Outcome::Lose},  // the rock lands on the hero's head
        {1, {}, Outcome::None},                     // the held hero never moves
        {2, {}, Outcome::Win},
        // Her death posts Lose without setting the hero's outcome flag.
        {4, Taps({{0.5, "RockPin"}}), Outcome::Lose},
    };
    for (const Case& c : cases) {
        LevelRun run(Def());
        ASSERT_TRUE(run.Load(c.level));
        std::string why;
        ASSERT_TRUE(run.Play(c.actions, why)) << why;
        run.RunToEnd();
        EXPECT_EQ(run.GetOutcome(), c.outcome)
            << "level " << c.level << ": " << Describe(c.actions);
    }
}

TEST(LevelRun, AFingerOnlyMovesWhatItCanReach) {
    LevelRun run(Def());
    ASSERT_TRUE(run.Load(5));
    std::string why;
    // The tutorial holds the gate until the box pin is out.
    EXPECT_FALSE(run.Perform({ActionKind::Tap, "Gate"}, why));
    EXPECT_NE(why.find("not ready"), std::string::npos) << why;
    // A wall drawn over a pin takes the finger.
    EXPECT_FALSE(run.Perform({ActionKind::Tap, "HiddenPin"}, why));
    EXPECT_NE(why.find("lands on 'Cover'"), std::string::npos) << why;
    EXPECT_FALSE(run.Perform({ActionKind::Tap, "NoSuchPin"}, why));
    EXPECT_FALSE(run.Perform({ActionKind::Hold, "BoxPin", 1}, why));
    EXPECT_NE(why.find("not a control button"), std::string::npos) << why;

    ASSERT_TRUE(run.Perform({ActionKind::Tap, "BoxPin"}, why)) << why;
    run.Wait(1);
    EXPECT_TRUE(run.Available({ActionKind::Tap, "Gate"}));
    // Lifting the tutorial frees the gate at once, as the wrong-order check needs.
    LevelRun lifted(Def());
    ASSERT_TRUE(lifted.Load(5));
    lifted.LiftTutorialLocks();
    EXPECT_TRUE(lifted.Available({ActionKind::Tap, "Gate"}));
}

TEST(Search, FindsTheWinAndAFreshReplayOfItEndsAlike) {
    ForkPool pool(4);
    pool.ReleaseToken();
    pool.Spawn([&pool] { ExploreLevel(1, Def(), SearchDef{.waits = {0.5, 2}}, pool); });
    pool.JoinAll();
    pool.AcquireToken();
    SearchResult result = CollectSearch(1, pool.Records());
    EXPECT_TRUE(result.errors.empty());
    ASSERT_FALSE(result.wins.empty());
    ASSERT_FALSE(result.losses.empty());
    EXPECT_GT(result.branches, 3);
    EXPECT_GT(result.simulatedSeconds, 0);
    for (const SearchRecord* r : {&result.wins.front(), &result.losses.front()}) {
        LevelRun run(Def());
        ASSERT_TRUE(run.Load(1));
        std::string why;
        ASSERT_TRUE(run.Play(r->sequence, why)) << why;
        run.RunToEnd();
        EXPECT_EQ(run.GetOutcome(), r->ending == Ending::Win ? Outcome::Win : Outcome::Lose);
        // Bit for bit the same run: the same frame decides it.
        EXPECT_NEAR(run.Time(), r->time, 1e-5) << Describe(r->sequence);
    }
}

TEST(Search, ABudgetSamplesTheTreeButKeepsTheStoredSolution) {
    ForkPool pool(4);
    pool.ReleaseToken();
    SearchDef def{.waits = {0.5, 1, 2, 3, 4}};
    def.budgetSeconds = 12;
    pool.Spawn([&pool, def] { ExploreLevel(1, Def(), def, pool); });
    pool.JoinAll();
    pool.AcquireToken();
    SearchResult result = CollectSearch(1, pool.Records());
    EXPECT_TRUE(result.budgetHit);
    // Each point pays for about one leaf beyond its share: far less than the whole tree.
    EXPECT_LT(result.simulatedSeconds, 60);
    const ActionSequence stored = Taps({{0.5, "Gate"}});
    EXPECT_TRUE(std::any_of(result.wins.begin(), result.wins.end(),
                            [&stored](const SearchRecord& r) { return r.sequence == stored; }));
}

TEST(Search, AStuckHeroWhomThreeMoreActionsFreeIsNotTrapped) {
    // Fixture 8: once the first pin is pulled the hero walks against the second of three pins
    // that stand in his way; he reaches the gold when all three are pulled.
    ForkPool pool(4);
    pool.ReleaseToken();
    SearchDef def{.waits = {0.5}, .maxDepth = 1};
    pool.Spawn([&pool, def] { ExploreLevel(8, Def(), def, pool); });
    pool.JoinAll();
    pool.AcquireToken();
    const SearchResult result = CollectSearch(8, pool.Records());
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    for (const SearchRecord& r : result.trapped)
        ADD_FAILURE() << "trapped: " << Describe(r.sequence);
    // The leaf the rescue was tried from: the hero against the second pin, still walking.
    const ActionSequence first = Taps({{0.5, "Gate1"}});
    EXPECT_TRUE(std::any_of(result.others.begin(), result.others.end(),
                            [&first](const SearchRecord& r) { return r.sequence == first; }));
}

TEST(Checks, NameEachWayALevelFails) {
    ForkPool pool(4);
    pool.ReleaseToken();
    for (int level : {1, 2, 3, 4, 5, 6})
        pool.Spawn([&pool, level] { CheckLevel(level, Def(), EndDef{}, pool); });
    // The trap search of a level that has none and of one that has.
    for (int level : {1, 7})
        pool.Spawn([&pool, level] { SearchTraps(level, Def(), SearchDef{}, pool); });
    pool.JoinAll();
    pool.AcquireToken();
    const auto records = pool.Records();
    auto problems = [&records](int level) {
        std::string all;
        for (const std::string& p : CollectCheck(level, records).Problems()) all += p + "\n";
        return all;
    };
    EXPECT_EQ(problems(1), "");
    EXPECT_EQ(CollectCheck(1, records).losingOrder.size(), 2u);
    EXPECT_NE(problems(2).find("won with no input"), std::string::npos) << problems(2);
    EXPECT_NE(problems(3).find("none of 1 wrong orders loses"), std::string::npos) << problems(3);
    EXPECT_NE(problems(4).find("stored solution does not win (outcome: lose)"), std::string::npos)
        << problems(4);
    EXPECT_NE(problems(5).find("needs exactly one of"), std::string::npos) << problems(5);
    // Half the stored wait before the rock pin drops the rock on the hero.
    EXPECT_NE(problems(6).find("stored solution with step 2 after 1.5 s instead of 3: lose"),
              std::string::npos)
        << problems(6);
    EXPECT_GT(CollectCheck(6, records).variantsTried, 10);
    // The bridge pulled before the gate drops the hero into a pit with no way out.
    EXPECT_TRUE(CollectCheck(1, records).trapsSearched);
    EXPECT_NE(problems(7).find("trapped after 0.5 tap Bridge; 0.5 tap Gate: the hero walks on"),
              std::string::npos)
        << problems(7);
}

TEST(LevelRun, AHeroWalkingOnTheSpotIsStuckButNotOneWalkingHisWay) {
    struct Case {
        int level;
        ActionSequence actions;
        bool stuck;
    };
    const Case cases[] = {
        {7, Taps({{0.5, "Bridge"}, {0.5, "Gate"}}), true},  // in the pit, against its wall
        {7, Taps({{0.5, "Gate"}}), false},                  // over the bridge to the gold
        {1, {}, false},                                     // held: he is not walking
    };
    for (const Case& c : cases) {
        LevelRun run(Def());
        ASSERT_TRUE(run.Load(c.level));
        std::string why;
        ASSERT_TRUE(run.Play(c.actions, why)) << why;
        EXPECT_TRUE(run.RunToEnd());
        EXPECT_EQ(run.Stuck(), c.stuck) << "level " << c.level << ": " << Describe(c.actions);
        // Found once he had been at it long enough, not at the time limit.
        if (c.stuck) {
            EXPECT_LT(run.Time(), 20);
        }
    }
}

TEST(ContactSheet, LevelsAreSplitIntoSheetsOfThirtyNamedAfterTheirLevels) {
    struct Case {
        std::vector<int> levels;
        std::vector<std::pair<std::string, std::vector<int>>> sheets;
    };
    for (const Case& c : {
             Case{{1, 2, 3}, {{"out/levels.png", {1, 2, 3}}}},
             Case{{31, 45, 60}, {{"out/levels.png", {31, 45, 60}}}},
             Case{{1, 30, 31, 60, 61},
                  {{"out/levels_1-30.png", {1, 30}},
                   {"out/levels_31-60.png", {31, 60}},
                   {"out/levels_61-61.png", {61}}}},
             Case{{29, 91, 100},
                  {{"out/levels_29-29.png", {29}}, {"out/levels_91-100.png", {91, 100}}}},
         }) {
        const auto parts = SplitIntoSheets("out/levels.png", c.levels);
        ASSERT_EQ(parts.size(), c.sheets.size()) << ::testing::PrintToString(c.levels);
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].path, std::filesystem::path(c.sheets[i].first));
            EXPECT_EQ(parts[i].levels, c.sheets[i].second);
        }
    }
}

TEST(ContactSheet, OneTilePerLevelWithTheLevelDrawn) {
    // A folder of its own: another build's run of this test may be going on at the same time.
    std::string pattern = std::filesystem::temp_directory_path() / "latch-sheet-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const auto path = dir / "sheet.png";
    ASSERT_TRUE(RenderContactSheet(
        Def(), {1, 2, 3}, ContactSheetDef{.path = path, .tileWidth = 90, .tileHeight = 160}));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
    // A level that cannot be loaded (there is no level 9999) leaves its tile empty and reports it.
    EXPECT_FALSE(RenderContactSheet(
        Def(), {1, 9999}, ContactSheetDef{.path = path, .tileWidth = 90, .tileHeight = 160}));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace solver
