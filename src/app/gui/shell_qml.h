#pragma once

#include <QObject>
#include <QtQml/qqml.h>

#include "app/gui/shell_root.h"
#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"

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

struct VelmarLayoutNotifierQml {
  Q_GADGET
  QML_FOREIGN(VelmarLayoutNotifier)
  QML_ANONYMOUS
};
