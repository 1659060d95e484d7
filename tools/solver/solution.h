#pragma once
// What the player does in a puzzle level, as the solver plays it and as a level file stores
// its known solution.
//
// A sequence is a list of timed actions. Each action waits `wait` game seconds (counted from
// the end of the previous action, or from the level's first frame) and then:
//   tap   presses and releases a pin or a column;
//   hold  presses a control button, keeps it down `seconds` game seconds, releases it;
//   drag  presses a three-stop slider and drags until it has started `stops` moves.
// `target` is the piece's object path below the level root ("Pin1", "Left/Pin2").
//
// In a level file the solution is the root's comment key "_solution" (the template loader
// ignores keys that start with "_"):
//
//   "_solution": [ { "wait": 0.5, "tap": "Pin1" },
//                  { "wait": 2, "hold": "Button", "seconds": 1.5 },
//                  { "wait": 1, "drag": "Slider", "stops": 2 } ]
//
// A step the level means to be timed (a ferry that must be in, a guard who must have passed)
// says so with "window": [from, to], the waits in game seconds that must all win; the level
// check then tries those waits at that step instead of its usual spread (checks.h).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace solver {

enum class ActionKind { Tap, Hold, Drag };

struct PlayerAction {
    ActionKind kind = ActionKind::Tap;
    std::string target;
    double seconds = 0;  // hold: how long the button stays down
    int stops = 0;       // drag: how many moves the slider starts

    bool operator==(const PlayerAction&) const = default;
};

struct TimedAction {
    double wait = 0;
    PlayerAction action;

    bool operator==(const TimedAction&) const = default;
};

using ActionSequence = std::vector<TimedAction>;

// The waits a timed step is meant to be played within (game seconds, from <= to).
struct WaitWindow {
    double from = 0, to = 0;
    bool operator==(const WaitWindow&) const = default;
};
// One entry per step of a sequence: its window, or nothing for an untimed step.
using WaitWindows = std::vector<std::optional<WaitWindow>>;

// "tap Pin1", "hold Button 1.5s", "drag Slider 2".
std::string Describe(const PlayerAction& action);
// "0.5 tap Pin1; 2 hold Button 1.5s", or "(no input)" for an empty sequence.
std::string Describe(const ActionSequence& sequence);

// Parses the text form of Describe ("0.5 tap Pin1; 2 hold Button 1.5s; 1 drag Slider 2").
std::optional<ActionSequence> ParseDescribed(const std::string& text, std::string& error);

nlohmann::ordered_json ToJson(const ActionSequence& sequence);
// The sequence written as above, on one line per action (ready to paste into a level file).
std::string ToJsonText(const ActionSequence& sequence);

// Parses a "_solution" value. On a malformed value returns nothing and sets `error` to what
// is wrong and where ("step 2: 'wait' must be a number of at least 0"). The steps' windows go
// to `windows` when given (one entry per step).
std::optional<ActionSequence> FromJson(const nlohmann::json& value, std::string& error,
                                       WaitWindows* windows = nullptr);

// The "_solution" of a level file. Nothing, with `error` set, when the file cannot be read,
// is not JSON, has no "_solution" or the value is malformed.
std::optional<ActionSequence> ReadStoredSolution(const std::filesystem::path& levelFile,
                                                 std::string& error,
                                                 WaitWindows* windows = nullptr);

}  // namespace solver
