#pragma once
// The checks every level must pass, run by the after-build checks (scripts/checks.d):
//   - its stored solution ("_solution", solution.h) wins;
//   - it still wins with its waits varied as a player would vary them: the first action after
//     0.5 s up to 8 s, every later one from half to one and a half times its stored wait, one
//     step at a time, every 0.25 s (a step with a "window" tries its window instead). A tap on a
//     piece not ready yet is tried again, as a player taps again;
//   - with no input at all it is not won;
//   - where it has two pins or more, at least one wrong order of its actions loses;
//   - no sequence the search reaches traps the player: the hero walking on for ever with
//     nothing left that ends the level (search.h, SearchTraps).
// The wrong orders are the orders of the level's pins (together with the other actions of
// the stored solution) that differ from the stored one, each action after the stored
// solution's wait at that place. They are played with the level tutorials' locks lifted: a
// tutorial keeps the player from the wrong order, and the check judges the puzzle under it.

#include <string>
#include <vector>

#include "tools/solver/fork_pool.h"
#include "tools/solver/level_run.h"
#include "tools/solver/search.h"
#include "tools/solver/solution.h"

namespace solver {

// How the stored solution's waits are varied.
struct TimingDef {
    double firstFrom = 0.5, firstTo = 8;  // the first action's waits
    double spread = 0.5;                  // later ones: from (1 - spread) to (1 + spread) times
    double grid = 0.25;                   // seconds between two waits tried
};

// A copy of a solution with one step's wait changed.
struct WaitVariant {
    size_t step = 0;  // from 0
    ActionSequence sequence;
    bool operator==(const WaitVariant&) const = default;
};
// Every variant of `solution` the timing check plays, step by step. `windows` (one entry per
// step, or empty) replaces a step's spread by its window. The stored waits themselves are left
// out (the solution's own run plays them).
std::vector<WaitVariant> WaitVariants(const ActionSequence& solution, const WaitWindows& windows,
                                      const TimingDef& def = {});

// A varied wait that did not win.
struct TimingMiss {
    size_t step = 0;
    double wait = 0;
    Outcome outcome = Outcome::None;
    double time = 0;  // game seconds to the outcome
    std::string why;  // an action could not be played
};

struct LevelCheck {
    int level = 0;
    std::string solutionError;  // the stored solution could not be read
    Outcome solutionOutcome = Outcome::None;
    double solutionTime = 0;  // game seconds to the outcome
    std::string solutionWhy;  // an action could not be played
    Outcome idleOutcome = Outcome::None;
    int pins = 0;
    int ordersTried = 0;
    bool wrongOrderLoses = false;  // also true when the level has fewer than two pins
    ActionSequence losingOrder;    // the first wrong order found to lose
    int variantsTried = 0;
    std::vector<TimingMiss> timingMisses;
    std::vector<double> storedWaits;  // the solution's waits, to name what a miss changed
    // The trap search, when one ran for the level (SearchTraps).
    bool trapsSearched = false;
    long trapBranches = 0;
    bool trapSearchSampled = false;  // its budget was reached
    double trapSearchSeconds = 0;    // its wall time
    std::vector<ActionSequence> traps;
    double wallSeconds = 0;
    // Replay only: game seconds the stored solution played, and the wall seconds that took
    // (the game's start-up left out).
    double playedSeconds = 0;
    double playWallSeconds = 0;

    bool Passed() const;
    // One line per failed check (empty when it passed).
    std::vector<std::string> Problems() const;
};

// The level file of `level` under an assets folder.
std::filesystem::path LevelFile(const std::filesystem::path& assetsDir, int level);

// Runs the checks of `level` but the trap search (in a process of `pool` holding a token; the
// runs are forked from the loaded level) and records the result for CollectCheck.
void CheckLevel(int level, const LevelRunDef& runDef, const EndDef& end, ForkPool& pool,
                const TimingDef& timing = {});
// The search of `level` (ExploreLevel) with the waits of its stored solution added: its trapped
// leaves are the level's traps, which CollectCheck picks up.
void SearchTraps(int level, const LevelRunDef& runDef, const SearchDef& def, ForkPool& pool);
// `def` with the waits of the level's stored solution among its waits.
SearchDef WithStoredWaits(SearchDef def, const std::filesystem::path& assetsDir, int level);
// Only replays the stored solution (the replay figure), recorded likewise.
void ReplayLevel(int level, const LevelRunDef& runDef, const EndDef& end, ForkPool& pool);

// The check of `level` among the pool's records, with its trap search when there is one.
LevelCheck CollectCheck(int level, const std::vector<std::string>& records);

// The wrong orders of a level: every order of `items` (pins and the stored solution's other
// actions) except `solution`'s own, with the waits of `solution` by position (1 s past its
// end). Generated lazily by index; the first one is the one nearest the stored order.
std::vector<ActionSequence> WrongOrders(const std::vector<PlayerAction>& items,
                                        const ActionSequence& solution, size_t limit);

}  // namespace solver
