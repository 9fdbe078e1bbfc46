#pragma once

// ThreadSanitizer sees only the code built with it, and Qt is not: the locks
// of its thread pool and of a future's state, which order the work handed to
// a pool thread and the answer it hands back, are hidden from it, so it
// takes each hand-off for a race. A hand-off tells it what those locks order:
// the side that hands over marks a token both sides know, and the side that
// takes over marks the same token before it reads what it was handed. Work
// goes to a pool thread under `poolWork` (the thread knows nothing else of
// it before it reads it), its answer comes back under its promise.
#if defined(__SANITIZE_THREAD__)
#define VELMAR_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELMAR_THREAD_SANITIZER 1
#endif
#endif

#ifdef VELMAR_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace ThreadSanitizer {

#ifdef VELMAR_THREAD_SANITIZER
inline constexpr bool active = true;
#else
inline constexpr bool active = false;
#endif

// The token of all work handed to a pool thread.
inline char poolWork = 0;

// Before this thread hands over what it wrote for the work or answer of `token`.
inline void handsOver([[maybe_unused]] const void* token) {
#ifdef VELMAR_THREAD_SANITIZER
  __tsan_release(const_cast<void*>(token));
#endif
}

// Once this thread has taken over the work or answer of `token`.
inline void takesOver([[maybe_unused]] const void* token) {
#ifdef VELMAR_THREAD_SANITIZER
  __tsan_acquire(const_cast<void*>(token));
#endif
}

}  // namespace ThreadSanitizer
