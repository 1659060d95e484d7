/*
 * Registration fills a map of component types keyed by name, and each type keeps its fields in
 * declaration order; lookups by name return null when nothing matches. Add returns a reference
 * through which the builder appends fields with AddField and adjusts the newest with LastField.
 * Declaration mistakes throw std::logic_error.
 */
#include "engine/templates/component_registry.h"

namespace engine {

// Keeps declaration order: entries Up and Down give "Up, Down". An empty table gives an empty
// text, not "none" as FieldNames does.
std::string EnumTable::NameList() const {
    std::string out;
    for (const auto& [name, value] : entries) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

const EnumTable* FindEnumTable(const ComponentRegistry& registry, std::type_index type) {
    auto it = registry.enums_.find(type);
    return it == registry.enums_.end() ? nullptr : &it->second;
}

bool IsEaseName(const ComponentRegistry& registry, std::string_view name) {
    if (registry.easeValidator_) return registry.easeValidator_(name);
    return !name.empty();
}

void ThrowMissingEnumTable(std::string_view field, std::string_view enumType) {
    throw std::logic_error(
        fmt::format("field {} is of enum {}: declare its names with ComponentRegistry::Enum first",
                    field, enumType));
}

const FieldSpec* ComponentType::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

std::string ComponentType::FieldNames() const {
    std::string out;
    for (const auto& f : fields_) {
        if (!out.empty()) out += ", ";
        out += f.name;
    }
    return out.empty() ? "none" : out;
}

// The factory runs on the first call only; later calls return the same instance, which this type
// owns.
const Component& ComponentType::Prototype() const {
    if (!prototype_) prototype_ = factory_();
    return *prototype_;
}

FieldSpec& ComponentType::LastField() {
    if (fields_.empty())
        throw std::logic_error(
            fmt::format("component {}: a field limit given before any field", name_));
    // Use the reference before the next AddField: growing the vector may move its elements.
    return fields_.back();
}

void ComponentType::AddField(FieldSpec spec) {
    if (FindField(spec.name))
        throw std::logic_error(fmt::format("field {}.{} declared twice", name_, spec.name));
    fields_.push_back(std::move(spec));
}

ComponentType& ComponentRegistry::Add(std::string name, ComponentType::Factory factory) {
    if (name.empty()) throw std::logic_error("component type registered without a name");
    if (types_.count(name))
        throw std::logic_error(fmt::format("component type '{}' registered twice", name));
    // The name is copied here because the emplace below still needs it as the key. The type lives
    // on the heap, so ref stays valid when the pointer moves into the map.
    auto type = std::make_unique<ComponentType>(name, std::move(factory));
    ComponentType& ref = *type;
    types_.emplace(std::move(name), std::move(type));
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : types_) out.push_back(name);
    return out;
}

}  // namespace engine
