#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

class SettingsRemoteSource;

// The settings repository of setting creation.
class SettingsRepositoryDeprecated {
 public:
  virtual ~SettingsRepositoryDeprecated() = default;
  virtual QCoro::Task<> createSetting(QString key, QString value, QString apid, QString wpid) = 0;
};

class SettingsRepositoryDeprecatedImpl : public SettingsRepositoryDeprecated {
 public:
  explicit SettingsRepositoryDeprecatedImpl(std::shared_ptr<SettingsRemoteSource> remote);

  QCoro::Task<> createSetting(QString key, QString value, QString apid, QString wpid) override;

 private:
  std::shared_ptr<SettingsRemoteSource> remote_;
};
