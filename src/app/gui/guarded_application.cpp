#include "app/gui/guarded_application.h"

#include "app/startup/guarded_zone.h"

GuardedApplication::~GuardedApplication() { sendPostedEvents(nullptr, QEvent::DeferredDelete); }

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  return GuardedZone::deliverGuarded([&] { return QGuiApplication::notify(receiver, event); });
}
