#include "ui_kit/app_localizations_qml.h"

#include <QJSEngine>

AppLocalizations* AppLocalizationsQml::create(QQmlEngine*, QJSEngine*) {
  AppLocalizations* l10n = &AppLocalizations::instance();
  // The table outlives every engine; QML must not delete it.
  QJSEngine::setObjectOwnership(l10n, QJSEngine::CppOwnership);
  return l10n;
}
