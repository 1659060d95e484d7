#pragma once
// How each kind of tunable field is read from a template: its label for messages, the check
// that runs before any object is made, and the decoding that runs while the tree is built.
//
//   bool, int, float, std::string     true / 3 / 1.5 / "text"
//   Vec2, Vec3                         [x, y] / [x, y] or [x, y, z]
//   Color                              "#RRGGBB" or "#RRGGBBAA"
//   enums                              the enumerator's name, from a table on the registry
//   easing names (EaseCodec)           text accepted by the registry's ease validator
//   Handle<Object>, Handle<T>          a path inside the template (see template_plan.h), or null
//   std::vector of any of these        a JSON list
//
// A codec provides Label, Check (empty text when the value is fine) and Decode (only ever called
// on checked values).

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/templates/diagnostic.h"

namespace engine {

class ComponentRegistry;

// The largest magnitude a float in a template may have: far past any level or screen (positions
// reach a few thousand canvas units), and small enough that sums and products of such numbers
// stay finite in float, so a typo of 1e38 is refused here instead of reaching physics.
inline constexpr double kTemplateNumberLimit = 1e5;

// Whether `v` is a number a float field may hold.
inline bool IsTemplateFloat(const TemplateJson& v) {
    return v.is_number() && std::abs(v.get<double>()) <= kTemplateNumberLimit;
}

// Names of one enumeration's values.
struct EnumTable {
    std::string typeName;
    std::vector<std::pair<std::string, int64_t>> entries;
    std::string NameList() const;  // "Up, Down, Left"
};

// Answers of the registry that codecs need (free functions so this header can stay below the
// registry's).
const EnumTable* FindEnumTable(const ComponentRegistry& registry, std::type_index type);
// True when a validator is set and accepts `name`, or when none is set and `name` is not empty.
bool IsEaseName(const ComponentRegistry& registry, std::string_view name);

// What a check may ask about the template being checked.
class FieldCheckContext {
  public:
    virtual ~FieldCheckContext() = default;
    virtual const ComponentRegistry& Registry() const = 0;
    // Empty when `path` names an object of the template and, when `accepts` is given, that
    // object has a component it accepts (described as `typeLabel` in the message).
    virtual std::string CheckReference(std::string_view path,
                                       const std::function<bool(const Component&)>* accepts,
                                       std::string_view typeLabel) const = 0;
};

// What decoding may ask while the tree is built.
class FieldApplyContext {
  public:
    virtual ~FieldApplyContext() = default;
    virtual const ComponentRegistry& Registry() const = 0;
    // The built object a checked path names.
    virtual Object* Resolve(std::string_view path) const = 0;
};

template <typename V, typename Enable = void>
struct FieldCodec {
    static_assert(sizeof(V) == 0,
                  "no template field codec for this type: use bool, int, float, std::string, "
                  "Vec2, Vec3, Color, a registered enum, Handle<Object>, Handle<T> or a "
                  "std::vector of one of them");
};

namespace codec_detail {
inline std::string Expected(std::string_view what, const TemplateJson& got) {
    return fmt::format("expected {}, got {}", what, DescribeJson(got));
}
template <typename T>
struct IsHandle : std::false_type {};
template <typename T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
inline std::string CheckNumbers(const TemplateJson& v, size_t minCount, size_t maxCount,
                                std::string_view label) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return Expected(label, v);
    for (const auto& item : v)
        if (!IsTemplateFloat(item))
            return item.is_number()
                       ? fmt::format("{} beyond +-{}", DescribeJson(item), kTemplateNumberLimit)
                       : Expected(label, v);
    return {};
}
// Empty when every number in `v` (a number or a list, possibly of lists) is above zero.
inline std::string CheckPositive(const TemplateJson& v) {
    if (v.is_number()) return v.get<double>() > 0 ? "" : Expected("a number above 0", v);
    if (v.is_array())
        for (const auto& item : v)
            if (std::string error = CheckPositive(item); !error.empty()) return error;
    return {};
}
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    using Value = bool;
    static constexpr bool kReference = false;
    static std::string Label(const ComponentRegistry&) { return "bool"; }
    static std::string Check(const TemplateJson& v, const FieldCheckContext&) {
        return v.is_boolean() ? "" : codec_detail::Expected("bool", v);
    }
    static bool Decode(const TemplateJson& v, const FieldApplyContext&) { return v.get<bool>(); }
};

