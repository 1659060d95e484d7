/*
 * Turns the command line into an Options value in one pass from left to right, stopping at the
 * first argument it cannot accept with a message for the user. Small strict readers for numbers
 * and lists do the checking, so that a half-readable value is refused rather than cut short. An
 * empty level list or assets folder and a job count of 0 mean "not given"; the caller fills them
 * in, with LevelFiles supplying the levels once the folder is known.
 */
#include "tools/solver/options.h"

#include <algorithm>
#include <charconv>
#include <regex>
#include <sstream>

namespace solver {
namespace {

// An empty part in the middle is kept, one at the end is not: "1,,2" gives three parts, "1,2,"
// gives two and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) out.push_back(part);
    return out;
}

// Accepts the text only when all of it is one number: "12x", " 12", an empty text and a number too
// large for an int all fail. Negative numbers pass, so callers check the range.
bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Reads a comma list such as "0.5,2". With `positive` set, zero is refused as well as negative
// numbers. After a failure `out` may hold the parts read so far, so use it only on true.
bool ToDoubles(const std::string& s, std::vector<double>& out, bool positive) {
    out.clear();
    for (const std::string& part : Split(s, ',')) {
        try {
            size_t used = 0;
            double v = std::stod(part, &used);
            // stod stops quietly at the first character it cannot use: "2s" gives 2 with one of
            // two characters used, and this comparison refuses it.
            if (used != part.size() || v < 0 || (positive && v == 0)) return false;
            out.push_back(v);
        } catch (const std::exception&) {
            // stod throws on a part that is empty, not a number or out of range; here all of these
            // are just a bad list.
            return false;
        }
    }
    return !out.empty();
}

}  // namespace

std::optional<std::vector<int>> ParseLevelList(const std::string& text) {
    std::vector<int> out;
    for (const std::string& part : Split(text, ',')) {
        // A leading dash leaves an empty first half, which ToInt refuses, so "-3" is malformed and
        // not a negative level.
        const size_t dash = part.find('-');
        int a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!ToInt(part, a) || a < 1) return std::nullopt;
            // A single number becomes a range of one, so both forms share the loop below.
            b = a;
        } else if (!ToInt(part.substr(0, dash), a) || !ToInt(part.substr(dash + 1), b) || a < 1 ||
                   b < a) {
            return std::nullopt;
        }
        for (int l = a; l <= b; ++l) out.push_back(l);
    }
    if (out.empty()) return std::nullopt;
    std::sort(out.begin(), out.end());
    // unique removes only equal neighbours, hence the sort before it: "3,1-2,2" becomes 1, 2, 3.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<int> LevelFiles(const std::filesystem::path& assetsDir) {
    std::vector<int> out;
    // With the error code a missing folder gives an empty list instead of an exception, and main
    // then reports that there are no level files.
    std::error_code ec;
    // The whole name must match and the number may not start with 0, so "level07.json" and
    // "level7.json.bak" are passed over and no number can turn up twice.
    const std::regex name("level([1-9][0-9]*)\\.json");
    for (const auto& entry :
         std::filesystem::directory_iterator(assetsDir / "templates" / "Levels", ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) out.push_back(std::stoi(m[1]));
    }
    // A directory is listed in no particular order.
    std::sort(out.begin(), out.end());
    return out;
}

