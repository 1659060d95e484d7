/*
 * Turns the argument list into a CommandLineResult in a single pass from left to right, ending at
 * the first argument it cannot accept. Plain switches set a flag; the other options read the
 * argument after them and step over it. Options read before an error stay in the result, so a
 * caller checks ok() before using them. When an option is repeated, the last one counts.
 */
#include "game/app/command_line.h"

#include <charconv>

namespace game {
namespace {

// The whole text must be the number. "12x" is read as 12 but stops at the x, so the end check
// refuses it; empty text and values too large for an int come back as an error code; "0" and "-3"
// fail the last test.
std::optional<int> ParsePositive(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

}  // namespace

std::string UsageText() {
    return "usage: latchlands [options]\n"
           "  --help              show this text\n"
           "  --data-dir DIR      keep the player's data in DIR\n"
           "  --level N           start straight in puzzle level N\n"
           "  --level-file FILE   play the level template in FILE (a level being made, a\n"
           "                      test fixture); with --level N it stands in for level N\n"
           "  --headless          run without a window or sound\n"
           "  --frames N          run N frames, then exit\n"
           "  --screenshot FILE   render frame N (see --frames, default 1) to FILE as PNG and "
           "exit\n"
           "  --mute              no sound or music\n"
           "  --dev               show the developer level-jump controls\n"
           "  --script FILE       run the scenario in FILE\n"
           "  --frame-stats       print frame times and peak memory when the window closes\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value it returns, so the loop's own step then passes over it. An
        // argument starting with "--" is not taken as a value: "--data-dir --mute" is an error,
        // not a folder called "--mute". A single dash is let through, so "--level -3" gets
        // ParsePositive's message.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return std::nullopt;
            (void)what;
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--dev") {
            o.dev = true;
        } else if (arg == "--frame-stats") {
            o.frameStats = true;
        } else if (arg == "--data-dir") {
            auto v = value("DIR");
            if (!v || v->empty()) return fail("--data-dir needs a folder");
            o.dataDir = *v;
        } else if (arg == "--screenshot") {
            auto v = value("FILE");
            if (!v || v->empty()) return fail("--screenshot needs a file name");
            o.screenshot = *v;
        } else if (arg == "--script") {
            auto v = value("FILE");
            if (!v || v->empty()) return fail("--script needs a file name");
            o.script = *v;
        } else if (arg == "--level-file") {
            auto v = value("FILE");
            if (!v || v->empty()) return fail("--level-file needs a file name");
            o.levelFile = *v;
        } else if (arg == "--level" || arg == "--frames") {
            auto v = value("N");
            // `arg` still names the option here: it was bound before value() moved the index.
            if (!v) return fail(arg + " needs a number");
            auto n = ParsePositive(*v);
            if (!n) return fail(arg + " needs a whole number of at least 1, not '" + *v + "'");
            (arg == "--level" ? o.level : o.frames) = *n;
        } else {
            return fail("unknown option '" + arg + "' (try --help)");
        }
    }
    // Done after the loop so that --level and --level-file may come in either order.
    if (o.levelFile && !o.level) o.level = 1;
    return result;
}

}  // namespace game
