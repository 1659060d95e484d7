#pragma once
// How many puzzle levels the game ships: the level files themselves say it. The levels are
// "Levels/level1", "Levels/level2", ... with no gap; the last one present is the last level,
// so adding a level is adding its file.

#include "engine/core/template_source.h"

namespace game {

// N where "Levels/level1" .. "Levels/level<N>" all exist and "Levels/level<N+1>" does not.
int CountPuzzleLevels(const engine::TemplateSource& templates);

}  // namespace game
