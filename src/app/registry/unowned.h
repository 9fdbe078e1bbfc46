#pragma once

#include <memory>

// A pointer to an instance that lives for the process; the registry hands
// out these without ever deleting the instance.
template <typename T>
std::shared_ptr<T> unowned(T& instance) {
  return std::shared_ptr<T>(&instance, [](T*) {});
}
