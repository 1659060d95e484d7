/*
 * Keeps the object tree, the active flags and the component list in step, and reports changes to
 * the World that owns the objects. A tree or flag change is stored first and then passed down by
 * RecomputeActive, whose World callbacks run behaviour code that may change the tree again.
 * Components enter through Attach, which links them to their object before any callback can see
 * them.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

// Copies the name before freeing the demangler's buffer, and falls back to the raw name if
// demangling fails. For instance a::b::C becomes C, while a name containing '<' stays whole,
// because its last :: could lie inside the template arguments.
std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    // Drop namespaces: template files and logs use the bare class name.
    if (auto pos = out.rfind("::"); pos != std::string::npos && out.find('<') == std::string::npos)
        out = out.substr(pos + 2);
    return out;
}

Object::Object(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.MarkSceneChanged();
    RecomputeActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RecomputeActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        world_.OnActiveChanged(*this, now);
    }
    // Iterates over a copy because a callback below may re-parent a child and so edit children_.
    for (Object* child : std::vector<Object*>(children_)) child->RecomputeActive(now);
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the links change, since both values are computed through the parent chain. World
    // scale is not preserved.
    Vec3 worldPos = transform_.Position();
    float worldRot = transform_.Rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    // Needed when keepWorld is false: no setter ran, yet the world pose now follows another chain.
    transform_.MarkChanged();
    RecomputeActive(parent_ ? parent_->activeInHierarchy_ : true);
    // A child given to a destroyed object goes with it.
    if (parent_ && parent_->IsDestroyed() && !IsDestroyed()) world_.Destroy(*this);
}

Object* Object::FindChild(std::string_view name) const {
    for (Object* c : children_)
        if (c->name_ == name && !c->IsDestroyed()) return c;
    return nullptr;
}

// Takes the first live child matching each part and does not backtrack: with two children named a,
// "a/b" searches only the first. An empty path yields this object.
Object* Object::FindDescendant(std::string_view path) const {
    const Object* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        current = current->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

Component* Object::AddComponent(std::unique_ptr<Component> component, std::string typeName) {
    Component* raw = component.get();
    Attach(std::move(component), std::move(typeName));
    return raw;
}

void Object::Attach(std::unique_ptr<Component> component, std::string typeName) {
    Component& ref = *component;
    ref.object_ = this;
    ref.typeName_ = std::move(typeName);
    components_.push_back(std::move(component));
    world_.MarkSceneChanged();
    // A component added to a destroyed object is born dead, as its handles would be.
    if (IsDestroyed()) ref.token_->alive = false;
    ref.OnAttached();
    world_.OnComponentAttached(*this, ref);
    if (tornDown_) {
        log::Error("{} added to '{}' after it was destroyed", ref.typeName_, name_);
        ref.OnDetached();  // its object's teardown has passed; let systems go of it now
    }
}

}  // namespace engine
