#pragma once
// The search of a level: every sequence of the player's actions, each action after one of a
// few waits, up to a depth, played on virtual clocks. Each branch is a forked copy of the
// level at the moment the branch begins (fork_pool.h), so nothing is replayed.
//
// At every point of the tree the search first lets the level run on with no further input
// (a leaf: won, lost, settled with nothing moving, or still open at the time limit), then
// tries each action the player could take next after each wait. A branch ends as soon as the
// level is decided. Waits that come after the leaf was decided are left out (the level is
// over by then), and of the waits that come after it settled only the shortest is tried.
// A level's search has a budget of simulated seconds, split evenly among the branches at each
// point, so a level where the hero walks a long way samples its tree instead of taking minutes.
//
// A leaf where the hero walks on and the level does not end (he is stuck: he is back where he
// was while nothing but him moved for EndDef::stuckSeconds; or he is still walking at the time
// limit) is a trap when nothing the player can still do wins it: each action left is tried
// from there after a few waits, then two in a row, and so on up to `escapeDepth` actions,
// stopping at the first win. Such a leaf is recorded as trapped: a hero whom only a loss can
// free traps the player as much as one nothing frees.
//
// Results are records in the pool's shared file; CollectSearch turns them back into lists.

#include <string>
#include <vector>

#include "tools/solver/fork_pool.h"
#include "tools/solver/level_run.h"
#include "tools/solver/solution.h"

namespace solver {

struct SearchDef {
    std::vector<double> waits{0.5, 2, 4};  // game seconds before an action
    std::vector<double> holds{1, 2.5};     // how long a control button is held
    std::vector<int> dragStops{1, 2};      // how far a slider is dragged
    int maxDepth = 0;                      // actions in a sequence; 0: from the level's pieces
    int maxUses = 2;                       // actions on one multi-use piece in a sequence
    long maxBranches = 50000;              // points of the tree tried per level
    // Simulated seconds one level's search may use, shared out evenly down the tree (0: no
    // limit). Past it the lists are samples, not every sequence.
    double budgetSeconds = 5000;
    // Most actions in a row tried on a stuck hero before the leaf counts as a trap: a hero who
    // stops where three pins still stand in his way is freed by three taps, not two.
    int escapeDepth = 3;
    EndDef end;
};

// Trapped: the hero walks on for ever and no action left ends the level.
enum class Ending { Win, Lose, Settled, Open, Trapped };
const char* EndingName(Ending ending);

struct SearchRecord {
    Ending ending = Ending::Open;
    double time = 0;  // game seconds from the level's first frame to the ending
    ActionSequence sequence;
};

struct SearchResult {
    int level = 0;
    std::vector<SearchRecord> wins, losses, others;  // others: settled or open
    std::vector<SearchRecord> trapped;
    long branches = 0;
    bool budgetHit = false;  // maxBranches was reached: the search is incomplete
    double wallSeconds = 0;
    double simulatedSeconds = 0;
    // Processor seconds the level's branches took: simulated / processor seconds is how much
    // faster than real time one core plays the level.
    double cpuSeconds = 0;
    std::vector<std::string> errors;
};

// Explores `level` (run in a process of `pool` that holds a token; it forks the branches).
// `extraWaits` are added to def.waits (the waits of the level's stored solution).
void ExploreLevel(int level, const LevelRunDef& runDef, SearchDef def, ForkPool& pool);

// The records of `level` among the pool's records.
SearchResult CollectSearch(int level, const std::vector<std::string>& records);

// The settle time used for a level: longer where archers or fire traps act on a cycle.
double RestSecondsFor(LevelRun& run, double base);

}  // namespace solver
