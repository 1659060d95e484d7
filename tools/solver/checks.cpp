/*
 * Checks a level by playing it. CheckLevel loads the level once in the parent process and forks a
 * copy for each play, so every play starts from the same loaded state. It plays the stored
 * solution as written, then no input at all, then the solution with changed waits, then its pieces
 * in other orders. The result leaves as one text record in the ForkPool, and CollectCheck later
 * rebuilds the LevelCheck from such records and adds the traps found by the search. Problems()
 * turns that into messages, and a check with no messages passes.
 */
#include "tools/solver/checks.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <sstream>

#include <fmt/format.h>

#include "game/audio/game_audio.h"
#include "tools/solver/search.h"

namespace solver {
namespace {

// Reads back the words the records and replies carry. Anything other than "win" or "lose", an
// empty or missing value included, counts as undecided.
Outcome ParseOutcome(const std::string& s) {
    if (s == "win") return Outcome::Win;
    if (s == "lose") return Outcome::Lose;
    return Outcome::None;
}

// What a forked play reports back. A non-empty `why` means a step could not be performed or no
// answer came, so callers look at it as well as at the outcome.
struct Played {
    Outcome outcome = Outcome::None;
    double time = 0;
    std::string why;
};

// How long a player goes on tapping a piece that refuses the tap (a pin still locked by the
// tutorial or by a crossing pin, a slider still moving) before giving up.
constexpr double kRetapSeconds = 3;

// Plays `sequence` as a player would: an action on a piece that is not ready yet is tried
// again every frame until it is, for up to kRetapSeconds.
bool PlayAsAPlayer(LevelRun& run, const ActionSequence& sequence, std::string& why) {
    // Each stored wait runs in full before the first try, and the time spent retrying comes on
    // top, so a late piece pushes back all later steps.
    for (size_t i = 0; i < sequence.size(); ++i) {
        run.Wait(sequence[i].wait);
        const PlayerAction& action = sequence[i].action;
        const double giveUp = run.Time() + kRetapSeconds;
        while (!run.Decided() && !run.Available(action) && run.Time() < giveUp)
            run.Wait(1.0 / 60.0);
        // The level may be won or lost while waiting. The remaining steps are then dropped and the
        // play counts as carried out, leaving the outcome to speak.
        if (run.Decided()) return true;
        // Reached also when the retries ran out: Perform then supplies the reason for the refusal,
        // and the step number, counted from 1, is put in front of it.
        if (!run.Perform(action, why)) {
            why = "step " + std::to_string(i + 1) + " (" + Describe(action) + "): " + why;
            return false;
        }
    }
    return true;
}

// Exact performs each action once at its stored time, with the tutorial locks in force.
// LiftTutorial does the same after removing those locks, so that orders the tutorial forbids can
// be tried. AsAPlayer keeps the locks but repeats refused taps.
enum class PlayStyle { Exact, LiftTutorial, AsAPlayer };

// Plays `sequence` in a forked copy of the loaded level and waits for the answer.
pid_t SpawnPlay(LevelRun& run, ForkPool& pool, const ActionSequence& sequence, const EndDef& end,
                PlayStyle style) {
    return pool.SpawnWithReply([&run, &sequence, &end, style] {
        if (style == PlayStyle::LiftTutorial) run.LiftTutorialLocks();
        std::string why;
        const bool played = style == PlayStyle::AsAPlayer ? PlayAsAPlayer(run, sequence, why)
                                                          : run.Play(sequence, why);
        // A play that broke off at a refused step is not run on; it reports the outcome and time
        // reached at that point.
        if (played) run.RunToEnd(end);
        // One line such as "win 12.345 " with the reason after the second space. JoinPlay takes it
        // apart in this order, so the two must change together.
        return fmt::format("{} {:.3f} {}", OutcomeName(run.GetOutcome()), run.Time(), why);
    });
}

// Waits for one forked play and parses its reply. A child that gave no reply comes back undecided
// with a reason set, so it cannot pass for a win.
Played JoinPlay(ForkPool& pool, pid_t pid) {
    Played p;
    auto reply = pool.Join(pid);
    if (!reply) {
        p.why = "the run ended without an answer";
        return p;
    }
    std::istringstream in(*reply);
    std::string outcome;
    in >> outcome >> p.time;
    p.outcome = ParseOutcome(outcome);
    std::getline(in, p.why);
    // Removes only the separating space. A play without a fault leaves just that space here, and
    // callers need `why` to be truly empty then.
    if (!p.why.empty() && p.why.front() == ' ') p.why.erase(0, 1);
    return p;
}

// Here `error` may be set although the level itself loaded: the stored solution was then missing
// or unreadable, and `solution` stays empty.
struct Loaded {
    ActionSequence solution;
    WaitWindows windows;
    std::string error;
};

// Returns false only when the level does not load. A bad stored solution leaves its message in
// `loaded.error` and still returns true, so CheckLevel can go on to the checks that need no
// solution.
bool LoadForCheck(int level, const LevelRunDef& runDef, LevelRun& run, Loaded& loaded) {
    auto solution =
        ReadStoredSolution(LevelFile(runDef.assetsDir, level), loaded.error, &loaded.windows);
    if (solution) loaded.solution = std::move(*solution);
    if (!run.Load(level)) {
        loaded.error = "the level could not be loaded";
        return false;
    }
    // Done before the caller forks: a fork carries over only the calling thread, so work left to
    // another thread would not go on in the child.
    if (auto* audio = game::GameAudio::Of(run.GetWorld())) audio->Clips().WaitForMusic();
    return true;
}

// CollectCheck reads these keys by name, so a key renamed here must be renamed there; a missing
// one quietly becomes its default. The level number is in the record's prefix, and traps are left
// out because they come from the search's own records.
nlohmann::json ToRecord(const LevelCheck& c) {
    nlohmann::json misses = nlohmann::json::array();
    for (const TimingMiss& m : c.timingMisses)
        misses.push_back({{"step", m.step},
                          {"wait", m.wait},
                          {"outcome", OutcomeName(m.outcome)},
                          {"time", m.time},
                          {"why", m.why}});
    return {{"solutionError", c.solutionError},
            {"solutionOutcome", OutcomeName(c.solutionOutcome)},
            {"solutionTime", c.solutionTime},
            {"solutionWhy", c.solutionWhy},
            {"idleOutcome", OutcomeName(c.idleOutcome)},
            {"pins", c.pins},
            {"ordersTried", c.ordersTried},
            {"wrongOrderLoses", c.wrongOrderLoses},
            {"losingOrder", ToJson(c.losingOrder)},
            {"variantsTried", c.variantsTried},
            {"timingMisses", misses},
            {"storedWaits", c.storedWaits},
            {"wall", c.wallSeconds},
            {"played", c.playedSeconds},
            {"playWall", c.playWallSeconds}};
}

// Uses the steady clock, so a change of the system time during a run does not distort the measured
// seconds.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::filesystem::path LevelFile(const std::filesystem::path& assetsDir, int level) {
    return assetsDir / "templates" / "Levels" / fmt::format("level{}.json", level);
}

bool LevelCheck::Passed() const {
    return Problems().empty();
}

// At most one message concerns the stored solution itself, the most basic fault first: it could
// not be read, it could not be played, or it did not win.
std::vector<std::string> LevelCheck::Problems() const {
    std::vector<std::string> out;
    if (!solutionError.empty())
        out.push_back(solutionError);
    else if (!solutionWhy.empty())
        out.push_back("stored solution: " + solutionWhy);
    else if (solutionOutcome != Outcome::Win)
        out.push_back(fmt::format("stored solution does not win (outcome: {})",
                                  OutcomeName(solutionOutcome)));
    constexpr size_t kListed = 3;  // of each kind of fault, the first few are named
    for (size_t i = 0; i < timingMisses.size() && i < kListed; ++i) {
        const TimingMiss& m = timingMisses[i];
        // The stored waits travel in the record beside the misses, as the solution itself is not
        // at hand here. The bounds test covers a record that lacks them.
        const std::string stored =
            m.step < storedWaits.size() ? fmt::format(" instead of {}", storedWaits[m.step]) : "";
        out.push_back(fmt::format(
            "stored solution with step {} after {} s{}: {}", m.step + 1, m.wait, stored,
            m.why.empty() ? fmt::format("{} at {:.2f} s", OutcomeName(m.outcome), m.time) : m.why));
    }
    // With five misses, three are named above and this line says "... and 2 more".
    if (timingMisses.size() > kListed)
        out.push_back(fmt::format("... and {} more waits that do not win (of {} tried)",
                                  timingMisses.size() - kListed, variantsTried));
    if (idleOutcome == Outcome::Win) out.push_back("won with no input");
    if (!wrongOrderLoses)
        out.push_back(fmt::format("{} pins, but none of {} wrong orders loses", pins, ordersTried));
    for (size_t i = 0; i < traps.size() && i < kListed; ++i)
        out.push_back(
            fmt::format("trapped after {}: the hero walks on for ever and nothing left wins it",
                        Describe(traps[i])));
    if (traps.size() > kListed)
        out.push_back(
            fmt::format("... and {} more sequences that trap the player", traps.size() - kListed));
    return out;
}

// Builds sequences that each differ from the solution in the wait of a single step. The range for
// a step is its stored window if it has one, else the fixed first-step range for step 0, else the
// stored wait widened by `spread` both ways. A stored 2 s with spread 0.25 and grid 0.25 gives
// 1.5, 1.75, 2.25 and 2.5.
std::vector<WaitVariant> WaitVariants(const ActionSequence& solution, const WaitWindows& windows,
                                      const TimingDef& def) {
    std::vector<WaitVariant> out;
    // A grid of zero would never advance the loop over `k` below.
    if (def.grid <= 0) return out;
    for (size_t i = 0; i < solution.size(); ++i) {
        const double stored = solution[i].wait;
        double from = stored * (1 - def.spread), to = stored * (1 + def.spread);
        if (i < windows.size() && windows[i])
            from = windows[i]->from, to = windows[i]->to;
        else if (i == 0)
            from = def.firstFrom, to = def.firstTo;
        std::vector<double> waits;
        for (int k = 0; from + k * def.grid <= to + 1e-9; ++k) waits.push_back(from + k * def.grid);
        // The far end is tried even when the grid steps over it: from 1.5 to 2.5 by 0.4 gives 1.5,
        // 1.9 and 2.3, then 2.5. The test for empty comes first because back() needs an element.
        if (waits.empty() || to - waits.back() > 1e-9) waits.push_back(to);
        for (double w : waits) {
            w = std::round(w * 1e6) / 1e6;  // 0.15 + 0.25 prints as 0.4
            // The stored wait has already been played by the time variants are run. A later step
            // stored with wait 0 and no window gets no variants, since its range is just 0.
            if (std::abs(w - stored) < 1e-9) continue;
            WaitVariant v{i, solution};
            v.sequence[i].wait = w;
            out.push_back(std::move(v));
        }
    }
    return out;
}

// Adds the solution's own waits to those the search tries, so it can follow the stored timing too.
// Without a readable solution the definition comes back unchanged.
SearchDef WithStoredWaits(SearchDef def, const std::filesystem::path& assetsDir, int level) {
    std::string error;
    if (auto stored = ReadStoredSolution(LevelFile(assetsDir, level), error))
        for (const TimedAction& step : *stored) def.waits.push_back(step.wait);
    return def;
}

void SearchTraps(int level, const LevelRunDef& runDef, const SearchDef& def, ForkPool& pool) {
    ExploreLevel(level, runDef, WithStoredWaits(def, runDef.assetsDir, level), pool);
}

// Lists up to `limit` permutations of `items`, leaving out the solution itself. Waits belong to
// the position and not to the action: the second action waits as long as the solution's second
// step, whichever piece it taps, and positions past the solution's end wait 1 s.
std::vector<ActionSequence> WrongOrders(const std::vector<PlayerAction>& items,
                                        const ActionSequence& solution, size_t limit) {
    std::vector<ActionSequence> out;
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    auto waitAt = [&solution](size_t i) { return i < solution.size() ? solution[i].wait : 1.0; };
    do {
        ActionSequence seq;
        for (size_t i = 0; i < order.size(); ++i) seq.push_back({waitAt(i), items[order[i]]});
        // An item that occurs twice yields the same sequence from different permutations, which is
        // why earlier results are searched.
        if (seq != solution && std::find(out.begin(), out.end(), seq) == out.end())
            out.push_back(std::move(seq));
    } while (out.size() < limit && std::next_permutation(order.begin(), order.end()));
    // Permutations come in lexicographic order of the indices, so the last positions vary first.
    // When the limit cuts the list short, the early items have hardly moved from the front.
    return out;
}

// Writes exactly one record, also when the level does not load. The parent's `run` is never played
// itself: each play happens in a child, which keeps the loaded state fresh for the next fork.
void CheckLevel(int level, const LevelRunDef& runDef, const EndDef& endBase, ForkPool& pool,
                const TimingDef& timing) {
    const auto start = std::chrono::steady_clock::now();
    LevelCheck check;
    check.level = level;
    LevelRun run(runDef);
    Loaded loaded;
    if (!LoadForCheck(level, runDef, run, loaded)) {
        check.solutionError = loaded.error;
        pool.Record(fmt::format("{}\tcheck\t{}", level, ToRecord(check).dump()));
        return;
    }
    check.solutionError = loaded.error;
    EndDef end = endBase;
    end.restSeconds = RestSecondsFor(run, end.restSeconds);

    // The pins at the start, and every action of the stored solution.
    std::vector<PlayerAction> items;
    // Solution steps go first and in order, so WrongOrders starts from the solution and changes
    // its end first. Pins the solution never taps are added after them.
    for (const TimedAction& step : loaded.solution) items.push_back(step.action);
    for (const Piece& piece : run.Pieces()) {
        if (piece.kind != Piece::Kind::Pin) continue;
        ++check.pins;
        PlayerAction tap{ActionKind::Tap, piece.path};
        if (std::find(items.begin(), items.end(), tap) == items.end()) items.push_back(tap);
    }

    pool.ReleaseToken();
    // Both plays are started before either is joined, so they can run side by side. The -1 marks a
    // solution that was not started, and it must not be joined.
    pid_t solved = check.solutionError.empty()
                       ? SpawnPlay(run, pool, loaded.solution, end, PlayStyle::Exact)
                       : -1;
    const ActionSequence none;
    pid_t idle = SpawnPlay(run, pool, none, end, PlayStyle::Exact);
    if (solved > 0) {
        Played p = JoinPlay(pool, solved);
        check.solutionOutcome = p.outcome;
        check.solutionTime = p.time;
        check.solutionWhy = p.why;
    }
    check.idleOutcome = JoinPlay(pool, idle).outcome;
    // Variants are started in groups of this size, and a group is joined in full before the next
    // begins.
    const size_t batch = static_cast<size_t>(std::max(2, pool.Jobs()));

    // Only a solution that wins as stored is worth varying.
    if (check.solutionOutcome == Outcome::Win && check.solutionWhy.empty()) {
        for (const TimedAction& step : loaded.solution) check.storedWaits.push_back(step.wait);
        const std::vector<WaitVariant> variants =
            WaitVariants(loaded.solution, loaded.windows, timing);
        for (size_t i = 0; i < variants.size(); i += batch) {
            std::vector<std::pair<pid_t, size_t>> runs;
            for (size_t j = i; j < std::min(variants.size(), i + batch); ++j)
                runs.push_back(
                    {SpawnPlay(run, pool, variants[j].sequence, end, PlayStyle::AsAPlayer), j});
            for (auto [pid, j] : runs) {
                Played p = JoinPlay(pool, pid);
                ++check.variantsTried;
                // A win with a reason attached still counts as a miss, because some step was not
                // carried out.
                if (p.outcome == Outcome::Win && p.why.empty()) continue;
                const WaitVariant& v = variants[j];
                check.timingMisses.push_back(
                    {v.step, v.sequence[v.step].wait, p.outcome, p.time, p.why});
            }
        }
    }

    // With fewer than two pins there is no order to get wrong, so the condition is taken as met
    // and no orders are played.
    check.wrongOrderLoses = check.pins < 2;
    if (!check.wrongOrderLoses) {
        // Five different items have 120 orders and fit under the cap; six have 720, of which at
        // most 240 are tried.
        const std::vector<ActionSequence> orders = WrongOrders(items, loaded.solution, 240);
        // Few at a time: the first losing order ends the check.
        const size_t few = static_cast<size_t>(std::max(1, pool.Jobs() / 4));
        for (size_t i = 0; i < orders.size() && !check.wrongOrderLoses; i += few) {
            std::vector<std::pair<pid_t, size_t>> runs;
            for (size_t j = i; j < std::min(orders.size(), i + few); ++j)
                runs.push_back({SpawnPlay(run, pool, orders[j], end, PlayStyle::LiftTutorial), j});
            for (auto [pid, j] : runs) {
                Played p = JoinPlay(pool, pid);
                ++check.ordersTried;
                // The rest of the group is still joined and counted after a losing order turns up,
                // so no child is left waiting; the first one found is the one reported.
                if (p.outcome == Outcome::Lose && !check.wrongOrderLoses) {
                    check.wrongOrderLoses = true;
                    check.losingOrder = orders[j];
                }
            }
        }
    }
    check.wallSeconds = Since(start);
    pool.Record(fmt::format("{}\tcheck\t{}", level, ToRecord(check).dump()));
}

// Plays only the stored solution, and in this process instead of a fork, which lets it compare
// simulated seconds with wall seconds. Its record has the same form as CheckLevel's.
void ReplayLevel(int level, const LevelRunDef& runDef, const EndDef& endBase, ForkPool& pool) {
    const auto start = std::chrono::steady_clock::now();
    LevelCheck check;
    check.level = level;
    // Left false, Problems() would report that no wrong order loses.
    check.wrongOrderLoses = true;  // not looked at here
    LevelRun run(runDef);
    Loaded loaded;
    if (LoadForCheck(level, runDef, run, loaded) && loaded.error.empty()) {
        EndDef end = endBase;
        end.restSeconds = RestSecondsFor(run, end.restSeconds);
        std::string why;
        const auto played = std::chrono::steady_clock::now();
        // Time may already have passed in the level when loading ends, so only the difference
        // counts as played.
        const double startTime = run.Time();
        if (run.Play(loaded.solution, why)) run.RunToEnd(end);
        check.playWallSeconds = Since(played);
        check.playedSeconds = run.Time() - startTime;
        check.solutionOutcome = run.GetOutcome();
        check.solutionTime = run.Time();
        check.solutionWhy = why;
        check.idleOutcome = Outcome::None;
    }
    check.solutionError = loaded.error;
    check.wallSeconds = Since(start);
    pool.Record(fmt::format("{}\tcheck\t{}", level, ToRecord(check).dump()));
}

// Rebuilds a check from the recorded lines. If several readable records exist for the level the
// last one wins, and if none does the initial error stays, so a check that never reported cannot
// pass.
LevelCheck CollectCheck(int level, const std::vector<std::string>& records) {
    LevelCheck c;
    c.level = level;
    c.solutionError = "no result was recorded";
    // The tab right after the number keeps level 1 from matching the records of level 11.
    const std::string prefix = fmt::format("{}\tcheck\t", level);
    for (const std::string& line : records) {
        if (line.rfind(prefix, 0) != 0) continue;
        // With exceptions turned off, a damaged line comes back as discarded and is skipped.
        nlohmann::json j = nlohmann::json::parse(line.substr(prefix.size()), nullptr, false);
        if (j.is_discarded()) continue;
        c.solutionError = j.value("solutionError", "");
        c.solutionOutcome = ParseOutcome(j.value("solutionOutcome", ""));
        c.solutionTime = j.value("solutionTime", 0.0);
        c.solutionWhy = j.value("solutionWhy", "");
        c.idleOutcome = ParseOutcome(j.value("idleOutcome", ""));
        c.pins = j.value("pins", 0);
        c.ordersTried = j.value("ordersTried", 0);
        c.wrongOrderLoses = j.value("wrongOrderLoses", false);
        std::string why;
        if (auto seq = FromJson(j["losingOrder"], why)) c.losingOrder = *seq;
        c.variantsTried = j.value("variantsTried", 0);
        // Emptied first, or the misses of an earlier record for this level would add up with
        // these.
        c.timingMisses.clear();
        for (const nlohmann::json& m : j.value("timingMisses", nlohmann::json::array()))
            c.timingMisses.push_back({m.value("step", size_t{0}), m.value("wait", 0.0),
                                      ParseOutcome(m.value("outcome", "")), m.value("time", 0.0),
                                      m.value("why", "")});
        c.storedWaits = j.value("storedWaits", std::vector<double>{});
        c.wallSeconds = j.value("wall", 0.0);
        c.playedSeconds = j.value("played", 0.0);
        c.playWallSeconds = j.value("playWall", 0.0);
    }
    const SearchResult traps = CollectSearch(level, records);
    // No branches means no search was recorded, and `trapsSearched` is then not set, which tells
    // "not looked for" from "none found".
    if (traps.branches > 0) {
        c.trapsSearched = true;
        c.trapBranches = traps.branches;
        // A search that ran out of budget saw only part of the branches, so an empty trap list
        // proves less then.
        c.trapSearchSampled = traps.budgetHit;
        c.trapSearchSeconds = traps.wallSeconds;
        for (const SearchRecord& r : traps.trapped) c.traps.push_back(r.sequence);
    }
    return c;
}

}  // namespace solver
