#include "app/startup/entry_point.h"

#include <QCoreApplication>
#include <QProcess>

#include "app/registry/app_settings.h"
#include "domain/settings/device_utils.h"

EntryPoint entryPointFromArguments(const QStringList& arguments) {
  if (arguments.contains(QStringLiteral("--cfd"))) return EntryPoint::cfd;
  if (arguments.contains(QStringLiteral("--customer-display"))) return EntryPoint::customerDisplay;
  return EntryPoint::terminal;
}

void prepareEntryPoint(EntryPoint entry) {
  if (entry == EntryPoint::customerDisplay) AppSettings::device().isCustomerDisplay = true;
}

QString logName(EntryPoint entry) {
  switch (entry) {
    case EntryPoint::terminal:
      return QStringLiteral("velmar-pos");
    case EntryPoint::customerDisplay:
      return QStringLiteral("velmar-pos-customer-display");
    case EntryPoint::cfd:
      return QStringLiteral("velmar-pos-cfd");
  }
  return QStringLiteral("velmar-pos");
}

void restartEntryPoint() {
  QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
  QCoreApplication::exit(0);
}
