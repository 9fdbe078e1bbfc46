#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <map>
#include <memory>

#include "core/bloc/bloc_base.h"

class AccessPinDialog;
class AddressOpener;
class AppRouter;
class BottomStatusBarStream;
class CheckoutTerminal;
class InactivityGuard;
class InterfaceState;
class Localization;
class LocaleUtils;
class UIBloc;
class QQmlApplicationEngine;
class QQmlEngine;
class ServiceRegistry;
class ShellDialogs;
class ShellDialogHost;
class ShellSideDrawer;
class StatusBarObserver;
class UpperStatusBarNotificationsStream;

class VelmarLayoutNotifier;
class VelmarStatusBar;

// The terminal's root view: the one router (also reachable as appRouter()),
// the layout class of the window, on whose change the router asks its
// layout guards again, the shared dialog and the interface language. The
// QML root (the singleton ShellRoot) shows the open page's screen with the
// controller made for it; a page whose screen is still to come shows its
// route's path. Around the pages: the upper status bar (not on the customer
// display), the bottom status bar, the notification card and the inactivity
// guard; restartApp builds the whole QML tree below the root afresh while
// everything held in C++ keeps its state.
class ShellRoot : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
  Q_PROPERTY(QObject* screenController READ screenController NOTIFY screenChanged)
  Q_PROPERTY(VelmarLayoutNotifier* layout READ layoutNotifier CONSTANT)
  Q_PROPERTY(ShellDialogs* dialogs READ dialogsObject CONSTANT)
  Q_PROPERTY(VelmarStatusBar* statusBar READ statusBar CONSTANT)
  Q_PROPERTY(StatusBarObserver* routeObserver READ routeObserver CONSTANT)
  Q_PROPERTY(bool showTopBar READ showTopBar NOTIFY topBarChanged)
  Q_PROPERTY(BottomStatusBarStream* bottomStatus READ bottomStatus CONSTANT)
  Q_PROPERTY(UpperStatusBarNotificationsStream* notifications READ notifications CONSTANT)
  Q_PROPERTY(InterfaceState* interfaceState READ interfaceState CONSTANT)
  Q_PROPERTY(int rebuildKey READ rebuildKey NOTIFY rebuilt)
  // The summary of the open page's screen when it failed to load.
  Q_PROPERTY(QString componentError READ componentError NOTIFY componentErrorChanged)
  Q_MOC_INCLUDE("app/gui/velmar_status_bar.h")
  Q_MOC_INCLUDE("app/gui/status_bar_observer.h")
  Q_MOC_INCLUDE("app/gui/interface_state.h")
  Q_MOC_INCLUDE("core/status/bottom_status_bar_stream.h")
  Q_MOC_INCLUDE("core/status/upper_status_bar_notifications_stream.h")
  Q_PROPERTY(ShellDialogHost* dialogHost READ dialogHost CONSTANT)
  Q_MOC_INCLUDE("app/gui/shell_dialog_host.h")
  // The side drawer over the open page.
  Q_PROPERTY(ShellSideDrawer* sideDrawer READ sideDrawer CONSTANT)
  Q_MOC_INCLUDE("app/gui/shell_side_drawer.h")

 public:
  // Screens' state machines take their use cases from `registry`.
  explicit ShellRoot(ServiceRegistry& registry, QObject* parent = nullptr);
  explicit ShellRoot(QObject* parent = nullptr);
  // The update badge opens its address through `opener`.
  ShellRoot(ServiceRegistry& registry, std::shared_ptr<AddressOpener> opener, QObject* parent = nullptr);
  ~ShellRoot() override;

  // Loads the interface language and the QML root; throws
  // std::runtime_error when the root does not load.
  void show();

  AppRouter& router() const { return *router_; }
  // The one interface language of the application, made on first use (once
  // the preferences are read); the sign-in's picker and the workplace
  // language switch it.
  std::shared_ptr<Localization> localization();
  // The interface edition and brightness, mirrored into the interface state.
  UIBloc& ui() const { return *ui_; }
  LocaleUtils& localeUtils() const { return *locale_; }
  VelmarLayoutNotifier& layout() const { return *layout_; }
  ShellDialogs& dialogs() const { return *dialogs_; }
  QQmlApplicationEngine& engine() const { return *engine_; }
  // The window, once shown.
  QObject* window() const;
  // Gives the shown window this size (the layouts follow its width).
  void resizeWindow(QSize size);
  // Puts the shown window's top left corner there.
  void moveWindow(QPoint place);

  QString screen() const { return screen_; }
  QObject* screenController() const { return controller_.get(); }
  VelmarLayoutNotifier* layoutNotifier() const { return layout_.get(); }
  ShellDialogs* dialogsObject() const { return dialogs_.get(); }
  ShellDialogHost* dialogHost() const { return dialogHost_.get(); }
  ShellSideDrawer* sideDrawer() const { return sideDrawer_.get(); }

  VelmarStatusBar* statusBar() const { return statusBar_.get(); }
  StatusBarObserver* routeObserver() const { return observer_.get(); }
  bool showTopBar() const;
  BottomStatusBarStream* bottomStatus() const;
  UpperStatusBarNotificationsStream* notifications() const;
  InterfaceState* interfaceState() const;
  int rebuildKey() const { return rebuildKey_; }
  QString componentError() const { return componentError_; }
  InactivityGuard* inactivityGuard() const { return guard_.get(); }

  // Throws the QML tree below the root away and builds it anew; the
  // inactivity guard starts afresh with it.
  Q_INVOKABLE void restartApp();
  // The factor by which sizes drawn for the design size scale in a window
  // of `width` by `height`.
  Q_INVOKABLE double designScale(double width, double height) const;
  // The back button of a page that has no screen yet: the page below, or the
  // PIN sign-in when the page is the first of its stack (a stored start
  // mode), so that no such page is a dead end.
  Q_INVOKABLE void leavePlaceholder();
  // A component that failed to load: its summary goes to the error log.
  Q_INVOKABLE void reportComponentError(const QString& summary);
  // What the application's state change means for the open pages.
  void applicationStateChanged(Qt::ApplicationState state);

  // The root view that owns `engine`, or null.
  static ShellRoot* of(QQmlEngine* engine);

 signals:
  void screenChanged();
  void topBarChanged();
  void componentErrorChanged();
  void rebuilt();

 private:
  void followRouter();
  void startGuard();

  std::unique_ptr<VelmarLayoutNotifier> layout_;
  std::unique_ptr<AppRouter> router_;
  std::shared_ptr<ShellDialogs> dialogs_;
  std::shared_ptr<ShellDialogHost> dialogHost_;
  std::shared_ptr<ShellSideDrawer> sideDrawer_;
  std::shared_ptr<AccessPinDialog> accessPin_;
  // The way into the terminal payment flow on this router.
  std::shared_ptr<CheckoutTerminal> payments_;
  std::shared_ptr<Localization> localization_;
  std::shared_ptr<LocaleUtils> locale_;
  std::shared_ptr<UIBloc> ui_;
  Subscription uiFollowing_;
  std::shared_ptr<AddressOpener> opener_;
  std::unique_ptr<VelmarStatusBar> statusBar_;
  std::unique_ptr<StatusBarObserver> observer_;
  std::unique_ptr<InactivityGuard> guard_;
  int rebuildKey_ = 0;
  QString componentError_;
  std::unique_ptr<QQmlApplicationEngine> engine_;
  QString screen_;
  QVariantMap arguments_;
  std::unique_ptr<QObject> controller_;
  quint64 serial_ = 0;
  // The controllers of the pages under the top one, by their openings: a
  // page that another page was pushed over comes back as it was left, with
  // its edits and the callbacks that the page over it answers.
  std::map<quint64, std::unique_ptr<QObject>> parked_;
};
