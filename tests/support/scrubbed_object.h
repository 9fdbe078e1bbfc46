#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

// An object in storage of its own whose `destroy()` runs the destructor and
// then fills the storage with a pattern. Code that still reaches the gone
// object (a coroutine resuming in a destroyed state machine) reads the
// pattern and fails at once, where freed memory would read as it was until
// something else reuses it, as it does in a running terminal.
template <typename T>
class ScrubbedObject {
 public:
  template <typename... Args>
  explicit ScrubbedObject(Args&&... args) {
    object_ = new (storage_) T(std::forward<Args>(args)...);
  }
  ~ScrubbedObject() { destroy(); }
  ScrubbedObject(const ScrubbedObject&) = delete;
  ScrubbedObject& operator=(const ScrubbedObject&) = delete;

  T& operator*() { return *object_; }
  T* operator->() { return object_; }

  void destroy() {
    if (!object_) return;
    object_->~T();
    object_ = nullptr;
    std::memset(storage_, 0xA5, sizeof(storage_));
  }

 private:
  alignas(T) std::byte storage_[sizeof(T)];
  T* object_ = nullptr;
};
