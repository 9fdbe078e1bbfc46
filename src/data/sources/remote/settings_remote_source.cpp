#include "data/sources/remote/settings_remote_source.h"

#include "core/errors/exception_utils.h"
#include "core/json/json.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/db_remote_source_impl.h"

namespace {

const QString kClass = QStringLiteral("SettingsRemoteSource");
const QString kMethod = QStringLiteral("createSettings");

Row settingRow(const QString& key, const QString& value, const QString& apid, const QString& wpid) {
  Row row = Json::object();
  row["name"] = json::utf8(key);
  row["id"] = json::utf8(OldUtils::getUniqueID());
  row["ap_id"] = json::utf8(apid);
  row["wp_id"] = json::utf8(wpid);
  row["key_name"] = json::utf8(key);
  row["key_value"] = json::utf8(value);
  return row;
}

}  // namespace

SettingsRemoteSource::SettingsRemoteSource(std::shared_ptr<DBRemoteSource> remote)
    : remote_(remote ? std::move(remote) : std::make_shared<DBRemoteSourceImpl>()) {}

QCoro::Task<> SettingsRemoteSource::createSetting(QString key, QString value, QString apid, QString wpid) {
  std::exception_ptr error;
  try {
    const QString token = SharedDB::instance().read(QStringLiteral("token")).value_or(QString());
    if (token.isEmpty()) {
      if (!EmployeeUtils::instance().employeeId()) {
        co_await ExceptionUtils::logRuntime(QStringLiteral("Trying to create a setting with token: null, apid: ") +
                                                apid + QStringLiteral(", wpid:") + wpid,
                                            QString(), kClass, kMethod);
      }
      co_return;
    }
    co_await remote_->createRemoteRow(settingRow(key, value, apid, wpid), QStringLiteral("c_base_config"));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kClass, kMethod);
}
