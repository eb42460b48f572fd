#pragma once

// The coroutine types routines are built on. Older standard libraries (the
// browser build's) still keep them under the experimental header and namespace.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coroutine {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coroutine
#else
#include <experimental/coroutine>
namespace engine::coroutine {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coroutine
#endif
