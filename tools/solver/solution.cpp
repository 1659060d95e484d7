/*
 * Converts action sequences between three forms: the in-memory list, a one-line text for people
 * and the JSON stored in level files. Describe and ParseDescribed handle the text, ToJson and
 * FromJson the JSON, and ReadStoredSolution opens a level file and hands its stored value to
 * FromJson. The functions share no state. Both parsers build a local result, stop at the first bad
 * step and return nothing with `error` naming that step, so a caller never receives half a
 * sequence.
 */
#include "tools/solver/solution.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace solver {
namespace {

std::string Number(double v) {
    return fmt::format("{}", v);
}

// These words are also the JSON keys that ToJson writes and FromJson looks up, so changing one
// changes the format of stored level files.
const char* KindName(ActionKind kind) {
    switch (kind) {
        case ActionKind::Tap:
            return "tap";
        case ActionKind::Hold:
            return "hold";
        case ActionKind::Drag:
            return "drag";
    }
    return "?";
}

}  // namespace

std::string Describe(const PlayerAction& action) {
    switch (action.kind) {
        case ActionKind::Tap:
            return "tap " + action.target;
        case ActionKind::Hold:
            return fmt::format("hold {} {}s", action.target, Number(action.seconds));
        case ActionKind::Drag:
            return fmt::format("drag {} {}", action.target, action.stops);
    }
    return "?";
}

std::string Describe(const ActionSequence& sequence) {
    if (sequence.empty()) return "(no input)";
    std::string out;
    for (const TimedAction& step : sequence) {
        if (!out.empty()) out += "; ";
        out += Number(step.wait) + " " + Describe(step.action);
    }
    return out;
}

std::optional<ActionSequence> ParseDescribed(const std::string& text, std::string& error) {
    ActionSequence out;
    std::istringstream steps(text);
    std::string part;
    while (std::getline(steps, part, ';')) {
        std::istringstream in(part);
        std::string kind, seconds;
        TimedAction step;
        // Steps are added to `out` only once complete, so its size plus one is the number of the
        // step being read, counted from 1. Returning nullopt lets a caller set the error and leave
        // in one statement.
        auto fail = [&](const std::string& what) {
            error = fmt::format("step {} '{}': {}", out.size() + 1, part, what);
            return std::nullopt;
        };
        // A blank part fails here because it has no number. A final ';' with nothing after it is
        // accepted, since getline then yields no further part.
        if (!(in >> step.wait) || step.wait < 0) return fail("expected a wait of at least 0");
        if (!(in >> kind >> step.action.target)) return fail("expected an action and a piece");
        if (kind == "tap") {
            step.action.kind = ActionKind::Tap;
        } else if (kind == "hold") {
            step.action.kind = ActionKind::Hold;
            // The duration is read as a word to check its unit: "1.5s" loses the 's' and "1.5" is
            // converted. A lone "s" leaves an empty string, on which stod throws, hence the catch.
            if (!(in >> seconds) || seconds.empty() || seconds.back() != 's')
                return fail("expected the seconds held, like 1.5s");
            seconds.pop_back();
            try {
                step.action.seconds = std::stod(seconds);
            } catch (const std::exception&) {
                return fail("expected the seconds held, like 1.5s");
            }
            if (step.action.seconds <= 0) return fail("the seconds held must be above 0");
        } else if (kind == "drag") {
            step.action.kind = ActionKind::Drag;
            if (!(in >> step.action.stops) || step.action.stops < 1)
                return fail("expected the stops dragged, 1 or more");
        } else {
            return fail("unknown action '" + kind + "'");
        }
        // Whatever the step did not consume is an error. For "drag Slider 1.5" the integer read
        // takes 1 and leaves ".5", which is rejected here instead of being dropped.
        std::string rest;
        if (in >> rest) return fail("unexpected '" + rest + "'");
        out.push_back(std::move(step));
    }
    if (out.empty() && text.find_first_not_of(" ") != std::string::npos) {
        error = "no steps";
        return std::nullopt;
    }
    // Empty text gives no parts, so it yields an empty sequence and not an error.
    return out;
}

// The ordered type keeps keys as inserted, so "wait" comes first in each step. A sequence holds no
// windows, so none are written; code that rewrites a stored solution has to carry them over
// itself.
nlohmann::ordered_json ToJson(const ActionSequence& sequence) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const TimedAction& step : sequence) {
        nlohmann::ordered_json s;
        s["wait"] = step.wait;
        s[KindName(step.action.kind)] = step.action.target;
        // Written only for the matching kind, because FromJson rejects "seconds" on anything but a
        // hold and "stops" on anything but a drag.
        if (step.action.kind == ActionKind::Hold) s["seconds"] = step.action.seconds;
        if (step.action.kind == ActionKind::Drag) s["stops"] = step.action.stops;
        out.push_back(std::move(s));
    }
    return out;
}

