// Coroutines for timed sequences: a function returning engine::Coroutine, started with
// Behaviour::StartCoroutine. It runs at once to its first co_await, then resumes after
// Update (or after the physics step for WaitForFixedUpdate) when its wait is over.
//
//   engine::Coroutine Blink() {
//       co_await engine::WaitForSeconds(1.0f);
//       Hide();
//   }
#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, FixedUpdate, Until, While, Child };

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;      // game or real seconds, by kind
        long long stamp = 0;     // frame or fixed-step count when the wait began
        std::function<bool()> predicate;
        Handle child;            // owned: the coroutine this one awaits
        Handle parent;           // not owned
        bool done = false;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (h_) h_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // co_await another coroutine: it starts at once and this one resumes when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            parent.promise().wait = WaitKind::Child;
            parent.promise().child = child;
            child.promise().parent = parent;
            return child;
        }
        void await_resume() noexcept {
            if (!child) return;
            Handle parent = child.promise().parent;
            parent.promise().child = {};
            child.destroy();
            child = {};
        }
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    explicit Coroutine(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {
long long CurrentFrameStamp();
long long CurrentFixedStamp();
double CurrentGameTime();
double CurrentRealTime();

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame (the engine's "yield null").
struct NextFrame : detail::WaitBase {
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().stamp = detail::CurrentFrameStamp();
    }
};

// Waits `seconds` of game time; it does not advance at time scale 0.
struct WaitForSeconds : detail::WaitBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().until = detail::CurrentGameTime() + seconds;
        h.promise().stamp = detail::CurrentFrameStamp();
    }
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime : detail::WaitBase {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::SecondsRealtime;
        h.promise().until = detail::CurrentRealTime() + seconds;
        h.promise().stamp = detail::CurrentFrameStamp();
    }
};

// Resumes after the next physics step.
struct WaitForFixedUpdate : detail::WaitBase {
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::FixedUpdate;
        h.promise().stamp = detail::CurrentFixedStamp();
    }
};

// Resumes on the first later frame on which the predicate holds (checked after Update).
struct WaitUntil : detail::WaitBase {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    void await_suspend(Coroutine::Handle h) noexcept {
        h.promise().wait = WaitKind::Until;
        h.promise().predicate = std::move(pred);
        h.promise().stamp = detail::CurrentFrameStamp();
    }
};

struct WaitWhile : detail::WaitBase {
    std::function<bool()> pred;
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    void await_suspend(Coroutine::Handle h) noexcept {
        h.promise().wait = WaitKind::While;
        h.promise().predicate = std::move(pred);
        h.promise().stamp = detail::CurrentFrameStamp();
    }
};

}  // namespace engine
