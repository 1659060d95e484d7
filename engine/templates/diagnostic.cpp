#include "engine/templates/diagnostic.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

std::string Diagnostic::Text() const {
    std::string out = file;
    if (line > 0) out += fmt::format(":{}:{}", line, column);
    out += ": ";
    if (!objectPath.empty()) out += objectPath + ": ";
    if (!field.empty()) out += field + ": ";
    out += message;
    return out;
}

std::string DescribeJson(const TemplateJson& value) {
    switch (value.type()) {
        case TemplateJson::value_t::null:
            return "null";
        case TemplateJson::value_t::boolean:
            return value.get<bool>() ? "bool true" : "bool false";
        case TemplateJson::value_t::string: {
            std::string text = value.get<std::string>();
            if (text.size() > 40) text = text.substr(0, 40) + "...";
            return fmt::format("text \"{}\"", text);
        }
        case TemplateJson::value_t::number_integer:
        case TemplateJson::value_t::number_unsigned:
        case TemplateJson::value_t::number_float:
            return "number " + value.dump();
        case TemplateJson::value_t::array:
            return fmt::format("a list of {}", value.size());
        case TemplateJson::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

Diagnostic ParseErrorDiagnostic(std::string file, std::string_view text,
                                const TemplateJson::parse_error& error) {
    // `byte` is the 1-based offset of the character the parser stopped at.
    size_t end = std::min<size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    // Keep nlohmann's explanation but drop its own prefix and position, which we give already.
    std::string what = error.what();
    if (auto column = what.find("column "); column != std::string::npos) {
        if (auto colon = what.find(": ", column); colon != std::string::npos)
            what = what.substr(colon + 2);
    } else if (auto bracket = what.find("] "); bracket != std::string::npos) {
        what = what.substr(bracket + 2);
    }
    Diagnostic d;
    d.file = std::move(file);
    d.message = "malformed JSON: " + what;
    d.line = line;
    d.column = static_cast<int>(end - lineStart) + 1;
    return d;
}

}  // namespace engine