// A repeated option replaces its earlier value, while level arguments add up. On failure the
// partly filled options are dropped.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and steps `i` past it, so that the loop does not read the value
        // as an option. `a` stays bound to the option itself and can still be used in messages. A
        // value may begin with a dash.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--search") {
            o.search = true;
        } else if (a == "--replay") {
            o.replay = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--trace") {
            if (!value(v)) return std::nullopt;
            o.trace = Split(v, ',');
        } else if (a == "--shot") {
            if (!value(v)) return std::nullopt;
            o.shot = v;
        } else if (a == "--lift-tutorial") {
            o.liftTutorial = true;
        } else if (a == "--play") {
            if (!value(v)) return std::nullopt;
            std::string why;
            // Parsed here, so that a badly written sequence is reported before any level is
            // loaded.
            o.play = ParseDescribed(v, why);
            if (!o.play) {
                error = "--play: " + why;
                return std::nullopt;
            }
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--contact-sheet") {
            if (!value(v)) return std::nullopt;
            o.contactSheet = v;
        } else if (a == "--curve") {
            if (!value(v)) return std::nullopt;
            o.curveDir = v;
        } else if (a == "--curve-exempt") {
            if (!value(v)) return std::nullopt;
            auto list = ParseLevelList(v);
            if (!list) {
                error = "--curve-exempt: not a list of levels: " + v;
                return std::nullopt;
            }
            o.curveExempt = *list;
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assetsDir = v;
        } else if (a == "--jobs" || a == "--depth" || a == "--print" || a == "--max-branches") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            // 0 is a real choice for --depth (derive it from the pieces) and --print (print all),
            // but for --jobs it is the mark of "not given" and is refused.
            if (!ToInt(v, n) || n < 0 || (a == "--jobs" && n == 0)) {
                error = a + ": expected a whole number, got '" + v + "'";
                return std::nullopt;
            }
            if (a == "--jobs") o.jobs = n;
            if (a == "--depth") o.searchDef.maxDepth = n;
            if (a == "--print") o.print = n;
            if (a == "--max-branches") o.searchDef.maxBranches = n;
        } else if (a == "--budget") {
            if (!value(v)) return std::nullopt;
            try {
                size_t used = 0;
                o.searchDef.budgetSeconds = std::stod(v, &used);
                // Thrown only to reach the handler below, so that a negative number, trailing text
                // and unreadable text all end in the same message.
                if (used != v.size() || o.searchDef.budgetSeconds < 0) throw std::exception();
            } catch (const std::exception&) {
                error = "--budget: expected seconds of at least 0, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--waits" || a == "--holds") {
            if (!value(v)) return std::nullopt;
            std::vector<double> list;
            // A hold must last longer than zero seconds; a wait of 0 is allowed and means acting
            // at once.
            if (!ToDoubles(v, list, a == "--holds")) {
                error = a + ": expected a list of seconds like 0.5,2, got '" + v + "'";
                return std::nullopt;
            }
            (a == "--waits" ? o.searchDef.waits : o.searchDef.holds) = list;
        } else if (!a.empty() && a[0] != '-') {
            auto levels = ParseLevelList(a);
            if (!levels) {
                error = "levels: expected numbers and ranges like 1-10,12, got '" + a + "'";
                return std::nullopt;
            }
            // Appended in the order given: the arguments "5" and "1-2" make the levels run as 5,
            // 1, 2.
            o.levels.insert(o.levels.end(), levels->begin(), levels->end());
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Options that only refine a mode, such as --shot or --trace, do not count as one, so given
    // alone they still lead to a search.
    if (!o.search && !o.replay && !o.check && o.contactSheet.empty() && o.curveDir.empty() &&
        !o.play)
        o.search = true;
    return o;
}

// The defaults quoted in this text are plain words, not taken from Options or SearchDef, so a
// changed default must be changed here too.
std::string UsageText() {
    return R"(usage: solver [MODE...] [OPTIONS] [LEVELS]
Plays puzzle levels headless on virtual clocks.
modes (default --search):
  --search              search the players' actions; print winning and losing sequences
  --replay              replay each level's stored solution ("_solution")
  --check               stored solution wins, no input does not win, a wrong order loses
  --contact-sheet FILE  the first frame of every level in one PNG
  --curve DIR           search the levels; their difficulty curve into DIR/levels.md (table)
                        and DIR/levels_curve.png
  --play "SEQUENCE"     play one sequence ("0.5 tap Pin1; 2 tap Pin2") and print the outcome
  --lift-tutorial       with --play: lift the tutorial's locks first
  --shot FILE           with --play: save the last frame as a PNG
  --trace A,B           with --play: print where those objects are every half second
options:
  --curve-exempt LEVELS with --check or --curve: a curve target missed there is only noted
  --assets DIR          assets folder (default: the game's)
  --jobs N              processes simulating at once (default: the processors it may run on)
  --waits A,B,..        game seconds tried before each action (default 0.5,2,4)
  --holds A,B,..        seconds a control button is held (default 1,2.5)
  --depth N             most actions in a sequence (default: from the level's pieces)
  --max-branches N      points of the search tree per level (default 50000)
  --budget S            simulated seconds of search per level (default 5000; 0: no limit)
  --print N             sequences printed per kind and level (default 8; 0: all)
  --verbose             the game's own log messages too
LEVELS: numbers and ranges like 1-10,12 (default: every Levels/level<N>.json)
)";
}

}  // namespace solver
