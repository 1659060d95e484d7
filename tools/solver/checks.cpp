#include "tools/solver/checks.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <sstream>

#include <fmt/format.h>

#include "game/audio/game_audio.h"
#include "tools/solver/search.h"

namespace solver {
namespace {

Outcome ParseOutcome(const std::string& s) {
    if (s == "win") return Outcome::Win;
    if (s == "lose") return Outcome::Lose;
    return Outcome::None;
}

struct Played {
    Outcome outcome = Outcome::None;
    double time = 0;
    std::string why;
};

// Plays `sequence` in a forked copy of the loaded level and waits for the answer.
pid_t SpawnPlay(LevelRun& run, ForkPool& pool, const ActionSequence& sequence, const EndDef& end,
                bool liftTutorial) {
    return pool.SpawnWithReply([&run, &sequence, &end, liftTutorial] {
        if (liftTutorial) run.LiftTutorialLocks();
        std::string why;
        if (run.Play(sequence, why)) run.RunToEnd(end);
        return fmt::format("{} {:.3f} {}", OutcomeName(run.GetOutcome()), run.Time(), why);
    });
}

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
    if (!p.why.empty() && p.why.front() == ' ') p.why.erase(0, 1);
    return p;
}

struct Loaded {
    ActionSequence solution;
    std::string error;
};

bool LoadForCheck(int level, const LevelRunDef& runDef, LevelRun& run, Loaded& loaded) {
    auto solution = ReadStoredSolution(LevelFile(runDef.assetsDir, level), loaded.error);
    if (solution) loaded.solution = std::move(*solution);
    if (!run.Load(level)) {
        loaded.error = "the level could not be loaded";
        return false;
    }
    if (auto* audio = game::GameAudio::Of(run.GetWorld())) audio->Clips().WaitForMusic();
    return true;
}

nlohmann::json ToRecord(const LevelCheck& c) {
    return {{"solutionError", c.solutionError},
            {"solutionOutcome", OutcomeName(c.solutionOutcome)},
            {"solutionTime", c.solutionTime},
            {"solutionWhy", c.solutionWhy},
            {"idleOutcome", OutcomeName(c.idleOutcome)},
            {"pins", c.pins},
            {"ordersTried", c.ordersTried},
            {"wrongOrderLoses", c.wrongOrderLoses},
            {"losingOrder", ToJson(c.losingOrder)},
            {"wall", c.wallSeconds},
            {"played", c.playedSeconds},
            {"playWall", c.playWallSeconds}};
}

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

std::vector<std::string> LevelCheck::Problems() const {
    std::vector<std::string> out;
    if (!solutionError.empty())
        out.push_back(solutionError);
    else if (!solutionWhy.empty())
        out.push_back("stored solution: " + solutionWhy);
    else if (solutionOutcome != Outcome::Win)
        out.push_back(fmt::format("stored solution does not win (outcome: {})",
                                  OutcomeName(solutionOutcome)));
    if (idleOutcome == Outcome::Win) out.push_back("won with no input");
    if (!wrongOrderLoses)
        out.push_back(fmt::format("{} pins, but none of {} wrong orders loses", pins, ordersTried));
    return out;
}

std::vector<ActionSequence> WrongOrders(const std::vector<PlayerAction>& items,
                                        const ActionSequence& solution, size_t limit) {
    std::vector<ActionSequence> out;
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    auto waitAt = [&solution](size_t i) { return i < solution.size() ? solution[i].wait : 1.0; };
    do {
        ActionSequence seq;
        for (size_t i = 0; i < order.size(); ++i) seq.push_back({waitAt(i), items[order[i]]});
        if (seq != solution && std::find(out.begin(), out.end(), seq) == out.end())
            out.push_back(std::move(seq));
    } while (out.size() < limit && std::next_permutation(order.begin(), order.end()));
    return out;
}

void CheckLevel(int level, const LevelRunDef& runDef, const EndDef& endBase, ForkPool& pool) {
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
    for (const TimedAction& step : loaded.solution) items.push_back(step.action);
    for (const Piece& piece : run.Pieces()) {
        if (piece.kind != Piece::Kind::Pin) continue;
        ++check.pins;
        PlayerAction tap{ActionKind::Tap, piece.path};
        if (std::find(items.begin(), items.end(), tap) == items.end()) items.push_back(tap);
    }

    pool.ReleaseToken();
    pid_t solved =
        check.solutionError.empty() ? SpawnPlay(run, pool, loaded.solution, end, false) : -1;
    const ActionSequence none;
    pid_t idle = SpawnPlay(run, pool, none, end, false);
    if (solved > 0) {
        Played p = JoinPlay(pool, solved);
        check.solutionOutcome = p.outcome;
        check.solutionTime = p.time;
        check.solutionWhy = p.why;
    }
    check.idleOutcome = JoinPlay(pool, idle).outcome;

    check.wrongOrderLoses = check.pins < 2;
    if (!check.wrongOrderLoses) {
        const std::vector<ActionSequence> orders = WrongOrders(items, loaded.solution, 240);
        const size_t batch = static_cast<size_t>(std::max(1, pool.Jobs() / 4));
        for (size_t i = 0; i < orders.size() && !check.wrongOrderLoses; i += batch) {
            std::vector<std::pair<pid_t, size_t>> runs;
            for (size_t j = i; j < std::min(orders.size(), i + batch); ++j)
                runs.push_back({SpawnPlay(run, pool, orders[j], end, true), j});
            for (auto [pid, j] : runs) {
                Played p = JoinPlay(pool, pid);
                ++check.ordersTried;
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

void ReplayLevel(int level, const LevelRunDef& runDef, const EndDef& endBase, ForkPool& pool) {
    const auto start = std::chrono::steady_clock::now();
    LevelCheck check;
    check.level = level;
    check.wrongOrderLoses = true;  // not looked at here
    LevelRun run(runDef);
    Loaded loaded;
    if (LoadForCheck(level, runDef, run, loaded) && loaded.error.empty()) {
        EndDef end = endBase;
        end.restSeconds = RestSecondsFor(run, end.restSeconds);
        std::string why;
        const auto played = std::chrono::steady_clock::now();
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

LevelCheck CollectCheck(int level, const std::vector<std::string>& records) {
    LevelCheck c;
    c.level = level;
    c.solutionError = "no result was recorded";
    const std::string prefix = fmt::format("{}\tcheck\t", level);
    for (const std::string& line : records) {
        if (line.rfind(prefix, 0) != 0) continue;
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
        c.wallSeconds = j.value("wall", 0.0);
        c.playedSeconds = j.value("played", 0.0);
        c.playWallSeconds = j.value("playWall", 0.0);
    }
    return c;
}

}  // namespace solver
