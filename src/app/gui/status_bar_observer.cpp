#include "app/gui/status_bar_observer.h"

#include "app/router/app_router.h"

StatusBarObserver::StatusBarObserver(AppRouter& router, QObject* parent) : QObject(parent), router_(router) {
  connect(&router_, &AppRouter::changed, this, [this] {
    QMetaObject::invokeMethod(this, &StatusBarObserver::follow, Qt::QueuedConnection);
  });
}

bool StatusBarObserver::showsTopBar(const QString& routeName, bool customerDisplay) {
  return !customerDisplay && routeName != QLatin1String("CustomerRoute");
}

void StatusBarObserver::follow() {
  const QString name = router_.currentName();
  if (name.isEmpty() || name == routeName_) return;
  routeName_ = name;
  Q_EMIT routeNameChanged();
}
