#include "app/gui/guarded_application.h"

#include "app/startup/guarded_zone.h"

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  return GuardedZone::deliverGuarded([&] { return QGuiApplication::notify(receiver, event); });
}
