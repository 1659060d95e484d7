#pragma once
// The names of the game's two scenes and the number of puzzle levels it ships: the home shell,
// the puzzle screens and the app's composition all load scenes by these names.

#include <string_view>

namespace game {

inline constexpr std::string_view kHomeScene = "MainMenu";
inline constexpr std::string_view kPuzzleScene = "GamePlayPuzzle";
// The number of puzzle levels the game ships (Levels/level1 .. level30).
inline constexpr int kMaxPuzzleLevel = 30;

}  // namespace game
