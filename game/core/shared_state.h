#pragma once
// Process-wide values of the current run, never saved.

namespace game {

// Outcome flags of the current puzzle level run.
struct BoolLogicGame {
    static inline bool isWin = false;
    static inline bool isLose = false;
};

struct SaveTemp {
    // Seconds left until the next heart, written by the heart countdown on each tick.
    static inline int timeCountHeart = 0;
};

}  // namespace game
