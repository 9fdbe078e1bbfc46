#include "app/startup/guarded_zone.h"

#include <QtGlobal>

#include <cstdlib>

#include "core/errors/exception_utils.h"

namespace {

QtMessageHandler& previousHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

void dropDebug(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (QtMessageHandler previous = previousHandler()) previous(type, context, message);
}

}  // namespace

void GuardedZone::report(std::exception_ptr error) {
  ExceptionUtils::logRuntime(error, QString(), QString::fromLatin1(kClass), QString::fromLatin1(kMethod));
}

bool GuardedZone::deliverGuarded(const std::function<bool()>& deliver) {
  try {
    return deliver();
  } catch (...) {
    report(std::current_exception());
    return false;
  }
}

void GuardedZone::installTerminateHandler() {
  std::set_terminate([] {
    if (std::exception_ptr error = std::current_exception()) {
      qCritical().noquote() << "Uncaught error:" << ExceptionUtils::describe(error);
    }
    std::abort();
  });
}

void GuardedZone::silenceDebugOutput() {
  previousHandler() = qInstallMessageHandler(dropDebug);
}
