#pragma once
// Play-time accounting: one open interval per mode (puzzle, adventure). Opening an interval
// stamps its start; closing adds the whole minutes since the start to the mode's total; the
// launch report hands the total to analytics and clears it. A start stamp that does not parse,
// or lies in the future (the clock was set back), adds nothing.

#include <optional>
#include <string_view>

#include "engine/time/date_time.h"

namespace engine {
class SettingsStore;
}

namespace game {

struct PlayTimeKeys {
    std::string_view total;            // int, minutes since the last report
    std::string_view start;            // date-time text; empty when no interval is open
    std::string_view reportParameter;  // the analytics parameter of the launch report
};

const PlayTimeKeys& PuzzlePlayTime();
const PlayTimeKeys& IdlePlayTime();

// Adds the minutes of a still-open interval (only when the total exists) and restarts it now.
void OpenPlayInterval(engine::SettingsStore& store, const engine::DateTime& now,
                      const PlayTimeKeys& keys);
// Adds the minutes since the start to the total (creating it) and closes the interval; saves.
void ClosePlayInterval(engine::SettingsStore& store, const engine::DateTime& now,
                       const PlayTimeKeys& keys);
// The total to report, when it exists; the total is then 0 and the interval closed.
std::optional<int> TakePlayTimeReport(engine::SettingsStore& store, const PlayTimeKeys& keys);

}  // namespace game
