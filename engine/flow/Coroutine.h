// One spelling of the C++20 coroutine names for every build: the standard <coroutine> where the
// library has it (libstdc++ with g++ 12), <experimental/coroutine> otherwise (emscripten's
// libc++ 13). The rest of the engine says engine::coro::coroutine_handle and so on, never std::.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "this standard library has no coroutine support"
#endif
