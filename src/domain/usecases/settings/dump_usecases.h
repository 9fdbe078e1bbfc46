#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_device_data.h"
#include "data/models/z_log.h"
#include "data/repositories/db_repository.h"

class DBRepository;
class SettingsRepositoryDeprecated;

// The error log's rows; a database failure is passed on.
class GetLocalZLogs {
 public:
  explicit GetLocalZLogs(std::shared_ptr<SettingsRepositoryDeprecated> repository);
  QCoro::Task<std::vector<ZLogModel>> handle(int limit);
  // Up to `limit` rows not marked deleted, newest first.
  QCoro::Task<std::vector<ZLogModel>> live(int limit);

 private:
  std::shared_ptr<SettingsRepositoryDeprecated> repository_;
};

class AddRemoteDump {
 public:
  explicit AddRemoteDump(std::shared_ptr<SettingsRepositoryDeprecated> repository);
  QCoro::Task<> handle(SDeviceData dump);
  // The local server's database file.
  QCoro::Task<> addLocalServerDump(QByteArray file);

 private:
  std::shared_ptr<SettingsRepositoryDeprecated> repository_;
};

class GetRemoteDump {
 public:
  explicit GetRemoteDump(std::shared_ptr<SettingsRepositoryDeprecated> repository);
  QCoro::Task<Dump> handle(QString reference);

 private:
  std::shared_ptr<SettingsRepositoryDeprecated> repository_;
};

class GetRemoteDumpList {
 public:
  explicit GetRemoteDumpList(std::shared_ptr<SettingsRepositoryDeprecated> repository);
  QCoro::Task<std::vector<SDeviceData>> handle();

 private:
  std::shared_ptr<SettingsRepositoryDeprecated> repository_;
};

// Uploads an image; the stored image's address, or the error text.
class AddRemoteImage {
 public:
  explicit AddRemoteImage(std::shared_ptr<DBRepository> repository);
  QCoro::Task<ImageUploadResult> handle(QByteArray image);

 private:
  std::shared_ptr<DBRepository> repository_;
};
