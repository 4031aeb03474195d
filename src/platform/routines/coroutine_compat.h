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

// Handing control from one routine straight to another (await_suspend returning the next handle) is
// a tail call. Clang 14 can only compile that for WebAssembly with the tail-call extension, which
// many phone browsers do not run yet, so the web build resumes the next routine from inside
// await_suspend instead: the same order of events, one native stack frame per waiting parent.
#if defined(__EMSCRIPTEN__)
#define PLATFORM_ROUTINE_SYMMETRIC_TRANSFER 0
#else
#define PLATFORM_ROUTINE_SYMMETRIC_TRANSFER 1
#endif
