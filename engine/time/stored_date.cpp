/*
 * Turns text from the settings store into a date and reports a bad text once per pair of key and
 * text. Empty and valid texts return early, so the mutex and the shared set are reached on a
 * failed parse alone.
 */
#include "engine/time/stored_date.h"

#include "engine/log/log.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace engine {
namespace {

// Stored text is untrusted: keep the log line printable and short.
std::string Printable(std::string_view text) {
    constexpr size_t kMaxShown = 80;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Backslash is escaped as well, so that a printed \x0a stands for a newline byte in the
        // text and not for four typed characters.
        if (c >= 0x20 && c < 0x7f && c != '\\')
            out += static_cast<char>(c);
        else
            out += fmt::format("\\x{:02x}", c);
    }
    if (text.size() > kMaxShown) out += fmt::format("... ({} bytes)", text.size());
    return out;
}

}  // namespace

std::optional<DateTime> ParseStoredDate(std::string_view key, std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (auto parsed = ParseDateTime(text)) return parsed;

    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>> reported;
    bool first;
    {
        std::lock_guard lock(mutex);
        // The full strings are stored, so long texts that print alike still count as different.
        first = reported.emplace(std::string(key), std::string(text)).second;
    }
    if (first)
        engine::log::Error(
            "settings key \"{}\": stored date \"{}\" is not a valid date-time; "
            "treating it as absent",
            Printable(key), Printable(text));
    return std::nullopt;
}

}  // namespace engine
