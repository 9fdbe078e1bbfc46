#pragma once

#include <QObject>
#include <QtQml/qqml.h>

#include "core/l10n/app_localizations.h"

class QJSEngine;
class QQmlEngine;

// The message table of the language in force, in QML as the singleton L10n:
//   Text { textFormat: Text.PlainText; text: L10n.m.dialogButtonBack }
struct AppLocalizationsQml {
  Q_GADGET
  QML_FOREIGN(AppLocalizations)
  QML_NAMED_ELEMENT(L10n)
  QML_SINGLETON

 public:
  static AppLocalizations* create(QQmlEngine* engine, QJSEngine* js);
};
