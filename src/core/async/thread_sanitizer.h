#pragma once

// ThreadSanitizer sees only the code built with it, and Qt is not: the locks
// of its thread pool and of a future's state, which order the work handed to
// a pool thread and the answer it hands back, are hidden from it, so it
// takes each hand-off for a race. A hand-off tells it what those locks order:
// the side that hands over marks a token both sides know, and the side that
// takes over marks the same token before it reads what it was handed. Work
// goes to a pool thread under `poolWork` (the thread knows nothing else of
// it before it reads it), its answer comes back under its promise.
//
// Qt's signals hand over a second way: a connection that ends while its
// sender is in use (a network reply going on the loop while the network
// access manager's thread takes its own connections to it apart) is freed
// later by whichever thread next cleans the sender's connections, under the
// lock Qt keeps on them, and that frees the connected callable there. A
// callable connected as a `QtFreedSlot` tells the sanitizer that order.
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

#include <utility>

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

// The token of all callables connected as a `QtFreedSlot`: the thread that
// frees one knows nothing of it (not even where its token is) before it
// reads it.
inline char qtFreedSlots = 0;

// A callable without arguments, connected to a signal, that Qt may destroy
// on a thread of its own. The thread that connects it calls `connected()`
// once the connection is made; each call hands over what it wrote after it,
// and the destruction takes it all over first, wherever it runs.
template <typename F>
class QtFreedSlot {
 public:
  explicit QtFreedSlot(F f) : f_(std::move(f)) {}
  QtFreedSlot(const QtFreedSlot&) = default;
  QtFreedSlot& operator=(const QtFreedSlot&) = delete;
  ~QtFreedSlot() { takesOver(&qtFreedSlots); }
  void operator()() const {
    f_();
    handsOver(&qtFreedSlots);
  }
  void connected() const { handsOver(&qtFreedSlots); }

 private:
  F f_;
};

}  // namespace ThreadSanitizer
