#include "app/registry/service_registry.h"

#include <cxxabi.h>

#include <cstdlib>

ServiceRegistry& ServiceRegistry::instance() {
  static ServiceRegistry registry;
  return registry;
}

std::string ServiceRegistry::typeName(const std::type_index& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

void ServiceRegistry::add(const std::type_index& type, Creator creator) {
  if (entries_.count(type)) {
    throw std::logic_error("The service " + typeName(type) + " is registered twice");
  }
  entries_.emplace(type, std::move(creator));
}

std::shared_ptr<void> ServiceRegistry::create(const std::type_index& type) const {
  auto it = entries_.find(type);
  if (it == entries_.end()) {
    throw std::logic_error("No service is registered for " + typeName(type));
  }
  return it->second();
}
