/*
 * Builds the one-line text of a template problem and the short wording for a JSON value that error
 * messages quote.
 */
#include "engine/templates/diagnostic.h"

#include <fmt/format.h>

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
            // A 50-byte text keeps its first 40 bytes plus three dots, so one long value can't
            // swamp a message.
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

}  // namespace engine
