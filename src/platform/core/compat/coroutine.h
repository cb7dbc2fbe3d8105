// The C++20 coroutine names in std, also where the standard library still keeps them in
// std::experimental (the browser build's libc++). Include this instead of <coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

// clang looks the coroutine traits up in std first; these declarations make std's names the
// library's experimental ones, so the compiler and the library agree on one set of types.
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
