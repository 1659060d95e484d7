#pragma once
// The game's static names (`SoundManager::instance`, `CoinManager::coin`,
// `BoolLogicGame::isWin`) kept with their spelling but backed by the world: each World holds
// its own value (engine::WorldState) and the static name only finds it.
//
//   static constexpr WorldInstance<SoundManager> instance{};
//   static constexpr WorldField<&RunOutcome::isWin> isWin{};
//
// Which world: a name used without a world means engine::World::Current() (see world.h); the
// `In(world)` forms name the world explicitly and are what code holding a world uses. With no
// current world a read logs an error and gives nothing (null, false, 0), a write logs an error
// and changes nothing: never a crash, never a value shared between worlds.

#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace game {

// Logs that `what` was used while no world is current on this thread.
void LogNoCurrentWorld(const std::string& what);

// Per world, per type: its single instance, the lock of the singleton bases' find-or-create
// step, and whether the persistent one was torn down (the world is shutting down).
template <typename T>
struct InstanceSlot {
    engine::Handle<T> handle;
    std::mutex lock;
    bool applicationIsQuitting = false;
};

// `X::instance`: reads like a handle to the current world's single X.
template <typename T>
class WorldInstance {
  public:
    static InstanceSlot<T>& In(engine::World& world) { return world.State<InstanceSlot<T>>(); }

    T* Get() const {
        engine::World* world = Current();
        return world ? In(*world).handle.Get() : nullptr;
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    // Throw engine::DeadHandleError when there is no live instance.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // Stores `handle` in the world of its target (a live handle knows its world; an empty or
    // dead one clears the current world's slot).
    const WorldInstance& operator=(const engine::Handle<T>& handle) const {
        if (T* target = handle.Get()) {
            In(static_cast<const engine::Component*>(target)->GetWorld()).handle = handle;
        } else if (engine::World* world = Current()) {
            In(*world).handle = {};
        }
        return *this;
    }

  private:
    static engine::World* Current() {
        engine::World* world = engine::World::Current();
        if (!world) LogNoCurrentWorld(engine::DemangledTypeName(typeid(T)) + "::instance");
        return world;
    }
    T& Checked() const {
        T* target = Get();
        if (!target)
            throw engine::DeadHandleError("no live " + engine::DemangledTypeName(typeid(T)) +
                                          " in the current world");
        return *target;
    }
};

template <auto Member>
class WorldField;

// `Holder::field`: reads and assigns like a plain static of type V, one per world.
template <typename S, typename V, V S::*Member>
class WorldField<Member> {
  public:
    static V& In(engine::World& world) { return world.State<S>().*Member; }

    operator V() const {
        engine::World* world = Current();
        return world ? In(*world) : V{};
    }
    V operator=(V value) const {
        if (engine::World* world = Current()) In(*world) = value;
        return value;
    }

  private:
    static engine::World* Current() {
        engine::World* world = engine::World::Current();
        if (!world) LogNoCurrentWorld(engine::DemangledTypeName(typeid(S)) + " field");
        return world;
    }
};

}  // namespace game
