#pragma once
// A scene object: name, tag, physics layer, activation, parent and children, a transform and
// its components. Objects are created and owned by the World; code holds them through
// Handle<Object> across frames.
//
// Tree changes (SetParent, AddComponent, Destroy) are safe at any time: traversals in the
// engine work on snapshots, destruction is queued to one point at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class World;

std::string DemangledTypeName(const std::type_info& type);

class Object {
  public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Deactivating runs OnDisable on the behaviours below and ends their timed sequences;
    // activating wakes behaviours that never woke and runs OnEnable.
    void SetActive(bool active);

    // True from the moment Destroy or DestroyImmediate was called (see World::Destroy).
    bool IsDestroyed() const { return !token_->alive; }
    bool Persistent() const { return persistent_; }

    Object* Parent() const { return parent_; }
    // Keeps the world position when `keepWorld` is true (the default), as re-parenting a
    // carried body must not make it jump.
    void SetParent(Object* parent, bool keepWorld = true);
    const std::vector<Object*>& Children() const { return children_; }
    Object* FindChild(std::string_view name) const;       // direct children only
    Object* FindDescendant(std::string_view path) const;  // "a/b/c"

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return world_; }
    Handle<Object> GetHandle() { return Handle<Object>(this, token_); }

    // Adds a component of type T constructed with `args`. A behaviour added to an active
    // object wakes at once (or when the current spawn batch ends).
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), DemangledTypeName(typeid(T)));
        return raw;
    }
    // Adds an already-made component (templates build components from their type names).
    Component* AddComponent(std::unique_ptr<Component> component, std::string typeName);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first. Inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Object* child : std::vector<Object*>(children_))
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class World;

    void Attach(std::unique_ptr<Component> component, std::string typeName);
    void RecomputeActive(bool parentActive);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Object* child : std::vector<Object*>(children_))
            child->CollectInChildren<T>(out, includeInactive);
    }

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool tornDown_ = false;  // OnDisable/OnDestroy ran and systems let go of it
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
