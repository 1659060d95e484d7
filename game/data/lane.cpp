/*
 * Parses the text of a lane cell into entries, all or nothing. ParseLane cuts the text at each ";"
 * and passes the pieces to ParseEntry, which answers with an empty string or the wording of the
 * fault.
 */
#include "game/data/lane.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/log/log.h"

namespace game {
namespace {

// Digits only: no sign, no spaces, and it must fit an int.
bool ParseDigits(std::string_view text, int& out) {
    if (text.empty()) return false;
    // from_chars would accept a minus sign, so this loop is what rejects "-3". After it,
    // from_chars can fail only on a number too large for int.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Empty when the entry is well formed, else what is wrong with it.
std::string ParseEntry(std::string_view entry, LaneEntry& out) {
    if (entry.empty()) return "is empty (a stray \";\")";
    std::string_view rest = entry;
    out.boss = rest.front() == 'B';
    if (out.boss) rest.remove_prefix(1);
    // Splits at the first underscore, so "1_2_3" fails because its level part is "2_3".
    const size_t underscore = rest.find('_');
    if (underscore == std::string_view::npos) return "has no \"_\" between kind and level";
    if (!ParseDigits(rest.substr(0, underscore), out.kind))
        return fmt::format("has kind \"{}\", not a number", rest.substr(0, underscore));
    if (!ParseDigits(rest.substr(underscore + 1), out.level))
        return fmt::format("has level \"{}\", not a number", rest.substr(underscore + 1));
    return {};
}

}  // namespace

std::vector<LaneEntry> ParseLane(std::string_view text, std::string* error) {
    std::vector<LaneEntry> entries;
    if (error) error->clear();
    if (text.empty()) return entries;
    size_t start = 0;
    // In "B4_15;2_3" the first separator is at 5, so entry 1 is "B4_15" and the next search starts
    // at 6. The index counts from 1 and is used only in the message.
    for (int index = 1;; ++index) {
        const size_t end = text.find(';', start);
        const std::string_view piece = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        LaneEntry entry;
        const std::string fault = ParseEntry(piece, entry);
        if (!fault.empty()) {
            const std::string message =
                fmt::format("lane \"{}\": entry {} \"{}\" {}", text, index, piece, fault);
            if (error)
                *error = message;
            else
                engine::log::Error("{}", message);
            // Entries already parsed are discarded too, so a caller never gets part of a lane.
            return {};
        }
        entries.push_back(entry);
        // The end is tested after parsing, so "1_2;" still yields an empty second piece and is
        // refused.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return entries;
}

}  // namespace game
