#pragma once
// Single-instance bases for scene behaviours. Each world keeps its own instance of T (see
// world_slot.h): two worlds in one process never share one.
//
// SingletonMono<T>: one instance per scene. `Instance(world)` finds an active T in the loaded
// scene or makes one (an object named after T); when a second T wakes, it destroys its own
// object. It dies with its scene.
//
// SingletonMonoDontDestroy<T>: one persistent instance made from the template
// "Managers/<T's class name>" on first use; it survives scene changes. Once it has been
// destroyed (app shutdown), `Instance` returns null for the rest of that world's life.
//
// `T::instance` (SingletonMono) and `T::_instance` (SingletonMonoDontDestroy) read the current
// world's instance (engine::World::Current).
//
// Derived classes that override Awake must call the base Awake first.

#include <mutex>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "game/core/world_slot.h"

namespace game {

template <typename T>
class SingletonMono : public engine::Behaviour {
  public:
    static T* Instance(engine::World& world) {
        InstanceSlot<T>& slot = WorldInstance<T>::In(world);
        std::lock_guard lock(slot.lock);
        if (T* current = slot.handle.Get()) return current;
        slot.handle = engine::HandleOf(world.FindObjectOfType<T>());
        if (!slot.handle) {
            engine::Object* object = world.CreateObject(engine::DemangledTypeName(typeid(T)));
            slot.handle = engine::HandleOf(object->AddComponent<T>());
        }
        return slot.handle.Get();
    }

    // True when the current world has no live instance; never creates one.
    static bool IsNull() { return !instance.IsAlive(); }

    void Awake() override {
        InstanceSlot<T>& slot = WorldInstance<T>::In(GetWorld());
        T* current = slot.handle.Get();
        if (current && current != this) {
            GetWorld().Destroy(GetObject());
            return;
        }
        slot.handle = engine::HandleOf(static_cast<T*>(this));
    }

    static constexpr WorldInstance<T> instance{};
};

template <typename T>
class SingletonMonoDontDestroy : public engine::Behaviour {
  public:
    // Null after shutdown began or when there is no "Managers/" template for T.
    static T* Instance(engine::World& world) {
        InstanceSlot<T>& slot = WorldInstance<T>::In(world);
        std::lock_guard lock(slot.lock);
        if (slot.applicationIsQuitting) return nullptr;
        if (T* current = slot.handle.Get()) return current;
        auto found = world.FindObjectsOfType<T>();
        if (!found.empty()) {
            slot.handle = engine::HandleOf(found.front());
            return found.front();
        }
        std::string name = engine::DemangledTypeName(typeid(T));
        std::string path = "Managers/" + name;
        if (!world.TemplateExists(path)) return nullptr;
        engine::Object* object = world.Instantiate(path);
        T* made = object ? object->GetComponentInChildren<T>(true) : nullptr;
        if (!made) return nullptr;
        object->SetName("(singleton) " + name);
        world.MarkPersistent(*object);
        slot.handle = engine::HandleOf(made);
        return made;
    }

    // True once the persistent instance of `world` was torn down.
    static bool ApplicationIsQuitting(engine::World& world) {
        return WorldInstance<T>::In(world).applicationIsQuitting;
    }

    const std::string& GetClassName() const { return className; }

    // For a manager that registers itself when it wakes: the first one in its world becomes
    // `instance` (the derived class's name for the base's `_instance`, the same slot) and
    // survives scene changes; a later copy destroys its own object at once. Returns whether
    // this one is the instance.
    bool ClaimInstance(const WorldInstance<T>& instance) {
        InstanceSlot<T>& slot = instance.In(GetWorld());
        T* current = slot.handle.Get();
        if (current && current != this) {
            duplicate_ = true;
            GetWorld().Destroy(GetObject());
            return false;
        }
        slot.handle = engine::HandleOf(static_cast<T*>(this));
        GetWorld().MarkPersistent(GetObject());
        return true;
    }
    // True for a copy that destroyed itself in ClaimInstance.
    bool IsDuplicate() const { return duplicate_; }

    // A copy that removed itself (ClaimInstance) is not the game shutting down.
    void OnDestroy() override {
        if (duplicate_) return;
        WorldInstance<T>::In(GetWorld()).applicationIsQuitting = true;
    }

    std::string className = engine::DemangledTypeName(typeid(T));

    static constexpr WorldInstance<T> _instance{};

  private:
    bool duplicate_ = false;
};

}  // namespace game
