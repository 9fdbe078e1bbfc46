/*
 * Declares an interface that joins two unrelated sources, and the implementation that picks one of
 * them for each call. Callers hold the interface and need not know whether an answer comes from
 * this device or from the back office.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_device_data.h"
#include "data/models/z_log.h"

// Forward declarations are enough for the shared pointers below, so users of this header do not
// include the sources.
class SettingsLocalSource;
class SettingsRemoteSource;

// Setting creation on the back office, the error-log reads and the dump transfers.
class SettingsRepositoryDeprecated {
 public:
  // Virtual, so that deleting through the interface also releases the sources held by the
  // implementation.
  virtual ~SettingsRepositoryDeprecated() = default;
  virtual QCoro::Task<> createSetting(QString key, QString value, QString apid, QString wpid) = 0;
  virtual QCoro::Task<std::vector<ZLogModel>> getZLogs(int limit) = 0;
  // The rows not marked deleted, newest first.
  virtual QCoro::Task<std::vector<ZLogModel>> getLiveZLogs(int limit) = 0;
  virtual QCoro::Task<> addDump(SDeviceData dump) = 0;
  virtual QCoro::Task<> addLocalServerDump(QByteArray file) = 0;
  virtual QCoro::Task<Dump> getDump(QString reference) = 0;
  virtual QCoro::Task<std::vector<SDeviceData>> getDumpList() = 0;
};

class SettingsRepositoryDeprecatedImpl : public SettingsRepositoryDeprecated {
 public:
  // Without a local source the error-log reads use a default one.
  explicit SettingsRepositoryDeprecatedImpl(std::shared_ptr<SettingsRemoteSource> remote,
                                            std::shared_ptr<SettingsLocalSource> local = nullptr);

  QCoro::Task<> createSetting(QString key, QString value, QString apid, QString wpid) override;
  QCoro::Task<std::vector<ZLogModel>> getZLogs(int limit) override;
  QCoro::Task<std::vector<ZLogModel>> getLiveZLogs(int limit) override;
  QCoro::Task<> addDump(SDeviceData dump) override;
  QCoro::Task<> addLocalServerDump(QByteArray file) override;
  QCoro::Task<Dump> getDump(QString reference) override;
  QCoro::Task<std::vector<SDeviceData>> getDumpList() override;

 private:
  // Shared with whoever else holds it; used without a null check.
  std::shared_ptr<SettingsRemoteSource> remote_;
  // Set after construction even when the caller passed none, so the log reads need no check.
  std::shared_ptr<SettingsLocalSource> local_;
};
