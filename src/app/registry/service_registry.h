#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

// The process-wide service registry, keyed by type: a singleton is the same
// instance at every lookup, a factory builds a new one at every lookup (and
// looks up what it needs itself, when it runs). Interfaces are registered
// under their abstract type and created as their implementation.
class ServiceRegistry {
 public:
  static ServiceRegistry& instance();

  template <typename T>
  void registerSingleton(std::shared_ptr<T> service) {
    add(typeid(T), [service]() -> std::shared_ptr<void> { return service; });
  }

  template <typename T>
  void registerFactory(std::function<std::shared_ptr<T>()> factory) {
    add(typeid(T), [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); });
  }

  // The same by a type known only at run time.
  void registerFactory(const std::type_index& type, std::function<std::shared_ptr<void>()> factory) {
    add(type, std::move(factory));
  }

  // Throws std::logic_error naming the type when it was never registered.
  template <typename T>
  std::shared_ptr<T> get() const {
    return std::static_pointer_cast<T>(create(typeid(T)));
  }

  // The same lookup by a type known only at run time.
  std::shared_ptr<void> get(const std::type_index& type) const { return create(type); }

  template <typename T>
  bool isRegistered() const {
    return entries_.count(typeid(T)) > 0;
  }

  bool isRegistered(const std::type_index& type) const { return entries_.count(type) > 0; }

  void resetForTests() { entries_.clear(); }

  static std::string typeName(const std::type_index& type);

 private:
  using Creator = std::function<std::shared_ptr<void>()>;
  void add(const std::type_index& type, Creator creator);
  std::shared_ptr<void> create(const std::type_index& type) const;

  std::unordered_map<std::type_index, Creator> entries_;
};

// Lookup shorthand: sl<GetLocalSettings>().
template <typename T>
std::shared_ptr<T> sl() {
  return ServiceRegistry::instance().get<T>();
}
