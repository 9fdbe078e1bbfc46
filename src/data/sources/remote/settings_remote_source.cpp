/*
 * Talks to the back office for settings, dumps and the background image. Each dump call first
 * awaits its endpoint choice, then reads the target or base URL, then posts and checks whatever
 * reply it needs. `createSetting` goes through the `remote_` table API instead, while the other
 * calls use the shared `RemoteDB`. Dump failures are thrown to the caller; those of
 * `createSetting` and the image download end in a log entry or a callback.
 */
#include "data/sources/remote/settings_remote_source.h"

#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "data/db/dio_client.h"
#include "data/db/dio_client_errors.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"
#include "core/utils/background_image_path.h"
#include "core/json/json.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/sources/remote/db_remote_source_impl.h"

namespace {

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// A preference that was never stored reads as an empty string, the same as one stored empty.
QString pref(const char* key) { return SharedDB::instance().read(QString::fromLatin1(key)).value_or(QString()); }

Json localDumpBody(const QByteArray& file) {
  Json body = Json::object();
  body["account"] = json::utf8(pref("accountName"));
  body["dt"] = json::utf8(Clock::instance().now().toString(QStringLiteral("yyyy_MM_dd HH:mm:ss")));
  // Base64 because the file is binary and a JSON string must be valid UTF-8 text.
  body["data"] = file.toBase64().toStdString();
  return body;
}

Json urlBody(const QString& reference) {
  Json body = Json::object();
  body["url"] = json::utf8(reference);
  return body;
}

}  // namespace

QCoro::Task<> SettingsRemoteSource::addDump(SDeviceData dump) {
  co_await RemoteDB::setEndpoint();
  const RemoteTarget target = RemoteTarget::current();
  // The dump's JSON text is wrapped as one JSON string, so the body is a string and not an object.
  const auto reply = co_await RemoteDB::instance().post(QStringLiteral("/addDump"), Json(json::utf8(dump.toJson())),
                                                        target.options(), true);
  // A backup the back office did not take must not pass for a stored one.
  if (!reply) fail(QStringLiteral("The back office refused the backup"));
  // A refusal can also come inside a reply body. `{"error":1,"message":"full"}` throws "full";
  // without a text message the whole body becomes the error text.
  if (reply->data.is_object() && reply->data.contains("error")) {
    const Json message = reply->data.value("message", Json());
    fail(message.is_string() ? json::qs(message.get<std::string>()) : json::dump(reply->data));
  }
}

QCoro::Task<> SettingsRemoteSource::addLocalServerDump(QByteArray file) {
  co_await RemoteDB::setEndpointSync();
  // Uses the token kept under "tokenSync", and reads the base URL only after `setEndpointSync` has
  // finished.
  const RequestOptions options = RequestOptions::bearer(pref("tokenSync"), RemoteDB::instance().baseUrl());
  co_await RemoteDB::instance().post(QStringLiteral("/addLocalDump"), localDumpBody(file), options);
}

QCoro::Task<Dump> SettingsRemoteSource::getDump(QString reference) {
  co_await RemoteDB::setEndpoint();
  const RemoteTarget target = RemoteTarget::current();
  const auto reply = co_await RemoteDB::instance().post(QStringLiteral("/getDump"), urlBody(reference),
                                                        target.options());
  // No reply and a null body both give an empty dump; a body of another shape without a "data"
  // string throws below.
  if (!reply || reply->data.is_null()) co_return Dump::fromMap(QStringLiteral("{}"));
  const Json data = reply->data.is_object() ? reply->data.value("data", Json()) : Json();
  if (!data.is_string()) fail(QStringLiteral("The dump reply holds no data text: ") + json::dump(reply->data));
  // "data" is itself JSON text inside the JSON reply, so it is parsed a second time here.
  co_return Dump::fromMap(json::qs(data.get<std::string>()));
}

