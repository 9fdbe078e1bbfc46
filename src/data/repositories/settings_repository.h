#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_device_data.h"
#include "data/models/z_log.h"

class SettingsLocalSource;
class SettingsRemoteSource;

// The error-log reads and the dump transfers, forwarded to their sources.
class SettingsRepositoryDeprecatedImpl {
 public:
  SettingsRepositoryDeprecatedImpl(std::shared_ptr<SettingsLocalSource> local,
                                   std::shared_ptr<SettingsRemoteSource> remote);

  QCoro::Task<std::vector<ZLogModel>> getZLogs(int limit);
  QCoro::Task<> addDump(SDeviceData dump);
  QCoro::Task<> addLocalServerDump(QByteArray file);
  QCoro::Task<Dump> getDump(QString reference);
  QCoro::Task<std::vector<SDeviceData>> getDumpList();

 private:
  std::shared_ptr<SettingsLocalSource> local_;
  std::shared_ptr<SettingsRemoteSource> remote_;
};
