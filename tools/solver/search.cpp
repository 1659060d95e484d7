#include "tools/solver/search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "game/audio/game_audio.h"
#include "game/puzzle/enemy.h"
#include "game/puzzle/fire_trap.h"
#include "tools/solver/checks.h"

namespace solver {
namespace {

// Processor seconds this process has used (a forked child starts from its parent's count).
double ProcessCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// When the player tries an action on a stuck hero: the first one after each of these, a
// further one after each of the follow-up waits.
const std::vector<double> kEscapeWaits{0.5, 2, 4};
const std::vector<double> kFollowUpWaits{0.5, 1};

// Record lines: "<level>\t<what>\t..." with what one of the endings, "stat" or "error".
std::string EndingRecord(int level, Ending ending, double time, const ActionSequence& seq) {
    return fmt::format("{}\t{}\t{:.6f}\t{}", level, EndingName(ending), time, ToJson(seq).dump());
}

struct Explorer {
    int level;
    LevelRun& run;
    const SearchDef& def;
    ForkPool& pool;
    int maxDepth;
    double statBase = 0;    // simulated seconds already reported by this process's line
    double cpuBase = 0;     // processor seconds likewise
    ActionSequence stored;  // the level's stored solution (may be empty)

    // The stored solution's next step when `prefix` is the start of it, else null.
    const TimedAction* StoredNext(const ActionSequence& prefix) const {
        if (prefix.size() >= stored.size()) return nullptr;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (!(prefix[i] == stored[i])) return nullptr;
        return &stored[prefix.size()];
    }

    void Record(Ending ending, const ActionSequence& seq) {
        pool.Record(EndingRecord(level, ending, run.Time(), seq));
    }
    // Reports the seconds simulated since the last report. Called before every spawn, so a
    // child (which inherits the count) reports only its own.
    void Stat() {
        const double now = run.SimulatedSeconds();
        const double cpu = ProcessCpuSeconds();
        if (now > statBase)
            pool.Record(
                fmt::format("{}\tstat\t{:.3f}\t{:.6f}", level, now - statBase, cpu - cpuBase));
        statBase = now;
        cpuBase = cpu;
    }

    // The actions the player could take next on the pieces present now.
    std::vector<PlayerAction> Candidates(const std::map<std::string, int>& uses) const {
        std::vector<PlayerAction> out;
        for (const Piece& piece : run.Pieces()) {
            auto it = uses.find(piece.path);
            const int used = it == uses.end() ? 0 : it->second;
            if (used >= (piece.oneUse ? 1 : def.maxUses)) continue;
            switch (piece.kind) {
                case Piece::Kind::Pin:
                case Piece::Kind::Column:
                    out.push_back({ActionKind::Tap, piece.path});
                    break;
                case Piece::Kind::Button:
                    for (double h : def.holds) out.push_back({ActionKind::Hold, piece.path, h});
                    break;
                case Piece::Kind::Slider:
                    for (int s : def.dragStops) out.push_back({ActionKind::Drag, piece.path, 0, s});
                    break;
            }
        }
        return out;
    }

