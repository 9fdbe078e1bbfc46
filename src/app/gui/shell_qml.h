#pragma once

#include <QObject>
#include <QtQml/qqml.h>

#include "app/gui/interface_state.h"
#include "app/gui/shell_root.h"
#include "app/gui/status_bar_observer.h"
#include "app/gui/velmar_status_bar.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/status/upper_status_bar_notifications_stream.h"
#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "data/sources/remote/back_office_link.h"

class QJSEngine;
class QQmlEngine;

// The objects of the root view that own an engine, as that engine's QML
// singletons. Each answers the one of the ShellRoot that owns the engine.

// ShellRoot.screen and ShellRoot.screenController: the open page's screen
// and the controller made for it; ShellRoot.layout, ShellRoot.dialogs.
struct ShellRootQml {
  Q_GADGET
  QML_FOREIGN(ShellRoot)
  QML_NAMED_ELEMENT(ShellRoot)
  QML_SINGLETON

 public:
  static ShellRoot* create(QQmlEngine* engine, QJSEngine* js);
};

// AppRouter.currentScreen, AppRouter.currentArguments, the back button.
struct AppRouterQml {
  Q_GADGET
  QML_FOREIGN(AppRouter)
  QML_NAMED_ELEMENT(AppRouter)
  QML_SINGLETON

 public:
  static AppRouter* create(QQmlEngine* engine, QJSEngine* js);
};

// BackOfficeLink.offline, .headline, .cause, .sinceText, .limits: the
// terminal's one offline state, for the banner every screen shows.
struct BackOfficeLinkQml {
  Q_GADGET
  QML_FOREIGN(BackOfficeLink)
  QML_NAMED_ELEMENT(BackOfficeLink)
  QML_SINGLETON

 public:
  static BackOfficeLink* create(QQmlEngine* engine, QJSEngine* js);
};

struct VelmarLayoutNotifierQml {
  Q_GADGET
  QML_FOREIGN(VelmarLayoutNotifier)
  QML_ANONYMOUS
};

// The frame's objects, reached through ShellRoot's properties only.
struct VelmarStatusBarQml {
  Q_GADGET
  QML_FOREIGN(VelmarStatusBar)
  QML_ANONYMOUS
};

struct StatusBarObserverQml {
  Q_GADGET
  QML_FOREIGN(StatusBarObserver)
  QML_ANONYMOUS
};

struct InterfaceStateQml {
  Q_GADGET
  QML_FOREIGN(InterfaceState)
  QML_ANONYMOUS
};

struct BottomStatusBarStreamQml {
  Q_GADGET
  QML_FOREIGN(BottomStatusBarStream)
  QML_ANONYMOUS
};

struct UpperStatusBarNotificationsStreamQml {
  Q_GADGET
  QML_FOREIGN(UpperStatusBarNotificationsStream)
  QML_ANONYMOUS
};
