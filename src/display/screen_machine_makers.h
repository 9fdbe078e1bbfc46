#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

// Where a feature offers the makers of the machines it owns that other
// features and the shell read too (through ScreenPorts::machine): each maker
// is registered when the feature registers, and runs only at the machine's
// first read, once the use cases it looks up are there. A maker offered for
// a type that has one already is dropped.
class ScreenMachineMakers {
 public:
  virtual ~ScreenMachineMakers() = default;

  template <typename T>
  void offer(std::function<std::shared_ptr<T>()> make) {
    offerMaker(typeid(T), [make = std::move(make)]() -> std::shared_ptr<void> { return make(); });
  }

 protected:
  virtual void offerMaker(const std::type_index& type, std::function<std::shared_ptr<void>()> make) = 0;
};
