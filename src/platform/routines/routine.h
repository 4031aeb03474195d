#pragma once
// Routines: work that runs over several frames, written as one C++20 coroutine.
//
//   Routine Blink() {
//       for (float t = 0; t < 1; co_await NextFrame()) { t += Time::DeltaTime(); ... }
//       co_await Seconds(0.5f);
//   }
//   StartRoutine(Blink());   // inside a component
//
// A routine runs at once up to its first wait, then the scheduler resumes it once per frame after
// Update. It can wait for the next frame, for scaled or real seconds, until a condition holds, or for
// another routine (`co_await Child()` runs the child to its end first).
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/routines/coroutine_compat.h"

namespace Platform {

class Routine;

// What a suspended routine waits for. The scheduler reads it each frame.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0.0;                 // scaled or real time to resume at
    std::function<bool()> condition;    // Kind::Until
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        coro::coroutine_handle<promise_type> child;   // the routine this one awaits, if any
        coro::coroutine_handle<promise_type> parent;  // set on a child: who to hand control back to

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();  // stopped while waiting on a child: the child goes too
        }

        // A finished child hands control straight back to its parent; a top-level routine stays
        // suspended at its end until the scheduler frees it.
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
#if PLATFORM_ROUTINE_SYMMETRIC_TRANSFER
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) const noexcept {
                if (auto parent = h.promise().parent) return parent;
                return coro::noop_coroutine();
            }
#else
            // The parent frees this frame as it resumes, so nothing here is touched after that.
            void await_suspend(coro::coroutine_handle<promise_type> h) const noexcept {
                if (auto parent = h.promise().parent) parent.resume();
            }
#endif
            void await_resume() const noexcept {}
        };

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // A routine that throws is a programming error; stop the program at the fault, not later.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, nullptr); }

    // Awaiting a routine runs it as a child: the parent resumes when the child has finished.
    struct ChildAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() const noexcept { return !child; }
        // The child starts at once, in the same frame, as if its body were written inline.
#if PLATFORM_ROUTINE_SYMMETRIC_TRANSFER
        coro::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
            Link(awaiting);
            return child;
        }
#else
        void await_suspend(Handle awaiting) noexcept {
            Link(awaiting);
            // A child that ends at once resumes this routine from its end, which may run on to this
            // routine's own end: this awaiter is not touched after the child returns.
            Handle started = child;  // resume() is not const in every library
            started.resume();
        }
#endif
        void Link(Handle awaiting) noexcept {
            parent = awaiting;
            parent.promise().wait.kind = RoutineWait::Kind::Child;
            parent.promise().child = child;
            child.promise().parent = parent;
        }
        void await_resume() noexcept {
            if (!parent) return;
            parent.promise().child = nullptr;
            parent.promise().wait.kind = RoutineWait::Kind::NextFrame;
            child.destroy();
        }
    };
    // The awaiting parent takes ownership of the child's frame (it frees it once the child is done).
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{Release()}; }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait.kind = RoutineWait::Kind::Until;
        h.promise().wait.condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame.
inline detail::WaitAwaiter NextFrame() { return {RoutineWait::Kind::NextFrame, 0.0}; }
// Resume in the first frame at which this many seconds of scaled game time have passed.
inline detail::WaitAwaiter Seconds(float seconds) { return {RoutineWait::Kind::ScaledSeconds, seconds}; }
// Resume once this many seconds of unscaled time have passed (runs while the game is paused).
inline detail::WaitAwaiter RealSeconds(float seconds) { return {RoutineWait::Kind::RealSeconds, seconds}; }
// Resume in the first frame at which the condition is true (checked once per frame).
inline detail::UntilAwaiter Until(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace Platform