    // Called holding a token, with the level as it is after `prefix`.
    // `budget`: simulated seconds this point and everything below it may use.
    void Node(const ActionSequence& prefix, const std::map<std::string, int>& uses, double budget) {
        if (pool.AddToCounter(level % ForkPool::kCounters, 1) > def.maxBranches) {
            pool.Record(fmt::format("{}\tbudget", level));
            Stat();
            return;
        }
        if (run.Decided()) {
            Record(run.GetOutcome() == Outcome::Win ? Ending::Win : Ending::Lose, prefix);
            Stat();
            return;
        }
        std::vector<PlayerAction> next;
        if (static_cast<int>(prefix.size()) < maxDepth) next = Candidates(uses);
        const double nodeTime = run.Time();

        // The leaf: no more input from here.
        double leafEnd = 0;
        Ending leafEnding = Ending::Open;
        if (next.empty()) {
            Leaf(prefix, nodeTime, leafEnding, leafEnd);
            Stat();
            return;
        }
        Stat();
        pool.ReleaseToken();
        pid_t leaf = pool.SpawnWithReply([&] {
            cpuBase = ProcessCpuSeconds();  // a child's processor clock starts again at zero
            Ending e;
            double t;
            Leaf(prefix, nodeTime, e, t);
            Stat();
            return fmt::format("{} {}", static_cast<int>(e), t);
        });
        if (auto reply = pool.Join(leaf)) {
            std::istringstream in(*reply);
            int e = 0;
            in >> e >> leafEnd;
            leafEnding = static_cast<Ending>(e);
        }

        std::vector<double> waits = def.waits;
        std::sort(waits.begin(), waits.end());
        waits.erase(std::unique(waits.begin(), waits.end()), waits.end());
        std::vector<double> tried;
        const double settledFrom = leafEnd - def.end.restSeconds;
        for (double w : waits) {
            if ((leafEnding == Ending::Win || leafEnding == Ending::Lose) && w >= leafEnd) break;
            tried.push_back(w);
            if (leafEnding == Ending::Settled && w >= settledFrom) break;
        }
        // What is left of the budget goes to the branches in equal shares. A branch costs
        // about what this point's leaf took; when the shares would be smaller than that, only
        // as many branches as the budget pays for are tried, spread evenly over the list so
        // that every piece and every wait still gets its turn.
        std::vector<std::pair<PlayerAction, double>> branches;
        for (const PlayerAction& action : next)
            for (double w : tried) branches.push_back({action, w});
        const double remaining = budget - leafEnd;
        const double branchCost = std::max(1.0, leafEnd);
        size_t count = branches.size();
        if (def.budgetSeconds > 0) {
            const double affordable = std::floor(remaining / branchCost);
            if (affordable < static_cast<double>(count)) {
                pool.Record(fmt::format("{}\tbudget", level));
                count = affordable > 0 ? static_cast<size_t>(affordable) : 0;
            }
        }
        std::vector<std::pair<size_t, double>> picks;  // branch and its budget
        const double share = count ? remaining / static_cast<double>(count) : 0;
        for (size_t i = 0; i < count; ++i)
            picks.push_back({count == branches.size() ? i : i * branches.size() / count, share});
        // On the way of the level's stored solution its next step is always tried, with half
        // of what is left, so that the search finds at least that win however long the level.
        if (const TimedAction* step = StoredNext(prefix)) {
            auto it = std::find_if(branches.begin(), branches.end(), [step](const auto& b) {
                return b.first == step->action && b.second == step->wait;
            });
            if (it != branches.end()) {
                const size_t index = static_cast<size_t>(it - branches.begin());
                const double half = std::max(remaining / 2, branchCost);
                std::erase_if(picks, [index](const auto& p) { return p.first == index; });
                for (auto& p : picks) p.second = std::max(0.0, remaining - half) / picks.size();
                picks.insert(picks.begin(), {index, half});
            }
        }
        // Every branch but the last is a forked copy of this point; the last goes on in this
        // process, whose own state is needed no more: a fork (a copy of the whole process, the
        // dearest part of a search) fewer per point.
        for (size_t k = 0; k < picks.size(); ++k) {
            const auto& [pick, budgetOfBranch] = picks[k];
            const PlayerAction& action = branches[pick].first;
            const double w = branches[pick].second;
            const double share = budgetOfBranch;
            {
                auto branch = [&, w, share] {
                    cpuBase = ProcessCpuSeconds();
                    run.Wait(w);
                    std::string why;
                    if (run.Decided() || !run.Available(action, &why)) {
                        Stat();  // decided: the leaf saw this ending
                        return;
                    }
                    ActionSequence seq = prefix;
                    seq.push_back({w, action});
                    if (!run.Perform(action, why)) {
                        pool.Record(fmt::format("{}\terror\t{}: {}", level, Describe(seq), why));
                        Stat();
                        return;
                    }
                    std::map<std::string, int> u = uses;
                    ++u[action.target];
                    Node(seq, u, share - w);
                };
                if (k + 1 < picks.size()) {
                    pool.Spawn(branch);
                } else {
                    pool.AcquireToken();
                    branch();
                    pool.ReleaseToken();
                }
            }
        }
        pool.JoinAll();
    }

    // After RunToEnd: the hero walks on and the level is not going to end by itself.
    bool HeroStuck() const {
        return !run.Decided() &&
               (run.Stuck() || run.WalkingSeconds() >= std::max(def.end.stuckSeconds, 1.0));
    }

