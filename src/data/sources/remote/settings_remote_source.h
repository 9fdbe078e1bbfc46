#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_device_data.h"

class DBRemoteSource;

// The back-office calls of the settings: creating a setting row of one
// scope, the dump transfers of the account settings export and import, the
// upload of the local server's database file and the PIN screen's
// background image.
class SettingsRemoteSource {
 public:
  // The back-office table API; the stateless real one when none is given.
  explicit SettingsRemoteSource(std::shared_ptr<DBRemoteSource> remote = nullptr);
  virtual ~SettingsRemoteSource() = default;

  // Creates the `c_base_config` row of `key` for the sales point and
  // workplace, named after the key. Never throws: a failure, and an attempt
  // without a token while nobody is signed in, is logged.
  QCoro::Task<> createSetting(QString key, QString value, QString apid, QString wpid);

  // Each passes an HTTP failure on.
  QCoro::Task<> addDump(SDeviceData dump);
  QCoro::Task<> addLocalServerDump(QByteArray file);
  // A reply without a body gives the data "{}".
  QCoro::Task<Dump> getDump(QString reference);
  // Fails when the reply holds no list under "data".
  QCoro::Task<std::vector<SDeviceData>> getDumpList();

  // Downloads the image at `address` into the application's folder under a
  // safe base name. A bad HTTP reply calls `onFailed` with "Failed to load
  // background image"; any other failure is logged. Never fails to its caller.
  QCoro::Task<> saveImageToAppStorage(QString address, std::function<void(QString)> onFailed);

 private:
  std::shared_ptr<DBRemoteSource> remote_;
};
