/*
 * Probes numbers upward from 1 and stops at the first gap, possibly at 0.
 */
#include "game/core/puzzle_levels.h"

#include <string>

namespace game {

int CountPuzzleLevels(const engine::TemplateSource& templates) {
    int count = 0;
    while (templates.Exists("Levels/level" + std::to_string(count + 1))) ++count;
    return count;
}

}  // namespace game