    // From a stuck hero: true when some action left, or a sequence of up to `depth` of them,
    // still wins. The first action is tried after each of `waits`, a further one soon after
    // the one before (the hero repeats himself, so the moment matters little, but a pin that
    // goes out and back must come back before he arrives). A stuck hero whom only a loss can
    // free is trapped all the same: the player must throw the level away. Tries go a few at a
    // time and stop at the first win, and each action is first left to play out with no
    // further input (one action frees most stuck heroes), so a hero who can be freed costs a
    // handful of branches however deep the sequences may go. Branches are forked; called
    // holding a token or not, it leaves the token as it found it.
    bool CanStillWin(int depth, const std::vector<double>& waits) {
        std::vector<PlayerAction> actions;
        for (const PlayerAction& a : Candidates({}))
            if (run.Available(a)) actions.push_back(a);
        if (actions.empty() || depth < 1) return false;
        std::vector<std::pair<const PlayerAction*, double>> tries;
        for (double wait : waits)
            for (const PlayerAction& action : actions) tries.push_back({&action, wait});
        const bool held = pool.HoldsToken();
        Stat();
        if (held) pool.ReleaseToken();
        const size_t few = static_cast<size_t>(std::max(1, pool.Jobs()));
        bool wins = false;
        for (size_t i = 0; i < tries.size() && !wins; i += few) {
            std::vector<pid_t> running;
            for (size_t j = i; j < std::min(tries.size(), i + few); ++j)
                running.push_back(pool.SpawnWithReply([this, &tries, j, depth] {
                    cpuBase = ProcessCpuSeconds();
                    const auto [action, wait] = tries[j];
                    std::string why;
                    run.Wait(wait);
                    bool won = run.GetOutcome() == Outcome::Win;
                    if (!run.Decided() && run.Available(*action) && run.Perform(*action, why))
                        won = depth > 1 ? PlaysOutToWin() || CanStillWin(depth - 1, kFollowUpWaits)
                                        : RunsOnToWin();
                    Stat();
                    return std::string(won ? "1" : "0");
                }));
            for (pid_t t : running)
                if (auto reply = pool.Join(t); reply && *reply == "1") wins = true;
        }
        if (held) pool.AcquireToken();
        return wins;
    }

    // Lets the level run on with no further input; true when it is won.
    bool RunsOnToWin() {
        run.RunToEnd(def.end);
        return run.GetOutcome() == Outcome::Win;
    }

    // As RunsOnToWin, in a forked copy, so that this process can still act from here.
    bool PlaysOutToWin() {
        const bool held = pool.HoldsToken();
        Stat();
        if (held) pool.ReleaseToken();
        const pid_t child = pool.SpawnWithReply([this] {
            cpuBase = ProcessCpuSeconds();
            const bool won = RunsOnToWin();
            Stat();
            return std::string(won ? "1" : "0");
        });
        const auto reply = pool.Join(child);
        if (held) pool.AcquireToken();
        return reply && *reply == "1";
    }

    // From a stuck hero: true when a sequence of up to def.escapeDepth actions still wins.
    // Shorter sequences are tried first: a hero who can be freed costs no more than his
    // shortest rescue, and only a trap pays for the longest.
    bool CanBeFreed() {
        for (int depth = 1; depth <= def.escapeDepth; ++depth)
            if (CanStillWin(depth, kEscapeWaits)) return true;
        return false;
    }

