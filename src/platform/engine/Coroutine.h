// Step-wise sequences as C++20 coroutines:
//
//   Coroutine palletBase::Vanish() {
//       co_await WaitForSeconds{0.2f};     // scaled time: stands still while paused
//       co_await NextFrame{};
//       co_await OtherSequence();          // runs another sequence to its end
//   }
//
// A behaviour starts one with StartCoroutine; the engine resumes it once per
// frame when what it waits for has come.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

using CoroutineId = uint64_t;

struct CoroutineRoot;

class Coroutine {
public:
    struct promise_type {
        CoroutineRoot* root = nullptr;
        std::coroutine_handle<> continuation;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence runs it inside the awaiting one until it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, FixedUpdate, Predicate };

// What the innermost running sequence waits for; shared by the chain of
// nested sequences of one started coroutine.
struct CoroutineRoot {
    CoroutineId id = 0;
    std::coroutine_handle<> leaf;  // the sequence to resume
    WaitKind wait = WaitKind::None;
    double until = 0;              // time to wait for
    uint64_t suspendedFrame = 0;   // resume no earlier than the next frame
    std::function<bool()> predicate;
    bool waitWhile = false;
    bool done = false;
    bool failed = false;
};

namespace detail {
// Records the wait on the chain that `h` belongs to.
void SuspendOn(std::coroutine_handle<Coroutine::promise_type> h, WaitKind kind, double seconds);
void SuspendOnPredicate(std::coroutine_handle<Coroutine::promise_type> h, std::function<bool()> predicate,
                        bool waitWhile);
}  // namespace detail

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        detail::SuspendOn(h, WaitKind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        detail::SuspendOn(h, WaitKind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        detail::SuspendOn(h, WaitKind::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        detail::SuspendOn(h, WaitKind::EndOfFrame, 0);
    }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        detail::SuspendOn(h, WaitKind::FixedUpdate, 0);
    }
    void await_resume() const noexcept {}
};

// Waits, checking once per frame, until the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        detail::SuspendOnPredicate(h, predicate, false);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        detail::SuspendOnPredicate(h, predicate, true);
    }
    void await_resume() const noexcept {}
};
