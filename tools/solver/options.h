#pragma once
// The solver's command line.
//
//   solver [MODE...] [OPTIONS] [LEVELS]
//
// Modes (any number; the default is --search):
//   --search              search the levels' actions and print what wins and what loses
//   --replay              replay each level's stored solution
//   --check               the level checks of checks.h; exit 1 when one fails
//   --contact-sheet FILE  the first frame of every level in one PNG
//   --curve DIR           search the levels and write their difficulty curve (curve.h): the
//                         table into DIR/levels.md, the drawing to DIR/levels_curve.png
//   --play "SEQUENCE"     play one sequence ("0.5 tap Pin1; 2 tap Pin2") on each level and
//                         print what happens; with --lift-tutorial the tutorial's locks are
//                         lifted first, as the wrong-order check does; with --shot FILE
//                         the last frame is saved as a PNG; with --trace A,B the places of
//                         those objects are printed every half second
// Options:
//   --curve-exempt LEVELS the curve's targets only noted, not failed, for these levels
//   --assets DIR          assets folder (default: the game's)
//   --jobs N              processes simulating at once (default: the processors it may run on)
//   --waits A,B,..        game seconds tried before each action (default 0.5,2,4)
//   --holds A,B,..        seconds a control button is held (default 1,2.5)
//   --depth N             most actions in a sequence (default: from the level's pieces)
//   --max-branches N      points of the search tree per level (default 50000)
//   --budget S            simulated seconds of search per level (default 5000; 0: no limit)
//   --print N             sequences printed per kind and level (default 8; 0: all)
//   --verbose             the game's own log messages too
// LEVELS: numbers and ranges ("1-10", "3,7,12-14"); default every Levels/level<N> file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/solver/search.h"

namespace solver {

struct Options {
    bool search = false, replay = false, check = false;
    std::filesystem::path contactSheet;
    std::filesystem::path curveDir;  // --curve
    std::vector<int> curveExempt;    // --curve-exempt: levels whose curve miss is only noted
    std::optional<ActionSequence> play;
    bool liftTutorial = false;
    std::filesystem::path shot;      // --play: the last frame as a PNG
    std::vector<std::string> trace;  // --play: pieces whose place is printed every half second
    std::filesystem::path assetsDir;
    int jobs = 0;
    int print = 8;
    bool verbose = false;
    bool help = false;
    SearchDef searchDef;
    std::vector<int> levels;  // empty: every level file
};

// Parses the arguments (without the program name). Nothing, with `error` set, on a bad one.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// "1-3,7" -> {1, 2, 3, 7}; nothing on a malformed list.
std::optional<std::vector<int>> ParseLevelList(const std::string& text);
// Every N with a file Levels/level<N>.json under the assets folder, in order.
std::vector<int> LevelFiles(const std::filesystem::path& assetsDir);

std::string UsageText();

}  // namespace solver
