#pragma once
// Splits one script line into words (see script.h for the quoting rules).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ScriptWords {
    std::vector<std::string> words;
    std::vector<bool> quoted;  // per word: it was written in double quotes
    std::string error;         // empty when the line split cleanly
};

ScriptWords SplitScriptLine(std::string_view line);

// Strict number parsing for script arguments: the whole word must be the number.
std::optional<double> ParseScriptNumber(std::string_view word);
std::optional<int> ParseScriptInt(std::string_view word);

}  // namespace game
