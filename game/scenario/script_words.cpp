/*
 * Cuts a script line into words in one pass from left to right, and turns single words into
 * numbers. Each finished word goes into two parallel vectors, its text and whether some part of it
 * was quoted, so the same index fits both. Bad input is reported in the result, through the error
 * text or an empty optional.
 */
#include "game/scenario/script_words.h"

#include <charconv>
#include <cmath>

namespace game {

ScriptWords SplitScriptLine(std::string_view line) {
    ScriptWords out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # opens a comment only where a word could start: `a #b` gives just `a`, while `a#b` is
        // one word.
        if (c == '#') break;
        std::string word;
        bool quoted = false;
        // A word may start bare and continue quoted: text:"START" is one word.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash; before other characters
                // it stays in the word.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    q = line[i++];
                word += q;
            }
            if (!closed) {
                // Words finished before the open quote stay in the result, so callers must look at
                // the error first.
                out.error = "a quoted text is not closed";
                return out;
            }
        }
        out.words.push_back(std::move(word));
        // Empty quotes still count as a word: "" adds an empty string marked as quoted.
        out.quoted.push_back(quoted);
    }
    return out;
}

std::optional<double> ParseScriptNumber(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan", hence the finite check; the end check refuses "12px".
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseScriptInt(std::string_view word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "3.5" is refused because reading stops at the dot, and a value too big for int sets ec.
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace game
