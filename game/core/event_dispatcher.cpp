/*
 * Stores listeners per event id and calls them in turn when that event is posted. A post first
 * informs the World's BusObserver, then walks the list by index, since a listener may change the
 * registrations while it runs. An exception from a listener is caught, logged and costs that
 * listener its place, and the remaining ones still run. Ids whose list becomes empty are erased,
 * which keeps ListenerCount correct.
 */
#include "game/core/event_dispatcher.h"

#include "game/core/bus_observer.h"

#include <array>

#include "engine/log/log.h"

namespace game {

void Listener::operator()(engine::Component* sender, const EventParam& param) const {
    // hasOwner_ separates a listener that never had an owner, which may run, from one whose owner
    // has died.
    if (hasOwner_ && !owner_.IsAlive())
        throw engine::DeadHandleError("listener's object was destroyed");
    fn_(sender, param);
}

void EventDispatcher::RegisterListener(EventID eventID, Listener callback) {
    _listenersDict[eventID].push_back(std::make_shared<Listener>(std::move(callback)));
}

void EventDispatcher::PostEvent(EventID eventID, engine::Component* sender,
                                const EventParam& param) {
    if (BusObserver* observer = GetWorld().GetServices().Get<BusObserver>())
        observer->Posted(eventID, param);
    auto it = _listenersDict.find(eventID);
    if (it == _listenersDict.end()) return;
    // Counted once up front: with 3 listeners and no removals, one added during the post lands at
    // index 3 and waits for the next post.
    int n = static_cast<int>(it->second.size());
    for (int i = 0; i < n; ++i) {
        // Look the list up again each time: a listener may have cleared or changed it.
        it = _listenersDict.find(eventID);
        if (it == _listenersDict.end() || i >= static_cast<int>(it->second.size())) return;
        std::shared_ptr<Listener> listener = it->second[i];  // kept alive through the call
        std::string message;
        try {
            (*listener)(sender, param);
            continue;
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "unknown error";
        }
        engine::log::Error("{}", message);
        engine::log::Error("Remove listener at {} that cause the exception, message: {}",
                           EventName(eventID), message);
        it = _listenersDict.find(eventID);
        if (it == _listenersDict.end()) return;
        auto& list = it->second;
        // The listener may have altered the list before throwing, so the entry is erased only if
        // it still sits at this index.
        if (i < static_cast<int>(list.size()) && list[i] == listener) {
            list.erase(list.begin() + i);
            if (list.empty()) _listenersDict.erase(it);
            // The next entry has moved into this slot. If index 1 of 3 fails, i drops to 0 and the
            // loop raises it to 1 again, with n now 2.
            --i;
            --n;
        }
    }
}

void EventDispatcher::RemoveListener(EventID eventID, const Listener& callback) {
    auto it = _listenersDict.find(eventID);
    if (it == _listenersDict.end()) return;
    auto& list = it->second;
    // Removes the first match only, so a listener registered twice needs two removals.
    for (auto li = list.begin(); li != list.end(); ++li) {
        if ((*li)->SameAs(callback)) {
            list.erase(li);
            break;
        }
    }
    if (list.empty()) _listenersDict.erase(it);
}

void EventDispatcher::ClearAllListener() {
    _listenersDict.clear();
}

void EventDispatcherExtension::PostEvent(engine::Behaviour* sender, EventID eventID) {
    EventDispatcher::Instance(sender->GetWorld())->PostEvent(eventID, sender, {});
}

void EventDispatcherExtension::PostEvent(engine::Behaviour* sender, EventID eventID,
                                         const EventParam& param) {
    EventDispatcher::Instance(sender->GetWorld())->PostEvent(eventID, sender, param);
}

const void* EventDispatcherExtension::EventKey(EventID id) {
    // Only the addresses matter: one distinct key per event id.
    static constexpr std::array<char, 64> keys{};
    // The array is static, so registering and removing get the same address for an id; the mask
    // keeps the index below 64.
    return &keys[static_cast<size_t>(id) & 63];
}

}  // namespace game
