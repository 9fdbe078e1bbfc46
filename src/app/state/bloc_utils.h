#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "core/bloc/bloc_base.h"

// The application-wide state machines: one instance of each type, made by
// the creator the composition root hands in (the service registry's) at its
// first read and shared by every screen,
// dialog and timer. The state machines of other features read theirs as
//   static OrderBloc& order() { return *BlocUtils::field<OrderBloc>(); }
//
// Most of them hold what one employee is doing (the order, the checkout,
// the tables); those are closed and forgotten when the signed-in employee
// changes or signs out, so that the next employee starts from fresh ones.
// A machine of the device itself (the interface state, the sign-in) is
// read with Scope::device and survives.
class BlocUtils {
 public:
  enum class Scope { employee, device };
  // Makes a new instance of a type; throws when it cannot.
  using Creator = std::function<std::shared_ptr<void>(const std::type_index& type)>;

  static void setCreator(Creator creator);

  template <typename T>
  static std::shared_ptr<T> field(Scope scope = Scope::employee) {
    return std::static_pointer_cast<T>(held(typeid(T), scope, [] { return holderOf<T>(); }));
  }

  template <typename T>
  static bool isHeld() {
    return contains(typeid(T));
  }

  // The same read by a type known only at run time; `close`, when given,
  // closes the instance when its scope ends.
  using Closer = std::function<void(const std::shared_ptr<void>&)>;
  static std::shared_ptr<void> field(const std::type_index& type, Scope scope, Closer close);
  static bool isHeld(const std::type_index& type) { return contains(type); }

  // Closes and forgets the machines of Scope::employee.
  static void resetEmployeeState();
  // Counts the resets, so that a view holding an instance can tell it is stale.
  static int generation();

  static void resetForTests();

 private:
  struct Holder {
    std::shared_ptr<void> instance;
    std::function<void()> close;
  };

  template <typename T>
  static Holder holderOf() {
    std::shared_ptr<T> instance = std::static_pointer_cast<T>(create(typeid(T)));
    Holder holder{instance, nullptr};
    if constexpr (std::is_base_of_v<BlocBase, T>) {
      holder.close = [instance] { instance->close(); };
    }
    return holder;
  }

  static std::shared_ptr<void> held(const std::type_index& type, Scope scope,
                                    const std::function<Holder()>& create);
  static bool contains(const std::type_index& type);
  static std::shared_ptr<void> create(const std::type_index& type);
};
