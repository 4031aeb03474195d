#pragma once
// g++ ships <coroutine>; the web toolchain's library only has the experimental header with the same
// contents. Everything else in the engine spells the namespace `coro`.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
