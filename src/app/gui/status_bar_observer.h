#pragma once

#include <QObject>
#include <QString>

class AppRouter;

// Keeps the name of the router's current page for the frame, which hides
// the upper status bar on the customer display's route. The name is taken
// after the navigation has returned; a page without a name leaves it.
class StatusBarObserver : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString routeName READ routeName NOTIFY routeNameChanged)

 public:
  explicit StatusBarObserver(AppRouter& router, QObject* parent = nullptr);

  QString routeName() const { return routeName_; }
  // The frame shows the upper bar except on the guests' pages: the
  // customer display and the kiosk.
  static bool showsTopBar(const QString& routeName, bool customerDisplay);

 Q_SIGNALS:
  void routeNameChanged();

 private:
  void follow();

  AppRouter& router_;
  QString routeName_;
};
