#pragma once
// Values of the current run, never saved. Each world keeps its own (see world_slot.h); the
// static names read and write the current world's.

#include "game/core/world_slot.h"

namespace game {

struct RunOutcome {
    bool isWin = false;
    bool isLose = false;
};

struct HeartCountdownShown {
    int timeCountHeart = 0;
};

// Outcome flags of the current puzzle level run.
struct BoolLogicGame {
    static constexpr WorldField<&RunOutcome::isWin> isWin{};
    static constexpr WorldField<&RunOutcome::isLose> isLose{};
};

struct SaveTemp {
    // Seconds left until the next heart, written by the heart countdown on each tick.
    static constexpr WorldField<&HeartCountdownShown::timeCountHeart> timeCountHeart{};
};

}  // namespace game
