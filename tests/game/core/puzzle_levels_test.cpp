/*
 * Registers templates under numbered level names and checks that the count runs from level 1 up to
 * the first missing number.
 */
#include "game/core/puzzle_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

TEST(PuzzleLevels, TheLastLevelIsTheEndOfTheUnbrokenRunOfLevelFiles) {
    struct Case {
        const char* name;
        int upTo;               // level1 .. level<upTo>
        std::vector<int> more;  // further files past a gap
        int count;
    };
    // With 1, 2, 4 and 5 registered the answer is 2, not 4 or 5; without level 1 it is 0, whatever
    // follows.
    const Case cases[] = {
        {"no level files", 0, {}, 0},
        {"a level added past thirty", 31, {}, 31},
        {"a gap stops the count", 2, {4, 5}, 2},
        {"no first level", 0, {2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FactoryTemplates templates;
        // The builder returns null because counting needs only the registered name.
        auto add = [&](int n) {
            templates.Register("Levels/level" + std::to_string(n),
                               [](engine::World&, engine::Object*) { return nullptr; });
        };
        for (int n = 1; n <= c.upTo; ++n) add(n);
        for (int n : c.more) add(n);
        EXPECT_EQ(CountPuzzleLevels(templates), c.count);
    }
}

}  // namespace
}  // namespace game
