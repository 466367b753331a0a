#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Coroutine.hpp"

namespace voxtrench::engine {

class Component;

// A frame routine: a coroutine that runs on the main thread across frames. It suspends on
// WaitForSeconds (game time), NextFrame, WaitUntil, another Routine or an asynchronous request,
// and the runtime resumes it in the frame its wait is over.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    // What a suspended routine waits for, which tells how soon it needs a frame.
    enum class Wait : std::uint8_t { Frame, Time, Condition, Routine };

    struct promise_type {
        // Polled once a frame while suspended; empty means "resume next frame".
        std::function<bool()> ready;
        Wait waiting = Wait::Frame;
        // The game time a timed wait ends at.
        double resumeAt = 0.0;
        // The routine that awaits this one, resumed the moment this one finishes.
        coro::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to whoever will own it from now on (the runtime).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting another routine starts it at once and resumes the awaiting one when it has finished.
    struct Awaiter {
        Routine& routine;
        bool await_ready() const { return !routine.handle_; }
        coro::coroutine_handle<> await_suspend(Handle awaiting);
        void await_resume() const {}
    };
    Awaiter operator co_await() && { return Awaiter{*this}; }

private:
    Handle handle_;
};

// Resumes once at least `seconds` of game time have passed since the wait began.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const { return seconds <= 0.0; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle handle) const {
        handle.promise().ready = nullptr;
        handle.promise().waiting = Routine::Wait::Frame;
    }
    void await_resume() const {}
};

// Resumes in the first frame in which the predicate holds; does not suspend if it holds already.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle handle) {
        handle.promise().ready = std::move(predicate);
        handle.promise().waiting = Routine::Wait::Condition;
    }
    void await_resume() const {}
};

}  // namespace voxtrench::engine
