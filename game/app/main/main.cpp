// Latchlands: the game's executable.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/app/app.h"
#include "game/app/command_line.h"
#include "game/scenario/game_script_host.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    game::CommandLineResult parsed = game::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "latchlands: %s\n", parsed.error.c_str());
        return 2;
    }
    // Looked at after the error, so "--help --bogus" prints the error and returns 2 instead of the
    // usage text.
    if (parsed.options.help) {
        std::fputs(game::UsageText().c_str(), stdout);
        return 0;
    }
    // Exceptions derived from std::exception end in a logged line and status 1; otherwise RunApp's
    // result is the exit status.
    try {
        return game::RunApp(parsed.options, game::RunScriptFile);
    } catch (const std::exception& e) {
        engine::log::Error("latchlands stopped: {}", e.what());
        return 1;
    }
}
