#pragma once
// The checks every level must pass, run by the after-build checks (scripts/checks.d):
//   - its stored solution ("_solution", solution.h) wins;
//   - with no input at all it is not won;
//   - where it has two pins or more, at least one wrong order of its actions loses.
// The wrong orders are the orders of the level's pins (together with the other actions of
// the stored solution) that differ from the stored one, each action after the stored
// solution's wait at that place. They are played with the level tutorials' locks lifted: a
// tutorial keeps the player from the wrong order, and the check judges the puzzle under it.

#include <string>
#include <vector>

#include "tools/solver/fork_pool.h"
#include "tools/solver/level_run.h"
#include "tools/solver/solution.h"

namespace solver {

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

// Runs the three checks of `level` (in a process of `pool` holding a token; the runs are
// forked from the loaded level) and records the result for CollectCheck.
void CheckLevel(int level, const LevelRunDef& runDef, const EndDef& end, ForkPool& pool);
// Only replays the stored solution (the replay figure), recorded likewise.
void ReplayLevel(int level, const LevelRunDef& runDef, const EndDef& end, ForkPool& pool);

LevelCheck CollectCheck(int level, const std::vector<std::string>& records);

// The wrong orders of a level: every order of `items` (pins and the stored solution's other
// actions) except `solution`'s own, with the waits of `solution` by position (1 s past its
// end). Generated lazily by index; the first one is the one nearest the stored order.
std::vector<ActionSequence> WrongOrders(const std::vector<PlayerAction>& items,
                                        const ActionSequence& solution, size_t limit);

}  // namespace solver
