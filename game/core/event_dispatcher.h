#pragma once
// The game's event bus: a poster names an EventID and may attach one value; every listener
// registered for that id runs at once, in registration order, on the caller's stack.
//
// There is one dispatcher per scene: it is a scene object, found or created on first use and
// destroyed with its scene, taking every registration with it. Listeners are never removed by
// the game; a listener that fails (throws, or its owner was destroyed) is logged and dropped.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/core/event_id.h"
#include "game/core/singleton_mono.h"

namespace game {

// The payloads the game posts: nothing, a whole number, a real number or a text.
using EventParam = std::variant<std::monostate, int, float, std::string>;

// A listener callback with an identity (owner, key) for removal. Calling a listener whose
// owner is gone fails with engine::DeadHandleError, which drops it from the bus.
class Listener {
  public:
    using Fn = std::function<void(engine::Component* sender, const EventParam& param)>;

    Listener(engine::Handle<engine::Component> owner, const void* key, Fn fn)
        : owner_(std::move(owner)), key_(key), hasOwner_(true), fn_(std::move(fn)) {}
    // A listener with no owning object (free functions, tests).
    Listener(const void* key, Fn fn) : key_(key), fn_(std::move(fn)) {}

    void operator()(engine::Component* sender, const EventParam& param) const;
    bool SameAs(const Listener& o) const {
        return key_ == o.key_ && hasOwner_ == o.hasOwner_ && owner_.SameTarget(o.owner_);
    }

  private:
    engine::Handle<engine::Component> owner_;
    const void* key_;
    bool hasOwner_ = false;
    Fn fn_;
};

class EventDispatcher : public SingletonMono<EventDispatcher> {
  public:
    void RegisterListener(EventID eventID, Listener callback);
    void PostEvent(EventID eventID, engine::Component* sender, const EventParam& param = {});
    void RemoveListener(EventID eventID, const Listener& callback);
    void ClearAllListener();
    // Number of events that currently have listeners (not the number of listeners).
    int ListenerCount() const { return static_cast<int>(_listenersDict.size()); }

  private:
    std::map<EventID, std::vector<std::shared_ptr<Listener>>> _listenersDict;
};

// Shortcuts every behaviour calls; they find or create the dispatcher of the sender's scene.
struct EventDispatcherExtension {
    // `key` tells listeners of one owner apart for removal; by default the event id is used,
    // so one owner has one removable listener per event.
    template <typename F>
    static void RegisterListener(engine::Behaviour* sender, EventID eventID, F&& fn,
                                 const void* key = nullptr) {
        EventDispatcher::Instance(sender->GetWorld())
            ->RegisterListener(eventID, MakeListener(sender, eventID, std::forward<F>(fn), key));
    }
    static void PostEvent(engine::Behaviour* sender, EventID eventID);
    static void PostEvent(engine::Behaviour* sender, EventID eventID, const EventParam& param);
    template <typename F>
    static void RemoveEvent(engine::Behaviour* sender, EventID eventID, F&& fn,
                            const void* key = nullptr) {
        EventDispatcher::Instance(sender->GetWorld())
            ->RemoveListener(eventID, MakeListener(sender, eventID, std::forward<F>(fn), key));
    }

    template <typename F>
    static Listener MakeListener(engine::Behaviour* owner, EventID eventID, F&& fn,
                                 const void* key) {
        const void* k = key ? key : EventKey(eventID);
        if constexpr (std::is_invocable_v<F, engine::Component*, const EventParam&>) {
            return Listener(engine::HandleOf<engine::Component>(owner), k, std::forward<F>(fn));
        } else if constexpr (std::is_invocable_v<F, const EventParam&>) {
            return Listener(
                engine::HandleOf<engine::Component>(owner), k,
                [f = std::forward<F>(fn)](engine::Component*, const EventParam& p) { f(p); });
        } else {
            return Listener(
                engine::HandleOf<engine::Component>(owner), k,
                [f = std::forward<F>(fn)](engine::Component*, const EventParam&) { f(); });
        }
    }

  private:
    static const void* EventKey(EventID id);
};

}  // namespace game
