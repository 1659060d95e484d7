// solver: plays the game's puzzle levels headless. See tools/solver/options.h for the
// command line and README.md ("Level solver and contact sheet") for what it prints.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/processors/usable_processors.h"
#include "engine/runtime/engine.h"
#include "tools/solver/checks.h"
#include "tools/solver/contact_sheet.h"
#include "tools/solver/curve.h"
#include "tools/solver/fork_pool.h"
#include "tools/solver/options.h"
#include "tools/solver/search.h"

namespace {

using namespace solver;

// Reads the steady clock, so a change of the system's date during a run does not bend the figure.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Expects a list that is already sorted, as CollectSearch leaves it: fewest actions first, then
// the earliest time. The limit therefore keeps the simplest sequences. A limit of 0 prints
// everything; with 20 records and a limit of 8 the title says 20, eight lines follow and the last
// one says 12 more.
void PrintRecords(const char* title, const std::vector<SearchRecord>& list, int limit) {
    if (list.empty()) return;
    fmt::print("  {} ({}):\n", title, list.size());
    const size_t n = limit > 0 ? std::min(list.size(), static_cast<size_t>(limit)) : list.size();
    // Only the "neither" list mixes two endings, so only settled and open records get a mark; in
    // the other lists the title already tells the ending.
    for (size_t i = 0; i < n; ++i)
        fmt::print("    {:7.2f} s  {}{}\n", list[i].time, Describe(list[i].sequence),
                   list[i].ending == Ending::Settled ? "  (settled)"
                   : list[i].ending == Ending::Open  ? "  (open)"
                                                     : "");
    if (n < list.size()) fmt::print("    ... and {} more\n", list.size() - n);
}

// Starts one exploration per level in the pool, waits for all of them, then rebuilds each level's
// result from the text records they left. Returns 1 when some level has no win, which includes a
// level that could not be loaded, as that one leaves just an error record.
int RunSearch(const Options& o, const LevelRunDef& runDef, ForkPool& pool) {
    const auto start = std::chrono::steady_clock::now();
    for (int level : o.levels) {
        // Made afresh for each level: the search follows a stored solution only where the stored
        // wait is exactly equal to one of the waits in its definition.
        const SearchDef def = WithStoredWaits(o.searchDef, runDef.assetsDir, level);
        // This process gives up its token before spawning and takes one again only after JoinAll,
        // so it does not occupy a job while it merely waits for the levels.
        pool.ReleaseToken();
        // The level and its definition are captured by value because both end with this turn of
        // the loop; what is captured by reference lives until after JoinAll.
        pool.Spawn([&, level, def] { ExploreLevel(level, runDef, def, pool); });
    }
    pool.JoinAll();
    pool.AcquireToken();
    const double wall = Since(start);
    const auto records = pool.Records();
    // The next mode shares this pool. CollectSearch adds up every "stat" line of a level, so
    // records left here would be counted a second time there.
    pool.ClearRecords();
    int unsolved = 0;
    double slowestRate = 0, totalSim = 0;
    int slowest = 0;
    for (int level : o.levels) {
        SearchResult r = CollectSearch(level, records);
        // 300 simulated seconds on 1.5 processor seconds give a rate of 200. A level that failed
        // to load has no processor time; the test avoids the division and leaves its rate at 0.
        const double rate = r.cpuSeconds > 0 ? r.simulatedSeconds / r.cpuSeconds : 0;
        totalSim += r.simulatedSeconds;
        // Level numbers start at 1, so 0 can stand for "none yet" and the first level is taken
        // whatever its rate.
        if (slowest == 0 || rate < slowestRate) slowestRate = rate, slowest = level;
        fmt::print(
            "level {}: {} branches, {:.1f} s simulated on {:.2f} processor s ({:.0f} x real time "
            "per core), {:.2f} s wall\n",
            level, r.branches, r.simulatedSeconds, r.cpuSeconds, rate, r.wallSeconds);
        if (r.budgetHit)
            fmt::print("  search budget reached: the lists are samples, not every sequence\n");
        for (const std::string& e : r.errors) fmt::print("  error: {}\n", e);
        PrintRecords("wins", r.wins, o.print);
        PrintRecords("losses", r.losses, o.print);
        PrintRecords("neither", r.others, o.print);
        PrintRecords("trapped (the hero walks on for ever, nothing left wins it)", r.trapped,
                     o.print);
        if (r.wins.empty()) {
            ++unsolved;
            fmt::print("  NO WINNING SEQUENCE FOUND\n");
        } else {
            // The wins are sorted, so the front one has the fewest actions and, among equals, the
            // earliest end.
            fmt::print("  first win as a stored solution:\n  \"_solution\": {}\n",
                       ToJsonText(r.wins.front().sequence));
        }
    }
    fmt::print(
        "search: {} level(s) in {:.2f} s wall, {:.1f} s simulated; slowest level {} at "
        "{:.0f} simulated s per processor s; {} without a win\n",
        o.levels.size(), wall, totalSim, slowest, slowestRate, unsolved);
    return unsolved ? 1 : 0;
}

// Keeps the order of the given levels. The records are only read, so the same ones can serve the
// table and the target check.
std::vector<LevelCurve> CurveFrom(const std::vector<int>& levels,
                                  const std::vector<std::string>& records) {
    std::vector<LevelCurve> curve;
    for (int level : levels) curve.push_back(CurveOf(CollectSearch(level, records)));
    return curve;
}

// The curve's targets on the searches the checks already ran: no simulation of its own.
// A level in `exempt` misses its target with a note, not a failure (a known miss that waits
// for the level to be re-laid; levels.sh names it).
int CheckCurve(const std::vector<int>& levels, const std::vector<std::string>& records,
               const std::vector<int>& exempt) {
    // Processor time of this process, since the work here is only reading records and comparing.
    const auto start = std::clock();
    std::vector<LevelCurve> checked, known;
    // The conditional picks the list to append to. With levels 6 and 7 and 7 exempt, 6 goes to the
    // checked list and 7 to the known one, whose problems are printed but do not touch the return
    // value.
    for (const LevelCurve& c : CurveFrom(levels, records))
        (std::find(exempt.begin(), exempt.end(), c.level) != exempt.end() ? known : checked)
            .push_back(c);
    const std::vector<std::string> problems = CurveProblems(checked);
    for (const std::string& p : CurveProblems(known)) fmt::print("  known miss: {}\n", p);
    for (const std::string& p : problems) fmt::print("  {}\n", p);
    fmt::print("curve: targets {} over {} level(s) ({:.3f} processor s)\n",
               problems.empty() ? "met" : "MISSED", levels.size(),
               static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    return problems.empty() ? 0 : 1;
}

// Searches the levels as the check's trap search does, writes the curve's table into
// DIR/levels.md and draws DIR/levels_curve.png.
int RunCurve(const Options& o, const LevelRunDef& runDef, ForkPool& pool) {
    const auto start = std::chrono::steady_clock::now();
    for (int level : o.levels) {
        pool.ReleaseToken();
        // Takes the command line's definition as it is for every level, so it can be passed by
        // reference; only the level number needs a copy.
        pool.Spawn([&, level] { SearchTraps(level, runDef, o.searchDef, pool); });
    }
    pool.JoinAll();
    pool.AcquireToken();
    const auto records = pool.Records();
    pool.ClearRecords();
    const std::vector<LevelCurve> curve = CurveFrom(o.levels, records);
    const std::string table = CurveTable(curve);
    fmt::print("{}", table);
    // A missed target only sets the status: the table and the drawing are still produced, so that
    // the miss can be looked at.
    int status = CheckCurve(o.levels, records, o.curveExempt);
    const std::filesystem::path doc = o.curveDir / "levels.md";
    const std::filesystem::path png = o.curveDir / "levels_curve.png";
    // The image link is a bare file name, which works because the document and the drawing go into
    // the same folder.
    const std::string section = fmt::format(
        "## The difficulty curve\n\n"
        "Measured by the solver's search of each level (`solver --curve docs`): the actions of "
        "the shortest win, the distinct winning orders (the pieces acted on, in order), and the "
        "first actions no win starts with, \"first idea wrong\" (a loss or a dead end whatever "
        "follows). A level marked sampled reached its search budget: its counts come from a "
        "sample of its tree. The bars are the first-idea-wrong share, the dots the shortest "
        "win's actions (right axis), the dashed line 50 %.\n\n"
        "![The difficulty curve](levels_curve.png)\n\n{}",
        table);
    // Both outputs are attempted even if the first fails; either failure turns the exit status to
    // 1.
    if (!WriteGeneratedSection(doc, section)) status |= 1;
    if (!DrawCurvePng(curve, png)) status |= 1;
    fmt::print("curve: {} level(s) searched in {:.2f} s wall; table in {}, curve in {}\n",
               o.levels.size(), Since(start), doc.string(), png.string());
    return status;
}

// Serves two modes. The full check spawns two jobs per level, the checks and the trap search, and
// CollectCheck joins their records by level number; the replay spawns only the stored solution's
// run. Returns 1 when a level fails or, in the full check, when the curve misses a target.
int RunChecks(const Options& o, const LevelRunDef& runDef, ForkPool& pool, bool full) {
    const auto start = std::chrono::steady_clock::now();
    for (int level : o.levels) {
        pool.ReleaseToken();
        pool.Spawn([&, level] {
            if (full)
                CheckLevel(level, runDef, o.searchDef.end, pool);
            else
                ReplayLevel(level, runDef, o.searchDef.end, pool);
        });
        if (full) pool.Spawn([&, level] { SearchTraps(level, runDef, o.searchDef, pool); });
    }
    pool.JoinAll();
    pool.AcquireToken();
    const double wall = Since(start);
    const auto records = pool.Records();
    pool.ClearRecords();
    int failed = 0;
    double cpu = 0, slowestRate = 0;
    int slowest = 0;
    for (int level : o.levels) {
        LevelCheck c = CollectCheck(level, records);
        // Adds each level's own wall seconds, not processor time, so with several jobs the sum can
        // exceed the wall time of the whole run.
        cpu += c.wallSeconds;
        // Speed is compared only in a replay. In a full check the slowest level stays 0, which
        // also suppresses the last line below.
        if (!full && c.playWallSeconds > 0) {
            const double rate = c.playedSeconds / c.playWallSeconds;
            if (slowest == 0 || rate < slowestRate) slowestRate = rate, slowest = level;
        }
        std::vector<std::string> problems = c.Problems();
        // A replay judges the stored solution alone, so the full list of problems is thrown away
        // and at most one is reported: an error with the solution first, then the reason it gave,
        // then an outcome other than a win.
        if (!full) {
            problems.clear();
            if (!c.solutionError.empty())
                problems.push_back(c.solutionError);
            else if (!c.solutionWhy.empty())
                problems.push_back(c.solutionWhy);
            else if (c.solutionOutcome != Outcome::Win)
                problems.push_back(fmt::format("outcome {}", OutcomeName(c.solutionOutcome)));
        }
        std::string line = fmt::format("level {}: solution {} at {:.2f} s", level,
                                       OutcomeName(c.solutionOutcome), c.solutionTime);
        if (!full)
            line += fmt::format(" ({:.1f} game s in {:.3f} wall s)", c.playedSeconds,
                                c.playWallSeconds);
        if (full) {
            // Counts the successes from the misses: 12 waits tried with 2 misses print "10 of 12".
            // The size is cast so that the subtraction stays in signed numbers.
            if (c.variantsTried > 0)
                line += fmt::format("; {} of {} other waits win",
                                    c.variantsTried - static_cast<int>(c.timingMisses.size()),
                                    c.variantsTried);
            line += fmt::format("; no input: {}", OutcomeName(c.idleOutcome));
            // With fewer than two pins there is no order to get wrong.
            if (c.pins >= 2)
                line += fmt::format("; {} pins, wrong order {} after {} tried", c.pins,
                                    c.wrongOrderLoses ? "loses" : "never loses", c.ordersTried);
            if (c.trapsSearched)
                line += fmt::format("; {} trap(s) in {} branches ({}{:.1f} s)", c.traps.size(),
                                    c.trapBranches, c.trapSearchSampled ? "sampled, " : "",
                                    c.trapSearchSeconds);
        }
        fmt::print("{}{}\n", line, problems.empty() ? "" : "  FAILED");
        for (const std::string& p : problems) fmt::print("  {}\n", p);
        if (full && c.wrongOrderLoses && !c.losingOrder.empty())
            fmt::print("  losing order: {}\n", Describe(c.losingOrder));
        // Counts levels, not problems: a level with three problems adds one.
        failed += problems.empty() ? 0 : 1;
    }
    fmt::print("{}: {} level(s) in {:.2f} s wall ({:.2f} s summed over levels); {} failed\n",
               full ? "check" : "replay", o.levels.size(), wall, cpu, failed);
    // Reuses the trap searches' records, so it must come after JoinAll. It runs after the summary
    // is printed, so the count shown there is of levels only, while the exit status includes the
    // curve.
    if (full && CheckCurve(o.levels, records, o.curveExempt) != 0) ++failed;
    if (slowest)
        fmt::print("replay: slowest level {} at {:.0f} simulated s per wall s\n", slowest,
                   slowestRate);
    return failed ? 1 : 0;
}

// Plays one sequence on each level in this process and prints what happened.
int RunPlay(const Options& o, const LevelRunDef& runDef) {
    int failed = 0;
    for (int level : o.levels) {
        LevelRun run(runDef);
        // A level that does not load counts as failed, and the remaining levels are still played.
        if (!run.Load(level)) {
            ++failed;
            continue;
        }
        if (o.liftTutorial) run.LiftTutorialLocks();
        double nextTrace = 0;
        if (!o.trace.empty())
            run.onFrame = [&] {
                // The small tolerance lets a frame that rounding puts just short of the mark count
                // as on it. The mark moves by a fixed half second, not from the frame's time, so
                // lateness does not add up: a line printed at 0.51 still leaves the next one due
                // at 1.0.
                if (run.Time() + 1e-9 < nextTrace) return;
                nextTrace += 0.5;
                std::string line = fmt::format("  {:6.2f}", run.Time());
                for (const std::string& name : o.trace) {
                    // Looked up anew for each line, because pieces can disappear during play. A
                    // missing object prints "-", one that is inactive in the hierarchy prints its
                    // place and "off".
                    engine::Object* obj = run.Root() ? run.Root()->FindDescendant(name) : nullptr;
                    if (!obj)
                        line += fmt::format("  {}: -", name);
                    else
                        line += fmt::format("  {}: ({:.2f}, {:.2f}){}", name,
                                            obj->GetTransform().Position().x,
                                            obj->GetTransform().Position().y,
                                            obj->ActiveInHierarchy() ? "" : " off");
                }
                fmt::print("{}\n", line);
            };
        EndDef end = o.searchDef.end;
        // Needs the loaded level. Archers and fire traps pause between attacks, and a rest shorter
        // than the pause would pass for a settled level: a trap with 4 s of play and 2 s of delay
        // raises the rest to at least 6.5 s.
        end.restSeconds = RestSecondsFor(run, end.restSeconds);
        std::string why;
        bool played = run.Play(*o.play, why);
        // After a sequence that could not be played the level is not run on, so the time printed
        // is the moment it stopped.
        bool settled = played && run.RunToEnd(end);
        fmt::print("level {}: {} at {:.2f} s{}{}\n", level, OutcomeName(run.GetOutcome()),
                   run.Time(), !played ? "; " + why : "",
                   run.Decided() ? ""
                   : settled     ? " (settled)"
                                 : " (open)");
        // Only a sequence that could not be carried out is a failure; one that is played through
        // and loses is a valid answer.
        failed += played ? 0 : 1;
        if (!o.shot.empty() && !RenderFrameTo(run, o.shot)) ++failed;
    }
    return failed ? 1 : 0;
}

}  // namespace

// Exit status: 0 when all went well, 1 when a mode reported a failure, 2 when the arguments are
// bad or there are no levels to work on.
int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        fmt::print(stderr, "solver: {}\n{}", error, UsageText());
        return 2;
    }
    Options& o = *options;
    if (o.help) {
        fmt::print("{}", UsageText());
        return 0;
    }
    // Errors always show (a level that does not load, a missing piece); the game's notes and
    // warnings (sounds cut off when many play at once) only with --verbose.
    engine::log::SetMinimumLevel(o.verbose ? engine::log::Level::Info : engine::log::Level::Error);
    // The folder must be settled before the next line, which lists the level files in it.
    if (o.assetsDir.empty()) o.assetsDir = engine::DefaultAssetsDir();
    if (o.levels.empty()) o.levels = LevelFiles(o.assetsDir);
    if (o.levels.empty()) {
        fmt::print(stderr, "solver: no level files under {}\n",
                   (o.assetsDir / "templates" / "Levels").string());
        return 2;
    }
    // 0 means that --jobs was not given; the parser refuses an explicit 0.
    if (o.jobs == 0) o.jobs = engine::UsableProcessorCount();
    LevelRunDef runDef{.assetsDir = o.assetsDir, .clips = SilentClipBank()};
    int status = 0;
    {
        // The modes run in this fixed order, whatever their order on the command line, and share
        // one pool. The block ends the pool before the modes below, which do without it. Statuses
        // are combined with "or", so a later success does not hide an earlier failure.
        ForkPool pool(o.jobs);
        if (o.check) status |= RunChecks(o, runDef, pool, true);
        if (o.replay) status |= RunChecks(o, runDef, pool, false);
        if (o.search) status |= RunSearch(o, runDef, pool);
        if (!o.curveDir.empty()) status |= RunCurve(o, runDef, pool);
    }
    if (o.play) status |= RunPlay(o, runDef);
    if (!o.contactSheet.empty()) {
        // Each part has its own levels and file. A part with errors only marks the status, and the
        // rest are still drawn.
        for (const SheetPart& part : SplitIntoSheets(o.contactSheet, o.levels)) {
            const auto start = std::chrono::steady_clock::now();
            bool ok = RenderContactSheet(runDef, part.levels, ContactSheetDef{.path = part.path});
            fmt::print("contact sheet: {} level(s) to {} in {:.2f} s{}\n", part.levels.size(),
                       part.path.string(), Since(start), ok ? "" : " (with errors)");
            if (!ok) status |= 1;
        }
    }
    return status;
}
