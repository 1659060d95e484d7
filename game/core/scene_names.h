#pragma once
// The names of the game's two scenes: the home shell, the puzzle screens and the app's
// composition all load scenes by these names. (How many levels ship: puzzle_levels.h.)

#include <string_view>

namespace game {

inline constexpr std::string_view kHomeScene = "MainMenu";
inline constexpr std::string_view kPuzzleScene = "GamePlayPuzzle";

}  // namespace game