    void Leaf(const ActionSequence& prefix, double nodeTime, Ending& ending, double& end) {
        bool settled = run.RunToEnd(def.end);
        end = run.Time() - nodeTime;
        if (run.GetOutcome() == Outcome::Win)
            ending = Ending::Win;
        else if (run.GetOutcome() == Outcome::Lose)
            ending = Ending::Lose;
        else if (def.end.stuckSeconds > 0 && HeroStuck() && !CanBeFreed())
            ending = Ending::Trapped;
        else
            ending = settled ? Ending::Settled : Ending::Open;
        Record(ending, prefix);
    }
};

}  // namespace

const char* EndingName(Ending ending) {
    switch (ending) {
        case Ending::Win:
            return "win";
        case Ending::Lose:
            return "lose";
        case Ending::Settled:
            return "settled";
        case Ending::Open:
            return "open";
        case Ending::Trapped:
            return "trapped";
    }
    return "?";
}

double RestSecondsFor(LevelRun& run, double base) {
    double rest = base;
    engine::Object* root = run.Root();
    if (!root) return rest;
    for (auto* enemy : root->GetComponentsInChildren<game::Enemy>())
        if (enemy->IsArcher()) rest = std::max(rest, 5.5);
    for (auto* trap : root->GetComponentsInChildren<game::FireTrap>())
        rest = std::max(rest, static_cast<double>(trap->timePlay + trap->timeDelay) + 0.5);
    return rest;
}

void ExploreLevel(int level, const LevelRunDef& runDef, SearchDef def, ForkPool& pool) {
    const auto start = std::chrono::steady_clock::now();
    LevelRun run(runDef);
    if (!run.Load(level)) {
        pool.Record(fmt::format("{}\terror\tthe level could not be loaded", level));
        return;
    }
    // Branches are forked: no helper thread may be busy when that happens.
    if (auto* audio = game::GameAudio::Of(run.GetWorld())) audio->Clips().WaitForMusic();
    def.end.restSeconds = RestSecondsFor(run, def.end.restSeconds);
    int depth = def.maxDepth;
    if (depth <= 0) {
        int n = 0;
        for (const Piece& p : run.Pieces()) n += p.oneUse ? 1 : 2;
        depth = std::clamp(n, 1, 6);
    }
    pool.ResetCounter(level % ForkPool::kCounters);
    Explorer explorer{level, run, def, pool, depth};
    std::string error;
    if (auto stored = ReadStoredSolution(LevelFile(runDef.assetsDir, level), error))
        explorer.stored = std::move(*stored);
    explorer.cpuBase = ProcessCpuSeconds();  // the game's start-up is not simulation
    explorer.Node({}, {}, def.budgetSeconds > 0 ? def.budgetSeconds : 1e300);
    pool.ReleaseToken();
    pool.JoinAll();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    pool.Record(fmt::format("{}\twall\t{:.3f}\t{}", level, wall,
                            pool.Counter(level % ForkPool::kCounters)));
}

SearchResult CollectSearch(int level, const std::vector<std::string>& records) {
    SearchResult result;
    result.level = level;
    const std::string prefix = std::to_string(level) + "\t";
    for (const std::string& line : records) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::vector<std::string> f;
        std::istringstream in(line);
        std::string field;
        while (std::getline(in, field, '\t')) f.push_back(field);
        if (f.size() < 2) continue;
        const std::string& what = f[1];
        if (what == "stat" && f.size() >= 3) {
            result.simulatedSeconds += std::stod(f[2]);
            if (f.size() >= 4) result.cpuSeconds += std::stod(f[3]);
        } else if (what == "wall" && f.size() >= 4) {
            result.wallSeconds = std::stod(f[2]);
            result.branches = std::stol(f[3]);
        } else if (what == "budget") {
            result.budgetHit = true;
        } else if (what == "error") {
            result.errors.push_back(f.size() >= 3 ? f[2] : "?");
        } else if (f.size() >= 4) {
            SearchRecord r;
            r.time = std::stod(f[2]);
            std::string why;
            auto seq = FromJson(nlohmann::json::parse(f[3], nullptr, false), why);
            if (!seq) {
                result.errors.push_back("unreadable record: " + line);
                continue;
            }
            r.sequence = std::move(*seq);
            if (what == "win") {
                r.ending = Ending::Win;
                result.wins.push_back(std::move(r));
            } else if (what == "lose") {
                r.ending = Ending::Lose;
                result.losses.push_back(std::move(r));
            } else if (what == "trapped") {
                r.ending = Ending::Trapped;
                result.trapped.push_back(std::move(r));
            } else {
                r.ending = what == "settled" ? Ending::Settled : Ending::Open;
                result.others.push_back(std::move(r));
            }
        }
    }
    auto byTime = [](const SearchRecord& a, const SearchRecord& b) {
        if (a.sequence.size() != b.sequence.size()) return a.sequence.size() < b.sequence.size();
        return a.time < b.time;
    };
    std::sort(result.wins.begin(), result.wins.end(), byTime);
    std::sort(result.losses.begin(), result.losses.end(), byTime);
    std::sort(result.others.begin(), result.others.end(), byTime);
    std::sort(result.trapped.begin(), result.trapped.end(), byTime);
    return result;
}

}  // namespace solver
