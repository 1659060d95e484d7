#pragma once
// The adventure enemy kinds. A kind picks both the enemy's template ("Enemies/Enemy" + kind)
// and its table of stats by level.

namespace game {

enum class EnemyNumber : int {
    Enemy0 = 0,
    Enemy1 = 1,
    Enemy2 = 2,
    Enemy3 = 3,
    Enemy4 = 4,
    Enemy5 = 5,
    Enemy6 = 6,
    Enemy7 = 7,
    Enemy8 = 8,
    Enemy9 = 9,
};

}  // namespace game