template <>
struct FieldCodec<int> {
    using Value = int;
    static constexpr bool kReference = false;
    static std::string Label(const ComponentRegistry&) { return "int"; }
    static std::string Check(const TemplateJson& v, const FieldCheckContext&) {
        if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX))
            return {};
        if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= INT_MIN &&
            v.get<int64_t>() <= INT_MAX)
            return {};
        return codec_detail::Expected("int", v);
    }
    static int Decode(const TemplateJson& v, const FieldApplyContext&) { return v.get<int>(); }
};

template <>
struct FieldCodec<float> {
    using Value = float;
    static constexpr bool kReference = false;
    static std::string Label(const ComponentRegistry&) { return "float"; }
    static std::string Check(const TemplateJson& v, const FieldCheckContext&) {
        if (IsTemplateFloat(v)) return {};
        if (v.is_number())
            return fmt::format("{} beyond +-{}", DescribeJson(v), kTemplateNumberLimit);
        return codec_detail::Expected("float", v);
    }
    static float Decode(const TemplateJson& v, const FieldApplyContext&) { return v.get<float>(); }
};

template <>
struct FieldCodec<std::string> {
    using Value = std::string;
    static constexpr bool kReference = false;
    static std::string Label(const ComponentRegistry&) { return "text"; }
    static std::string Check(const TemplateJson& v, const FieldCheckContext&) {
        return v.is_string() ? "" : codec_detail::Expected("text", v);
    }
    static std::string Decode(const TemplateJson& v, const FieldApplyContext&) {
        return v.get<std::string>();
    }
};

template <>
struct FieldCodec<Vec2> {
    using Value = Vec2;
    static constexpr bool kReference = false;
    static std::string Label(const ComponentRegistry&) { return "Vec2 [x, y]"; }
    static std::string Check(const TemplateJson& v, const FieldCheckContext&) {
        return codec_detail::CheckNumbers(v, 2, 2, "Vec2 [x, y]");
    }
    static Vec2 Decode(const TemplateJson& v, const FieldApplyContext&) {
        return {v[0].get<float>(), v[1].get<float>()};
    }
};

template <>
struct FieldCodec<Vec3> {
    using Value = Vec3;
    static constexpr bool kReference = false;
    static std::string Label(const ComponentRegistry&) { return "Vec3 [x, y, z]"; }
    static std::string Check(const TemplateJson& v, const FieldCheckContext&) {
        return codec_detail::CheckNumbers(v, 2, 3, "Vec3 [x, y] or [x, y, z]");
    }
    static Vec3 Decode(const TemplateJson& v, const FieldApplyContext&) {
        return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
    }
};

template <>
struct FieldCodec<Color> {
    using Value = Color;
    static constexpr bool kReference = false;
    static std::string Label(const ComponentRegistry&) { return "colour \"#RRGGBB[AA]\""; }
    static std::string Check(const TemplateJson& v, const FieldCheckContext&) {
        if (v.is_string()) {
            const auto& text = v.get_ref<const std::string&>();
            if (!text.empty() && text[0] == '#' && Color::Parse(text)) return {};
        }
        return codec_detail::Expected("colour \"#RRGGBB\" or \"#RRGGBBAA\"", v);
    }
    static Color Decode(const TemplateJson& v, const FieldApplyContext&) {
        return *Color::Parse(v.get_ref<const std::string&>());
    }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Value = E;
    static constexpr bool kReference = false;
    static const EnumTable& Table(const ComponentRegistry& registry) {
        return *FindEnumTable(registry, typeid(E));  // Require() ran at registration
    }
    static void Require(const ComponentRegistry& registry, std::string_view field);
    static std::string Label(const ComponentRegistry& registry) { return Table(registry).typeName; }
    static std::string Check(const TemplateJson& v, const FieldCheckContext& ctx) {
        const EnumTable& table = Table(ctx.Registry());
        if (!v.is_string())
            return codec_detail::Expected(table.typeName + " name (" + table.NameList() + ")", v);
        for (const auto& [name, value] : table.entries)
            if (name == v.get_ref<const std::string&>()) return {};
        return fmt::format("unknown {} '{}' (expected one of {})", table.typeName,
                           v.get<std::string>(), table.NameList());
    }
    static E Decode(const TemplateJson& v, const FieldApplyContext& ctx) {
        for (const auto& [name, value] : Table(ctx.Registry()).entries)
            if (name == v.get_ref<const std::string&>()) return static_cast<E>(value);
        return E{};
    }
};

