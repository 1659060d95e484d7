#pragma once
// The game's command line. Unknown flags and bad values are reported in one line; the program
// then exits with status 2.

#include <optional>
#include <string>
#include <vector>

namespace game {

struct CommandLine {
    bool help = false;
    std::optional<std::string> dataDir;
    std::optional<int> level;  // start straight in this puzzle level
    // A level template file that stands in for `level` (1 when not given).
    std::optional<std::string> levelFile;
    bool headless = false;
    std::optional<int> frames;  // run this many frames, then exit
    std::optional<std::string> screenshot;
    bool mute = false;
    bool dev = false;         // shows the level-jump testing controls
    bool frameStats = false;  // print frame times and peak memory when the window closes
    std::optional<std::string> script;
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // one line; empty when the command line is good
    bool ok() const { return error.empty(); }
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace game
