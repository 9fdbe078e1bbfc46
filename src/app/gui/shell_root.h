#pragma once

#include <QObject>

#include <memory>

class AppRouter;
class Localization;
class QQmlApplicationEngine;
class ShellDialogs;
class VelmarLayoutNotifier;

// The terminal's root view: the one router (also reachable as appRouter()),
// the layout class of the window, on whose change the router asks its
// layout guards again, the shared dialog and the interface language; the
// QML root shows the pages. Until their screens exist, a page shows its
// route's path.
class ShellRoot : public QObject {
  Q_OBJECT

 public:
  explicit ShellRoot(QObject* parent = nullptr);
  ~ShellRoot() override;

  // Loads the interface language and the QML root; throws
  // std::runtime_error when the root does not load.
  void show();

  AppRouter& router() const { return *router_; }
  VelmarLayoutNotifier& layout() const { return *layout_; }
  ShellDialogs& dialogs() const { return *dialogs_; }
  QQmlApplicationEngine& engine() const { return *engine_; }
  // The window, once shown.
  QObject* window() const;

 private:
  std::unique_ptr<VelmarLayoutNotifier> layout_;
  std::unique_ptr<AppRouter> router_;
  std::shared_ptr<ShellDialogs> dialogs_;
  std::unique_ptr<Localization> localization_;
  std::unique_ptr<QQmlApplicationEngine> engine_;
};
