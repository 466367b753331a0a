#pragma once

// Emscripten's libc++ still ships the coroutine TS under <experimental/coroutine>; everything else
// has the standard header. This is the one place that knows.
#if __has_include(<coroutine>)
#include <coroutine>
namespace voxtrench::engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace voxtrench::engine::coro
#else
#include <experimental/coroutine>
namespace voxtrench::engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace voxtrench::engine::coro
#endif
