#pragma once
// Builds the engine, registers the game's scenes and runs the game until it is closed (or for
// the number of frames asked). Returns the process exit status.

#include "game/shell/command_line.h"

namespace game {

int RunApp(const CommandLine& options);

}  // namespace game
