#pragma once
// Components are attached to one object for their whole life. Behaviour (behaviour.h) is the
// component kind with lifecycle callbacks; plain components hold data for systems (colliders,
// renderers).

#include <memory>
#include <string>

#include "engine/core/handle.h"

namespace engine {

class Object;
class Transform;
class World;

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;  // the object's name

    bool IsDestroyed() const { return !token_->alive; }

    // Called by the object right after construction, before any callback (use it for
    // set-up that needs the owning object, which constructors do not have yet).
    virtual void OnAttached() {}
    // Called when the owning object is destroyed, after behaviours' OnDestroy; systems
    // release what they mirror (bodies, sprites).
    virtual void OnDetached() {}
    // The owning object became active or inactive in the hierarchy.
    virtual void OnActiveChanged(bool /*activeInHierarchy*/) {}

    // The readable type name (used in logs and template files); set by AddComponent.
    const std::string& TypeName() const { return typeName_; }

    template <typename T>
    T* GetComponent() const;

  protected:
    Component() = default;
    // Moves the scene stamp of the owning world (see World::SceneStamp); nothing before the
    // component is attached.
    void MarkSceneChanged() const;

  private:
    friend class Object;
    friend class World;
    template <typename T>
    friend Handle<T> HandleOf(T*);

    Object* object_ = nullptr;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    std::string typeName_;
};

// A handle to a live component.
template <typename T>
Handle<T> HandleOf(T* component) {
    if (!component) return {};
    return Handle<T>(component, static_cast<Component*>(component)->token_);
}

}  // namespace engine
