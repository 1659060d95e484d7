/*
 * Formats located JSON errors: turns byte offsets into line and column, and trims the library's
 * exception texts.
 */
#include "engine/json_text/json_text.h"

#include <algorithm>

namespace engine {

std::string JsonTextError::Text() const {
    std::string out;
    if (line > 0)
        out = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    if (!path.empty()) out += path + ": ";
    return out + message;
}

void LineColumnAt(std::string_view text, size_t offset, int& line, int& column) {
    size_t end = std::min(offset, text.size());
    line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    column = static_cast<int>(end - lineStart) + 1;
}

std::string JsonExceptionMessage(const std::exception& e) {
    std::string what = e.what();
    // Parse errors are cut after the column's colon; messages without a column fall through to the
    // bracket, and others return whole.
    if (auto column = what.find("column "); column != std::string::npos) {
        if (auto colon = what.find(": ", column); colon != std::string::npos)
            return what.substr(colon + 2);
    }
    if (auto bracket = what.find("] "); bracket != std::string::npos)
        return what.substr(bracket + 2);
    return what;
}

}  // namespace engine
