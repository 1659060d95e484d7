#pragma once
// The component types templates may name, each with its tunable fields declared once. The same
// declaration drives reading a field from JSON, checking it before anything is built, and the
// error messages.
//
//   registry.Enum<LatchType>("LatchType", {{"Up", LatchType::Up}, {"Down", LatchType::Down}});
//   registry.Register<Latch>("Latch")
//       .Field("speed", &Latch::speed)               // kind follows the member's type
//       .Field("moveDirection", &Latch::moveDirection)
//       .Ease("ease", &Latch::ease)                   // std::string checked as an easing name
//       .Field("hero", &Latch::hero)                  // Handle<HeroControl>: a path in the
//       template .Setter<Vec2>("size", [](Latch& l, Vec2 s) { l.SetSize(s); });
//
// Fields are applied right after the component is attached (after OnAttached), references once
// the whole tree exists, and all of it before any Awake. Mistakes in declarations (a type or a
// field named twice, an enum without its table) are programming errors and throw
// std::logic_error at registration.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/templates/field_codec.h"

namespace engine {

// One declared field, type-erased.
struct FieldSpec {
    std::string name;
    std::string label;       // "float", "list of Vec2 [x, y]", "LatchType", ...
    bool reference = false;  // applied after the whole tree is built
    std::function<std::string(const TemplateJson&, const FieldCheckContext&)> check;
    std::function<void(Component&, const TemplateJson&, const FieldApplyContext&)> apply;
};

class ComponentType {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    ComponentType(std::string name, Factory factory)
        : name_(std::move(name)), factory_(std::move(factory)) {}

    const std::string& Name() const { return name_; }
    const std::vector<FieldSpec>& Fields() const { return fields_; }
    const FieldSpec* FindField(std::string_view name) const;
    std::string FieldNames() const;  // "speed, moveDirection" for messages
    std::unique_ptr<Component> Create() const { return factory_(); }
    // An unattached instance, made on first use, for questions like "is this a Collider?".
    const Component& Prototype() const;

    void AddField(FieldSpec spec);
    // The field declared last; a declaration mistake (std::logic_error) when there is none.
    FieldSpec& LastField();

  private:
    std::string name_;
    Factory factory_;
    std::vector<FieldSpec> fields_;
    mutable std::unique_ptr<Component> prototype_;
};

template <typename T>
class TypeBuilder;

class ComponentRegistry {
  public:
    using EaseValidator = std::function<bool(std::string_view)>;

    // Declares component type T under `name` (the name template files use).
    template <typename T>
    TypeBuilder<T> Register(std::string name);

    // Declares the names of enumeration E's values; must come before fields of type E.
    template <typename E>
    ComponentRegistry& Enum(std::string typeName,
                            std::initializer_list<std::pair<std::string_view, E>> names) {
        EnumTable table{std::move(typeName), {}};
        for (const auto& [n, v] : names)
            table.entries.emplace_back(std::string(n), static_cast<int64_t>(v));
        enums_[std::type_index(typeid(E))] = std::move(table);
        return *this;
    }
    // The same from a table built at run time (names a program registers at start-up).
    template <typename E>
    ComponentRegistry& Enum(std::string typeName,
                            const std::vector<std::pair<std::string, E>>& names) {
        EnumTable table{std::move(typeName), {}};
        for (const auto& [n, v] : names) table.entries.emplace_back(n, static_cast<int64_t>(v));
        enums_[std::type_index(typeid(E))] = std::move(table);
        return *this;
    }

    // Decides which texts are easing names. Until one is set any non-empty text is accepted.
    void SetEaseValidator(EaseValidator validator) { easeValidator_ = std::move(validator); }

    const ComponentType* Find(std::string_view name) const;
    std::vector<std::string> TypeNames() const;
    bool Empty() const { return types_.empty(); }

  private:
    friend const EnumTable* FindEnumTable(const ComponentRegistry&, std::type_index);
    friend bool IsEaseName(const ComponentRegistry&, std::string_view);

    ComponentType& Add(std::string name, ComponentType::Factory factory);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
    std::map<std::type_index, EnumTable> enums_;
    EaseValidator easeValidator_;
};

template <typename T>
class TypeBuilder {
  public:
    TypeBuilder(ComponentRegistry& registry, ComponentType& type)
        : registry_(registry), type_(type) {}

    // A data member of T (or of one of its bases); its type picks the field kind.
    template <typename M, typename B>
    requires std::is_base_of_v<B, T> TypeBuilder& Field(std::string name, M B::*member) {
        return Add<FieldCodec<M>>(std::move(name),
                                  [member](T& t, M value) { t.*member = std::move(value); });
    }
    // A value passed to a setter: `.Setter<Vec2>("size", [](Box& b, Vec2 s) { b.SetSize(s); })`.
    template <typename V, typename F>
    TypeBuilder& Setter(std::string name, F set) {
        return Add<FieldCodec<V>>(std::move(name),
                                  [set](T& t, V value) { set(t, std::move(value)); });
    }
    // An easing curve kept as its name.
    template <typename B>
    requires std::is_base_of_v<B, T> TypeBuilder& Ease(std::string name, std::string B::*member) {
        return Add<EaseCodec>(std::move(name),
                              [member](T& t, std::string value) { t.*member = std::move(value); });
    }
    template <typename B>
    requires std::is_base_of_v<B, T> TypeBuilder& Ease(std::string name,
                                                       std::vector<std::string> B::*member) {
        return Add<ListCodec<EaseCodec>>(
            std::move(name),
            [member](T& t, std::vector<std::string> value) { t.*member = std::move(value); });
    }

    // The field declared just before takes numbers above zero only (a size, a radius): a shape
    // of no size or less is refused with the file and field instead of reaching physics.
    TypeBuilder& Positive() {
        FieldSpec& spec = type_.LastField();
        spec.label = "positive " + spec.label;
        spec.check = [check = std::move(spec.check)](const TemplateJson& v,
                                                     const FieldCheckContext& ctx) {
            std::string error = check(v, ctx);
            return error.empty() ? codec_detail::CheckPositive(v) : error;
        };
        return *this;
    }

  private:
    template <typename Codec, typename Set>
    TypeBuilder& Add(std::string name, Set set) {
        CodecRequirements<Codec>::Require(registry_, type_.Name() + "." + name);
        FieldSpec spec;
        spec.name = std::move(name);
        spec.label = Codec::Label(registry_);
        spec.reference = Codec::kReference;
        spec.check = [](const TemplateJson& v, const FieldCheckContext& ctx) {
            return Codec::Check(v, ctx);
        };
        spec.apply = [set](Component& c, const TemplateJson& v, const FieldApplyContext& ctx) {
            set(static_cast<T&>(c), Codec::Decode(v, ctx));
        };
        type_.AddField(std::move(spec));
        return *this;
    }

    ComponentRegistry& registry_;
    ComponentType& type_;
};

template <typename T>
TypeBuilder<T> ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "templates hold components only");
    static_assert(std::is_default_constructible_v<T>,
                  "template components are made without arguments");
    ComponentType& type = Add(std::move(name), [] { return std::make_unique<T>(); });
    return TypeBuilder<T>(*this, type);
}

}  // namespace engine