QCoro::Task<std::vector<SDeviceData>> SettingsRemoteSource::getDumpList() {
  co_await RemoteDB::setEndpoint();
  const RemoteTarget target = RemoteTarget::current();
  const auto reply = co_await RemoteDB::instance().post(QStringLiteral("/getDumpList"), Json(), target.options());
  // A missing reply, a body that is no object and a missing "data" all become null, so the one
  // array check below covers them. An empty array is a valid answer and gives an empty vector.
  const Json data = reply && reply->data.is_object() ? reply->data.value("data", Json()) : Json();
  if (!data.is_array()) fail(QStringLiteral("The dump list reply holds no list"));
  std::vector<SDeviceData> dumps;
  dumps.reserve(data.size());
  for (const Json& entry : data) dumps.push_back(SDeviceData::fromMap(entry));
  co_return dumps;
}

QCoro::Task<> SettingsRemoteSource::saveImageToAppStorage(QString address, std::function<void(QString)> onFailed) {
  const auto path = backgroundImagePath(address);
  // An address that yields no path ends the call quietly, with neither a callback nor a log entry.
  if (!path) co_return;
  // The failure is carried out of the `try` because C++ does not allow `co_await` inside a catch
  // handler, and logging has to be awaited.
  std::exception_ptr error;
  bool badResponse = false;
  try {
    co_await RemoteDB::instance().download(address, *path);
  } catch (const DioException& e) {
    badResponse = e.kind() == DioException::Kind::badResponse;
    error = std::current_exception();
  } catch (...) {
    error = std::current_exception();
  }
  // Tested first because a bad response sets `error` as well; it is reported to the callback and
  // not logged.
  if (badResponse) {
    if (onFailed) onFailed(QStringLiteral("Failed to load background image"));
  } else if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("SettingsRemoteSource"),
                                        QStringLiteral("saveImageToAppStorage"));
  }
}

namespace {

const QString kSettingsRemoteSourceClass = QStringLiteral("SettingsRemoteSource");
const QString kMethod = QStringLiteral("createSettings");

Row settingRow(const QString& key, const QString& value, const QString& apid, const QString& wpid) {
  Row row = Json::object();
  row["name"] = json::utf8(key);
  // A fresh id on each call, so the row describes a new setting and not a change to an existing
  // one.
  row["id"] = json::utf8(OldUtils::getUniqueID());
  row["ap_id"] = json::utf8(apid);
  row["wp_id"] = json::utf8(wpid);
  row["key_name"] = json::utf8(key);
  row["key_value"] = json::utf8(value);
  return row;
}

}  // namespace

// `remote_` is therefore never null, and `createSetting` uses it unchecked.
SettingsRemoteSource::SettingsRemoteSource(std::shared_ptr<DBRemoteSource> remote)
    : remote_(remote ? std::move(remote) : std::make_shared<DBRemoteSourceImpl>()) {}

QCoro::Task<> SettingsRemoteSource::createSetting(QString key, QString value, QString apid, QString wpid) {
  // Capturing by reference holds because the parameters are taken by value and live in this
  // coroutine's frame, which waits here until the lambda is done.
  co_await logged(kSettingsRemoteSourceClass, kMethod, [&]() -> QCoro::Task<> {
    const QString token = SharedDB::instance().read(QStringLiteral("token")).value_or(QString());
    if (token.isEmpty()) {
      // Without a token nothing is sent. With an employee signed in this passes silently; only the
      // case with nobody signed in is logged.
      if (!EmployeeUtils::instance().employeeId()) {
        co_await ExceptionUtils::logRuntime(QStringLiteral("Trying to create a setting with token: null, apid: ") +
                                                apid + QStringLiteral(", wpid:") + wpid,
                                            QString(), kSettingsRemoteSourceClass, kMethod);
      }
      co_return;
    }
    co_await remote_->createRemoteRow(settingRow(key, value, apid, wpid), QStringLiteral("c_base_config"));
  });
}
