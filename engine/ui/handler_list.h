#pragma once
// An ordered list of handlers for one UI event (a button's clicks, a toggle's changes).
// Handlers run in the order they were added. The list is copied before a run, so a handler may
// add or remove handlers (the change applies from the next run) or destroy the widget. A
// handler that throws is logged with the widget and its place in the list, and the handlers
// after it still run.

#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/log.h"

namespace engine {

template <typename... Args>
class HandlerList {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    // Returns an id for RemoveListener. An empty handler is refused (0, logged).
    Id AddListener(Handler handler) {
        if (!handler) {
            log::Error("UI: an empty handler was not added");
            return 0;
        }
        entries_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    bool RemoveListener(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t ListenerCount() const { return entries_.size(); }

    // Runs every handler; `owner` names the widget in error messages ("onClick of 'BtnHome'").
    void Invoke(std::string_view owner, Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (size_t i = 0; i < snapshot.size(); ++i) {
            try {
                snapshot[i].handler(args...);
            } catch (const std::exception& e) {
                log::Error("{}: handler {} of {} failed: {}", owner, i + 1, snapshot.size(),
                           e.what());
            } catch (...) {
                log::Error("{}: handler {} of {} failed with a non-standard exception", owner,
                           i + 1, snapshot.size());
            }
        }
    }

  private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace engine