std::string ToJsonText(const ActionSequence& sequence) {
    nlohmann::ordered_json json = ToJson(sequence);
    if (json.empty()) return "[]";
    std::string out = "[ ";
    for (size_t i = 0; i < json.size(); ++i) {
        // The two spaces line up later steps with the first one, which follows "[ ".
        if (i) out += ",\n  ";
        out += json[i].dump();
    }
    return out + " ]";
}

// `windows` is assigned only on success, so after a failure it still holds what the caller put
// there.
std::optional<ActionSequence> FromJson(const nlohmann::json& value, std::string& error,
                                       WaitWindows* windows) {
    if (!value.is_array()) {
        error = "the solution must be a list of steps";
        return std::nullopt;
    }
    ActionSequence out;
    WaitWindows found;
    for (size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& s = value[i];
        auto fail = [&](const std::string& what) {
            error = fmt::format("step {}: {}", i + 1, what);
            return std::nullopt;
        };
        if (!s.is_object()) return fail("must be an object");
        TimedAction step;
        // The order of the tests matters: indexing a const object needs the key to exist, and get
        // throws on a value of the wrong type.
        if (!s.contains("wait") || !s["wait"].is_number() || s["wait"].get<double>() < 0)
            return fail("'wait' must be a number of at least 0");
        step.wait = s["wait"].get<double>();
        // All three keys are looked up, without stopping at the first, so a step with both "tap"
        // and "hold" counts 2 and is refused below.
        int kinds = 0;
        for (ActionKind kind : {ActionKind::Tap, ActionKind::Hold, ActionKind::Drag}) {
            const char* name = KindName(kind);
            if (!s.contains(name)) continue;
            ++kinds;
            if (!s[name].is_string() || s[name].get<std::string>().empty())
                return fail(fmt::format("'{}' must name a piece", name));
            step.action.kind = kind;
            step.action.target = s[name].get<std::string>();
        }
        if (kinds != 1) return fail("needs exactly one of 'tap', 'hold' or 'drag'");
        // Unknown keys are refused so that a misspelled one is reported and not silently ignored.
        // This has to follow the count check, since the allowed keys depend on the step's one
        // kind.
        for (const auto& [key, v] : s.items()) {
            if (key == "wait" || key == KindName(step.action.kind)) continue;
            if (key == "seconds" && step.action.kind == ActionKind::Hold) continue;
            if (key == "stops" && step.action.kind == ActionKind::Drag) continue;
            if (key == "window") continue;
            return fail(fmt::format("unexpected key '{}'", key));
        }
        if (step.action.kind == ActionKind::Hold) {
            if (!s.contains("seconds") || !s["seconds"].is_number() ||
                s["seconds"].get<double>() <= 0)
                return fail("'hold' needs 'seconds' above 0");
            step.action.seconds = s["seconds"].get<double>();
        }
        if (step.action.kind == ActionKind::Drag) {
            // The integer test refuses 2.0 as well as 1.5, since JSON numbers with a decimal point
            // are parsed as floating point.
            if (!s.contains("stops") || !s["stops"].is_number_integer() ||
                s["stops"].get<int>() < 1)
                return fail("'drag' needs whole 'stops' of at least 1");
            step.action.stops = s["stops"].get<int>();
        }
        std::optional<WaitWindow> window;
        if (s.contains("window")) {
            const nlohmann::json& w = s["window"];
            if (!w.is_array() || w.size() != 2 || !w[0].is_number() || !w[1].is_number())
                return fail("'window' must be [from, to] in seconds");
            window = WaitWindow{w[0].get<double>(), w[1].get<double>()};
            // Both ends are inclusive: a wait of 2 fits [1.5, 3] and [2, 2] but not [2.5, 3].
            // Holding the wait also guarantees from <= to, so that needs no test of its own.
            if (window->from < 0 || window->from > step.wait || step.wait > window->to)
                return fail(fmt::format("'window' [{}, {}] must hold the wait {}",
                                        Number(window->from), Number(window->to),
                                        Number(step.wait)));
        }
        // An untimed step adds an empty entry, which keeps window i belonging to step i.
        found.push_back(window);
        out.push_back(std::move(step));
    }
    if (windows) *windows = std::move(found);
    return out;
}

std::optional<ActionSequence> ReadStoredSolution(const std::filesystem::path& levelFile,
                                                 std::string& error, WaitWindows* windows) {
    std::ifstream in(levelFile);
    if (!in) {
        error = fmt::format("{}: cannot be read", levelFile.string());
        return std::nullopt;
    }
    // The last argument turns exceptions off, so malformed JSON comes back as a discarded value
    // that is tested next.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded()) {
        error = fmt::format("{}: is not valid JSON", levelFile.string());
        return std::nullopt;
    }
    if (!root.is_object() || !root.contains("_solution")) {
        error = fmt::format("{}: has no \"_solution\"", levelFile.string());
        return std::nullopt;
    }
    // FromJson knows only the step, so its message is kept apart and then prefixed with the file's
    // path.
    std::string why;
    auto sequence = FromJson(root["_solution"], why, windows);
    if (!sequence) error = fmt::format("{}: _solution: {}", levelFile.string(), why);
    return sequence;
}

}  // namespace solver
