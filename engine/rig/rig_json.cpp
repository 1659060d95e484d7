#include "engine/rig/rig_json.h"

#include <fmt/format.h>

#include <cmath>

namespace engine::rigjson {
namespace {

std::string TypeName(const Json& value) {
    return value.type_name();
}

const Json& Get(const Json& object, std::string_view key) {
    return object.find(std::string(key)).value();
}

}  // namespace

void Fail(const std::string& path, const std::string& message) {
    throw RigJsonError(path, message);
}

std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

std::string Index(const std::string& path, size_t i) {
    return fmt::format("{}[{}]", path, i);
}

void ExpectObject(const Json& value, const std::string& path,
                  std::initializer_list<std::string_view> allowed) {
    ExpectMap(value, path);
    for (const auto& [key, unused] : value.items()) {
        if (!key.empty() && key.front() == '_') continue;
        bool known = false;
        for (std::string_view name : allowed) known = known || key == name;
        if (!known) Fail(Join(path, key), "unknown field");
    }
}

void ExpectMap(const Json& value, const std::string& path) {
    if (!value.is_object())
        Fail(path.empty() ? "(top level)" : path,
             fmt::format("expected an object, found {}", TypeName(value)));
}

void ExpectArray(const Json& value, const std::string& path) {
    if (!value.is_array()) Fail(path, fmt::format("expected an array, found {}", TypeName(value)));
}

bool Has(const Json& object, std::string_view key) {
    return object.find(std::string(key)) != object.end();
}

std::string RequiredString(const Json& object, const std::string& path, std::string_view key) {
    if (!Has(object, key)) Fail(Join(path, key), "missing required field");
    const Json& value = Get(object, key);
    if (!value.is_string())
        Fail(Join(path, key), fmt::format("expected a string, found {}", TypeName(value)));
    auto text = value.get<std::string>();
    if (text.empty()) Fail(Join(path, key), "must not be empty");
    return text;
}

std::string OptionalString(const Json& object, const std::string& path, std::string_view key,
                           std::string fallback) {
    if (!Has(object, key)) return fallback;
    return RequiredString(object, path, key);
}

float RequiredNumber(const Json& object, const std::string& path, std::string_view key) {
    if (!Has(object, key)) Fail(Join(path, key), "missing required field");
    const Json& value = Get(object, key);
    if (!value.is_number())
        Fail(Join(path, key), fmt::format("expected a number, found {}", TypeName(value)));
    auto number = value.get<double>();
    if (!std::isfinite(static_cast<float>(number))) Fail(Join(path, key), "number out of range");
    return static_cast<float>(number);
}

float OptionalNumber(const Json& object, const std::string& path, std::string_view key,
                     float fallback) {
    return Has(object, key) ? RequiredNumber(object, path, key) : fallback;
}

bool OptionalBool(const Json& object, const std::string& path, std::string_view key,
                  bool fallback) {
    if (!Has(object, key)) return fallback;
    const Json& value = Get(object, key);
    if (!value.is_boolean())
        Fail(Join(path, key), fmt::format("expected true or false, found {}", TypeName(value)));
    return value.get<bool>();
}

Color ParseColor(const Json& value, const std::string& path) {
    if (!value.is_string())
        Fail(path, fmt::format("bad colour: expected a \"#RRGGBB\" or \"#RRGGBBAA\" string, "
                               "found {}",
                               TypeName(value)));
    auto text = value.get<std::string>();
    auto color = Color::Parse(text);
    if (!color) Fail(path, fmt::format("bad colour '{}' (expected #RRGGBB or #RRGGBBAA)", text));
    return *color;
}

Color OptionalColor(const Json& object, const std::string& path, std::string_view key,
                    Color fallback) {
    return Has(object, key) ? ParseColor(Get(object, key), Join(path, key)) : fallback;
}

Vec2 ParseVec2(const Json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(path, "expected a pair of numbers [x, y]");
    float x = value[0].get<float>(), y = value[1].get<float>();
    if (!std::isfinite(x) || !std::isfinite(y)) Fail(path, "number out of range");
    return {x, y};
}

Vec2 OptionalVec2(const Json& object, const std::string& path, std::string_view key,
                  Vec2 fallback) {
    return Has(object, key) ? ParseVec2(Get(object, key), Join(path, key)) : fallback;
}

Ease OptionalEase(const Json& object, const std::string& path, std::string_view key,
                  Ease fallback) {
    if (!Has(object, key)) return fallback;
    auto name = RequiredString(object, path, key);
    auto ease = EaseFromName(name);
    if (!ease) Fail(Join(path, key), fmt::format("unknown ease '{}'", name));
    return *ease;
}

}  // namespace engine::rigjson
