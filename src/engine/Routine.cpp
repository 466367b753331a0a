#include "engine/Routine.hpp"

#include "engine/Runtime.hpp"

namespace voxtrench::engine {

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    if (auto continuation = handle.promise().continuation) {
        return continuation;
    }
    return coro::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

coro::coroutine_handle<> Routine::Awaiter::await_suspend(Handle awaiting) {
    Handle child = routine.Release();
    child.promise().continuation = awaiting;
    // The awaiting routine is resumed by the child's end, never by polling.
    awaiting.promise().ready = [] { return false; };
    awaiting.promise().waiting = Wait::Routine;
    Runtime::Current().Routines().Adopt(awaiting, child);
    return child;
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    const double until = Runtime::Current().GetTime().gameTime + seconds;
    // Durations and frame steps are floats: a microsecond of tolerance lets three steps of 0.1 s
    // end a wait of 0.3 s, as they do on a device.
    handle.promise().ready = [until] { return Runtime::Current().GetTime().gameTime >= until - 1e-6; };
    handle.promise().waiting = Routine::Wait::Time;
    handle.promise().resumeAt = until;
}

}  // namespace voxtrench::engine
