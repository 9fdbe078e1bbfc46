/*
 * Gives each bloc a readable class name from its runtime type.
 */
#include "core/bloc/bloc_base.h"

#include <cxxabi.h>

#include <cstdlib>

BlocBase::BlocBase(QObject* parent) : QObject(parent) {}

BlocBase::~BlocBase() = default;

QString BlocBase::name() const {
  return typeName(typeid(*this));
}

QString BlocBase::typeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  const QString result = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
  // __cxa_demangle mallocs its result for the caller; on failure it is null, which free accepts.
  std::free(demangled);
  return result;
}
