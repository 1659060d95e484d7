#pragma once
// Reading dates back from the settings store. A stored date can be anything the file holds
// (an older format, a hand edit, a half-written value), so a text that does not parse is
// treated as "no date" instead of stopping the game.

#include "engine/time/date_time.h"

#include <optional>
#include <string_view>

namespace engine {

// The date stored under `key`, or nullopt when `text` is empty (silently: empty is how play
// intervals are marked closed) or not a valid date-time. An invalid text is logged as an
// error naming the key and the text, once per (key, text) pair for the life of the process,
// so that a per-frame caller does not flood the log.
std::optional<DateTime> ParseStoredDate(std::string_view key, std::string_view text);

}  // namespace engine
