#pragma once

#include <QString>

// The application's package information, one instance for the process.
class OldPlatformInfo {
 public:
  // What the platform tells of the installed package.
  struct Package {
    QString version;
    QString buildNumber;
    QString packageName;
  };

  // This process's package: the application's version and name; a desktop
  // build has no separate build number.
  static Package thisPackage();

  OldPlatformInfo() : OldPlatformInfo(thisPackage()) {}
  explicit OldPlatformInfo(const Package& package);

  // The package version without any "-DEBUG".
  const QString& version() const { return version_; }
  const QString& buildNumber() const { return buildNumber_; }
  const QString& packageName() const { return packageName_; }
  // The preference "last_sync_time"; empty when absent.
  QString lastSyncTime() const;

 private:
  QString version_;
  QString buildNumber_;
  QString packageName_;
};
