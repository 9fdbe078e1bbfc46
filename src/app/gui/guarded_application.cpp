#include "app/gui/guarded_application.h"

#include "app/startup/guarded_zone.h"

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QGuiApplication::notify(receiver, event);
  } catch (...) {
    GuardedZone::report(std::current_exception());
    return false;
  }
}
