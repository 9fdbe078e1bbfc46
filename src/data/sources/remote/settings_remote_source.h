#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

class DBRemoteSource;

// The back-office calls of the settings: creating a setting row of one
// scope. Without a terminal token nothing is sent.
class SettingsRemoteSource {
 public:
  // The back-office table API; the stateless real one when none is given.
  explicit SettingsRemoteSource(std::shared_ptr<DBRemoteSource> remote = nullptr);

  // Creates the `c_base_config` row of `key` for the sales point and
  // workplace, named after the key. Never throws: a failure, and an attempt
  // without a token while nobody is signed in, is logged.
  QCoro::Task<> createSetting(QString key, QString value, QString apid, QString wpid);

 private:
  std::shared_ptr<DBRemoteSource> remote_;
};
