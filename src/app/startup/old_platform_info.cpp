#include "app/startup/old_platform_info.h"

#include <QCoreApplication>

#include "data/db/shared_db.h"

OldPlatformInfo::Package OldPlatformInfo::thisPackage() {
  return Package{QCoreApplication::applicationVersion(), QString(), QCoreApplication::applicationName()};
}

OldPlatformInfo::OldPlatformInfo(const Package& package)
    : version_(QString(package.version).remove(QStringLiteral("-DEBUG"))),
      buildNumber_(package.buildNumber),
      packageName_(package.packageName) {}

QString OldPlatformInfo::lastSyncTime() const {
  return SharedDB::instance().read(QStringLiteral("last_sync_time")).value_or(QString());
}
