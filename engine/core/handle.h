#pragma once
// Handles: the only way to hold a scene object or component across frames.
//
// A handle knows when its target was destroyed. `Get()` returns null for a dead target;
// `operator->` and `operator*` throw DeadHandleError, so calling a behaviour through a dead
// handle fails loudly and distinctly (the event bus relies on this to drop listeners whose
// object is gone).

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class DeadHandleError : public std::runtime_error {
  public:
    explicit DeadHandleError(const std::string& what) : std::runtime_error(what) {}
};

// Shared by an object or component and every handle to it; `alive` drops to false the moment
// the target is destroyed: when World::Destroy is called, even inside a frame where its
// teardown is queued, and well before its memory is released at the end of the frame.
struct LifeToken {
    bool alive = true;
};

template <typename T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target, std::shared_ptr<LifeToken> token)
        : target_(target), token_(std::move(token)) {}

    // Converts from a handle of a derived type.
    template <typename U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : target_(other.target_), token_(other.token_) {}

    bool IsAlive() const {
        auto t = token_.lock();
        return t && t->alive;
    }
    explicit operator bool() const { return IsAlive(); }

    // The target, or null when it is gone.
    T* Get() const { return IsAlive() ? target_ : nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // True when both refer to the same target (dead or alive).
    bool SameTarget(const Handle& o) const {
        return target_ == o.target_ && !token_.owner_before(o.token_) &&
               !o.token_.owner_before(token_);
    }
    bool operator==(const Handle& o) const { return SameTarget(o); }

    void Reset() {
        target_ = nullptr;
        token_.reset();
    }

  private:
    template <typename U>
    friend class Handle;

    T& Checked() const {
        if (!IsAlive()) throw DeadHandleError("call through a handle whose target was destroyed");
        return *target_;
    }

    T* target_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

}  // namespace engine
