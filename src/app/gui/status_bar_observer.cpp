#include "app/gui/status_bar_observer.h"

#include "app/router/app_router.h"

StatusBarObserver::StatusBarObserver(AppRouter& router, QObject* parent) : QObject(parent), router_(router) {
  connect(&router_, &AppRouter::changed, this, [this] {
    QMetaObject::invokeMethod(this, &StatusBarObserver::follow, Qt::QueuedConnection);
  });
}

bool StatusBarObserver::showsTopBar(const QString& routeName, bool customerDisplay) {
  // The guests' pages: the customer display and the kiosk's own pages show
  // nothing of the staff's bar (its clock, connection and update), and the
  // kiosk's pages take the whole screen they are laid out for.
  static const QStringList guestPages{
      QStringLiteral("CustomerRoute"),
      QStringLiteral("KioskNewStartRoute"),
      QStringLiteral("KioskNewMenuSelectedRoute"),
      QStringLiteral("KioskCheckoutRoute"),
      QStringLiteral("KioskCheckoutTipsRoute"),
  };
  return !customerDisplay && !guestPages.contains(routeName);
}

void StatusBarObserver::follow() {
  const QString name = router_.currentName();
  if (name.isEmpty() || name == routeName_) return;
  routeName_ = name;
  Q_EMIT routeNameChanged();
}
