#include "data/sources/remote/upload_remote_source.h"

#include "core/clock.h"
#include "data/db/dio_client.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"

namespace {

bool isSuccessUploadRemoteSource(const std::optional<DioResponse>& reply) {
  return reply && reply->data.is_object() && reply->data.value("message", Json()) == "success";
}

Json tableBody(const QString& table, const Json& data) {
  Json body = Json::object();
  body["table"] = json::utf8(table);
  body["data"] = data;
  return body;
}

// Values that JSON cannot hold as they are (a blob) travel as their text.
Json sendable(const Row& row) {
  Json out = Json::object();
  for (auto it = row.begin(); it != row.end(); ++it) {
    if (it.key() == "idlink") continue;
    if (it->is_binary()) {
      const auto& bytes = it->get_binary();
      out[it.key()] = std::string(bytes.begin(), bytes.end());
    } else {
      out[it.key()] = *it;
    }
  }
  return out;
}

Json dumpBody(const QByteArray& bytes) {
  Json body = Json::object();
  body["account"] = json::utf8(SharedDB::instance().read(QStringLiteral("accountName")).value_or(QString()));
  body["dt"] = json::utf8(Clock::instance().now().toString(QStringLiteral("yyyy_MM_dd HH:mm:ss")));
  body["data"] = bytes.toBase64().toStdString();
  return body;
}

}  // namespace

QCoro::Task<bool> UploadRemoteSource::createRows(QString table, Rows rows) {
  Json data = Json::array();
  for (const Row& row : rows) data.push_back(sendable(row));
  const RemoteTarget target = co_await RemoteTarget::select(true);
  co_return isSuccessUploadRemoteSource(co_await RemoteDB::instance().post(QStringLiteral("/create"), tableBody(table, data),
                                                         target.options()));
}

QCoro::Task<bool> UploadRemoteSource::updateRow(QString table, Row row) {
  const RemoteTarget target = co_await RemoteTarget::select(true);
  co_return isSuccessUploadRemoteSource(co_await RemoteDB::instance().put(QStringLiteral("/update"), tableBody(table, sendable(row)),
                                                        target.options()));
}

QCoro::Task<bool> UploadRemoteSource::sendShift(Row data, bool create) {
  co_await RemoteDB::setEndpointSync();
  const RemoteTarget target{RemoteDB::instance().baseUrl(),
                            SharedDB::instance().read(QStringLiteral("tokenSync")).value_or(QString())};
  const Json body = tableBody(QStringLiteral("d_changes"), data);
  if (create) co_return isSuccessUploadRemoteSource(co_await RemoteDB::instance().post(QStringLiteral("/create"), body, target.options()));
  co_return isSuccessUploadRemoteSource(co_await RemoteDB::instance().put(QStringLiteral("/update"), body, target.options()));
}

QCoro::Task<bool> UploadRemoteSource::addLocalServerDump(QByteArray bytes) {
  co_await RemoteDB::setEndpointSync();
  const RemoteTarget target{RemoteDB::instance().baseUrl(),
                            SharedDB::instance().read(QStringLiteral("tokenSync")).value_or(QString())};
  const auto reply =
      co_await RemoteDB::instance().post(QStringLiteral("/addLocalDump"), dumpBody(bytes), target.options(), true);
  if (!reply) co_return false;
  const auto error = reply->data.is_object() ? reply->data.find("error") : reply->data.end();
  co_return !reply->data.is_object() || error == reply->data.end() || error->is_null();
}
