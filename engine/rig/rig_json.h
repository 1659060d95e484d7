#pragma once
// Field readers for the rig loader. Each names the JSON path of what it reads, and throws
// RigJsonError (caught by the loader, never escaping it) when the value is missing or wrong.

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/easing/ease.h"
#include "engine/math/vec.h"

namespace engine::rigjson {

using Json = nlohmann::json;

struct RigJsonError : std::runtime_error {
    RigJsonError(const std::string& path, const std::string& message)
        : std::runtime_error(path.empty() ? message : path + ": " + message) {}
};

[[noreturn]] void Fail(const std::string& path, const std::string& message);

std::string Join(const std::string& path, std::string_view key);
std::string Index(const std::string& path, size_t i);

// Fails unless `value` is an object whose keys are all in `allowed` (or start with '_').
void ExpectObject(const Json& value, const std::string& path,
                  std::initializer_list<std::string_view> allowed);
// Any keys allowed; for maps keyed by names.
void ExpectMap(const Json& value, const std::string& path);
void ExpectArray(const Json& value, const std::string& path);

bool Has(const Json& object, std::string_view key);
std::string RequiredString(const Json& object, const std::string& path, std::string_view key);
std::string OptionalString(const Json& object, const std::string& path, std::string_view key,
                           std::string fallback = {});
float RequiredNumber(const Json& object, const std::string& path, std::string_view key);
float OptionalNumber(const Json& object, const std::string& path, std::string_view key,
                     float fallback);
bool OptionalBool(const Json& object, const std::string& path, std::string_view key, bool fallback);
Color ParseColor(const Json& value, const std::string& path);
Color OptionalColor(const Json& object, const std::string& path, std::string_view key,
                    Color fallback);
Vec2 ParseVec2(const Json& value, const std::string& path);
Vec2 OptionalVec2(const Json& object, const std::string& path, std::string_view key, Vec2 fallback);
Ease OptionalEase(const Json& object, const std::string& path, std::string_view key, Ease fallback);

}  // namespace engine::rigjson