// Easing curves are kept as their names; the registry's validator decides which exist.
struct EaseCodec {
    using Value = std::string;
    static constexpr bool kReference = false;
    static std::string Label(const ComponentRegistry&) { return "easing name"; }
    static std::string Check(const TemplateJson& v, const FieldCheckContext& ctx) {
        if (!v.is_string()) return codec_detail::Expected("easing name", v);
        if (!IsEaseName(ctx.Registry(), v.get_ref<const std::string&>()))
            return fmt::format("unknown easing '{}'", v.get<std::string>());
        return {};
    }
    static std::string Decode(const TemplateJson& v, const FieldApplyContext&) {
        return v.get<std::string>();
    }
};

template <typename T>
struct FieldCodec<Handle<T>> {
    using Value = Handle<T>;
    static constexpr bool kReference = true;
    static std::string TargetName() {
        if constexpr (std::is_same_v<T, Object>)
            return "object";
        else
            return DemangledTypeName(typeid(T));
    }
    static std::string Label(const ComponentRegistry&) {
        return "reference to " + TargetName() + " (path or null)";
    }
    static std::string Check(const TemplateJson& v, const FieldCheckContext& ctx) {
        if (v.is_null()) return {};
        if (!v.is_string()) return codec_detail::Expected("a path to " + TargetName(), v);
        const auto& path = v.get_ref<const std::string&>();
        if constexpr (std::is_same_v<T, Object>) {
            return ctx.CheckReference(path, nullptr, {});
        } else {
            static const std::function<bool(const Component&)> accepts = [](const Component& c) {
                return dynamic_cast<const T*>(&c) != nullptr;
            };
            return ctx.CheckReference(path, &accepts, TargetName());
        }
    }
    static Handle<T> Decode(const TemplateJson& v, const FieldApplyContext& ctx) {
        if (v.is_null()) return {};
        Object* object = ctx.Resolve(v.get_ref<const std::string&>());
        if (!object) return {};
        if constexpr (std::is_same_v<T, Object>)
            return object->GetHandle();
        else
            return HandleOf(object->GetComponent<T>());
    }
};

// A list of values of one codec.
template <typename Item>
struct ListCodec {
    using Value = std::vector<typename Item::Value>;
    static constexpr bool kReference = Item::kReference;
    static std::string Label(const ComponentRegistry& registry) {
        return "list of " + Item::Label(registry);
    }
    static std::string Check(const TemplateJson& v, const FieldCheckContext& ctx) {
        if (!v.is_array()) return codec_detail::Expected("a list", v);
        for (size_t i = 0; i < v.size(); ++i)
            if (std::string error = Item::Check(v[i], ctx); !error.empty())
                return fmt::format("item {}: {}", i, error);
        return {};
    }
    static Value Decode(const TemplateJson& v, const FieldApplyContext& ctx) {
        Value out;
        out.reserve(v.size());
        for (const auto& item : v) out.push_back(Item::Decode(item, ctx));
        return out;
    }
};

template <typename V>
struct FieldCodec<std::vector<V>> : ListCodec<FieldCodec<V>> {};

// Registration-time requirements of a codec (an enum needs its name table first).
template <typename Codec>
struct CodecRequirements {
    static void Require(const ComponentRegistry&, std::string_view) {}
};
template <typename E>
struct CodecRequirements<FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>>> {
    static void Require(const ComponentRegistry& registry, std::string_view field) {
        FieldCodec<E>::Require(registry, field);
    }
};
template <typename V>
struct CodecRequirements<FieldCodec<std::vector<V>>> : CodecRequirements<FieldCodec<V>> {};

void ThrowMissingEnumTable(std::string_view field, std::string_view enumType);

template <typename E>
void FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>>::Require(const ComponentRegistry& registry,
                                                                 std::string_view field) {
    if (!FindEnumTable(registry, typeid(E)))
        ThrowMissingEnumTable(field, DemangledTypeName(typeid(E)));
}

}  // namespace engine
