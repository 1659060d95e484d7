#pragma once
// Timed sequences as C++20 coroutines.
//
//   Coroutine Blink(Behaviour& self) {
//       co_await WaitForSeconds(0.5);          // game time (scaled)
//       co_await WaitForSecondsRealtime(1.5);  // real time, ignores pause and x2
//       co_await NextFrame();
//       co_await EndOfFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await OtherSequence();              // runs a nested sequence to its end
//   }
//   behaviour.StartCoroutine(Blink(*this));
//
// A sequence belongs to its host behaviour (see Behaviour::StartCoroutine) and is resumed by
// the World's scheduler. Every wait lasts at least until the next frame. An exception that
// escapes a sequence ends it and is logged with the host's name.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using CoroutineId = uint64_t;
struct CoroutineRun;

class [[nodiscard]] Coroutine {
  public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(HandleType h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        CoroutineRun* run = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Coroutine() = default;
    explicit Coroutine(HandleType h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    HandleType Release() { return std::exchange(handle_, {}); }

    // Awaiting a coroutine runs it as a nested sequence of the same host.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(HandleType parent);
    void await_resume();

  private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    HandleType handle_;
};

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition };

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::HandleType h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::HandleType h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::HandleType h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::HandleType h) const;
    void await_resume() const noexcept {}
};

// Polled once per frame (after Update) until it returns true.
//
// GCC 12 releases the captures of a lambda written inside the co_await expression twice when
// they are not trivial (a Handle, a shared or weak pointer). Build such a condition as a local
// first and co_await WaitUntil(std::move(condition)); capturing only `this` or plain values
// inline is safe.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::HandleType h);
    void await_resume() const noexcept {}
};

// Polled once per frame until it returns false.
inline WaitUntil WaitWhile(std::function<bool()> c) {
    return WaitUntil([c = std::move(c)] { return !c(); });
}

}  // namespace engine
