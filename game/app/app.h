#pragma once
// Builds the engine, registers the game's scenes and runs the game until it is closed (or for
// the number of frames asked). Returns the process exit status.
//
// A --script run is handed to `runScript` with the game's definition: the scenario harness
// builds its own game on top of this composition, so the executable passes it in.

#include <functional>
#include <string>

#include "game/app/command_line.h"
#include "game/app/game.h"

namespace game {

using ScriptFileRunner = std::function<int(const GameDef& def, const std::string& path)>;

int RunApp(const CommandLine& options, const ScriptFileRunner& runScript);

}  // namespace game
