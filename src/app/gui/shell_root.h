#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

#include "app/gui/shell_terminal_flow.h"

class AppRouter;
class Localization;
class QQmlApplicationEngine;
class QQmlEngine;
class ScreenControllers;
class ServiceRegistry;
class ShellDialogs;

class VelmarLayoutNotifier;

// The terminal's root view: the one router (also reachable as appRouter()),
// the layout class of the window, on whose change the router asks its
// layout guards again, the shared dialog and the interface language. The
// QML root (the singleton ShellRoot) shows the open page's screen with the
// controller made for it; a page whose screen is still to come shows its
// route's path.
class ShellRoot : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
  Q_PROPERTY(QObject* screenController READ screenController NOTIFY screenChanged)
  Q_PROPERTY(VelmarLayoutNotifier* layout READ layoutNotifier CONSTANT)
  Q_PROPERTY(ShellDialogs* dialogs READ dialogsObject CONSTANT)
  Q_PROPERTY(ShellTerminalFlow* terminalFlow READ terminalFlow CONSTANT)

 public:
  // Screens' state machines take their use cases from `registry`.
  explicit ShellRoot(ServiceRegistry& registry, QObject* parent = nullptr);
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

  QString screen() const { return screen_; }
  QObject* screenController() const { return controller_.get(); }
  VelmarLayoutNotifier* layoutNotifier() const { return layout_.get(); }
  ShellDialogs* dialogsObject() const { return dialogs_.get(); }
  ShellTerminalFlow* terminalFlow() const { return terminalFlow_.get(); }

  // The root view that owns `engine`, or null.
  static ShellRoot* of(QQmlEngine* engine);

 signals:
  void screenChanged();

 private:
  void followRouter();

  std::unique_ptr<VelmarLayoutNotifier> layout_;
  std::unique_ptr<AppRouter> router_;
  std::shared_ptr<ShellDialogs> dialogs_;
  std::shared_ptr<ShellTerminalFlow> terminalFlow_;
  std::unique_ptr<ScreenControllers> controllers_;
  std::unique_ptr<Localization> localization_;
  std::unique_ptr<QQmlApplicationEngine> engine_;
  QString screen_;
  QVariantMap arguments_;
  std::unique_ptr<QObject> controller_;
};
