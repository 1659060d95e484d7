#pragma once
// One problem found in a template file, with everything an author needs to find it: the file,
// the object path inside the template ("level7/Pins/Pin2"), the field ("Latch.speed") and,
// for malformed JSON, the line and column and the field path inside the file.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

// Template documents keep their keys in file order, so problems are reported and fields are
// applied in the order they were written.
using TemplateJson = nlohmann::ordered_json;

struct Diagnostic {
    std::string file;
    std::string objectPath;  // empty for problems of the whole file
    std::string field;       // "Latch.speed", "position", ...; empty when not about one field
    std::string message;
    int line = 0;  // 1-based; 0 when unknown
    int column = 0;

    // "file[:line:column]: [objectPath: ][field: ]message"
    std::string Text() const;
};

// A short description of a JSON value for "expected X, got Y" messages: text "abc", number 3,
// bool true, null, a list, an object.
std::string DescribeJson(const TemplateJson& value);

}  // namespace engine
