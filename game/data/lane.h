#pragma once
// The enemies of one lane of a stage, as written in a lane cell of the stage table.
//
// A lane cell is empty (no enemies) or entries separated by ";". An entry is an optional "B"
// (the enemy is a boss), the enemy kind (decimal digits), "_", and the enemy level (decimal
// digits): "B4_15;2_3" is a boss of kind 4 at level 15 on spawn point 0, then a kind-2 enemy
// at level 3 on spawn point 1. No spaces are allowed. Whether the kind exists, the level is in
// its table and the lane has at most three entries is for CheckTablesComplete, not the parser.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LaneEntry {
    bool boss = false;
    int kind = 0;
    int level = 0;

    bool operator==(const LaneEntry&) const = default;
};

// The entries of `text` in the order written (the first goes to spawn point 0). An empty text
// gives no entries. A malformed entry gives no entries at all and a one-line description of
// the fault: in *error when `error` is given, otherwise in the log.
std::vector<LaneEntry> ParseLane(std::string_view text, std::string* error = nullptr);

}  // namespace game
