/*
 * Hands QML its singletons: the root view and router of the asking engine, and the process-wide
 * back office link.
 */
#include "app/gui/shell_qml.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {

// Otherwise the QML engine would own and delete the singleton; null passes through.
template <typename T>
T* keptByCpp(T* object) {
  if (object) QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
  return object;
}

}  // namespace

ShellRoot* ShellRootQml::create(QQmlEngine* engine, QJSEngine*) { return keptByCpp(ShellRoot::of(engine)); }

BackOfficeLink* BackOfficeLinkQml::create(QQmlEngine*, QJSEngine*) { return keptByCpp(&BackOfficeLink::instance()); }

AppRouter* AppRouterQml::create(QQmlEngine* engine, QJSEngine*) {
  ShellRoot* shell = ShellRoot::of(engine);
  return keptByCpp(shell ? &shell->router() : nullptr);
}
