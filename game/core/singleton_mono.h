#pragma once
// Single-instance bases for scene behaviours.
//
// SingletonMono<T>: one instance per scene. `Instance(world)` finds an active T in the loaded
// scene or makes one (an object named after T); when a second T wakes, it destroys its own
// object. It dies with its scene.
//
// SingletonMonoDontDestroy<T>: one persistent instance made from the template
// "Managers/<T's class name>" on first use; it survives scene changes. Once it has been
// destroyed (app shutdown), `Instance` returns null for the rest of that world's life.
//
// Derived classes that override Awake must call the base Awake first.

#include <mutex>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace game {

template <typename T>
class SingletonMono : public engine::Behaviour {
  public:
    static T* Instance(engine::World& world) {
        std::lock_guard lock(syncRoot);
        T* current = instance.Get();
        if (current && &current->GetWorld() == &world) return current;
        instance = engine::HandleOf(world.FindObjectOfType<T>());
        if (!instance) {
            engine::Object* object = world.CreateObject(engine::DemangledTypeName(typeid(T)));
            instance = engine::HandleOf(object->AddComponent<T>());
        }
        return instance.Get();
    }

    // True when there is no live instance; never creates one.
    static bool IsNull() { return !instance.IsAlive(); }

    void Awake() override {
        T* current = instance.Get();
        if (current && current != this && &current->GetWorld() == &GetWorld()) {
            GetWorld().Destroy(GetObject());
            return;
        }
        instance = engine::HandleOf(static_cast<T*>(this));
    }

    static inline engine::Handle<T> instance;
    static inline std::mutex syncRoot;
};

template <typename T>
class SingletonMonoDontDestroy : public engine::Behaviour {
  public:
    // Null after shutdown began or when there is no "Managers/" template for T.
    static T* Instance(engine::World& world) {
        std::lock_guard lock(_lock);
        if (applicationIsQuitting && quittingWorld == world.Id()) return nullptr;
        T* current = _instance.Get();
        if (current && &current->GetWorld() == &world) return current;
        _instance = {};
        auto found = world.FindObjectsOfType<T>();
        if (!found.empty()) {
            _instance = engine::HandleOf(found.front());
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
        _instance = engine::HandleOf(made);
        return made;
    }

    const std::string& GetClassName() const { return className; }

    // For a manager that registers itself when it wakes: the first one in its world becomes
    // `instance` (and the base's) and survives scene changes; a later copy destroys its own
    // object at once. Returns whether this one is the instance.
    bool ClaimInstance(engine::Handle<T>& instance) {
        T* current = instance.Get();
        if (current && current != this && &current->GetWorld() == &GetWorld()) {
            duplicate_ = true;
            GetWorld().Destroy(GetObject());
            return false;
        }
        instance = engine::HandleOf(static_cast<T*>(this));
        _instance = instance;
        GetWorld().MarkPersistent(GetObject());
        return true;
    }
    // True for a copy that destroyed itself in ClaimInstance.
    bool IsDuplicate() const { return duplicate_; }

    // A copy that removed itself (ClaimInstance) is not the game shutting down.
    void OnDestroy() override {
        if (duplicate_) return;
        applicationIsQuitting = true;
        quittingWorld = GetWorld().Id();
    }

    std::string className = engine::DemangledTypeName(typeid(T));

    static inline engine::Handle<T> _instance;
    static inline std::mutex _lock;
    static inline bool applicationIsQuitting = false;
    // The shutdown flag belongs to one world, so a new world (the next test, a restarted
    // engine) starts clean.
    static inline uint64_t quittingWorld = 0;

  private:
    bool duplicate_ = false;
};

}  // namespace game
