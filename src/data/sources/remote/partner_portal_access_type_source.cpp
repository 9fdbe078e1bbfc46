#include "data/sources/remote/partner_portal_access_type_source.h"

#include <stdexcept>

#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"

namespace {

QString rolePath(PartnerAccessTypeId id, const char* tail) {
  return QStringLiteral("/partner/subaccess/role/%1/").arg(id.value) + QLatin1String(tail);
}

// The reply's "error" as text: "null" when the body holds none. A body that
// cannot be asked for a member (a list, a plain text) is a type error.
[[noreturn]] void failAccessCall(const QString& prefix, const Json& body) {
  if (body.is_null()) throw PartnerPortalException(prefix + QStringLiteral("null"));
  if (!body.is_object()) throw std::runtime_error("type error: the reply is not an object: " + json::utf8(json::dump(body)));
  const auto it = body.find("error");
  throw PartnerPortalException(prefix + (it == body.end() ? QStringLiteral("null") : json::textForm(*it)));
}

const Json& objectsIn(const Json& list) {
  for (const Json& element : list) {
    if (!element.is_object()) throw std::runtime_error("type error: a list element is not an object");
  }
  return list;
}

Json nameBody(const QString& name) {
  Json body = Json::object();
  body["name"] = json::utf8(name);
  return body;
}

bool saidSuccess(const Json& body) {
  if (!body.is_object()) return false;
  const auto data = body.find("data");
  if (data == body.end() || !data->is_object()) return false;
  const auto message = data->find("message");
  return message != data->end() && message->is_string() && message->get<std::string>() == "success";
}

}  // namespace

QCoro::Task<Json> PartnerAccessTypesRemoteSource::send(Method method, QString path, Json body) {
  const std::optional<QString> token = co_await token_.readReloaded();
  if (!token) throw PartnerPortalException(QStringLiteral("Partner token is not available"));
  co_await RemoteDB::setEndpoint();
  const std::shared_ptr<DioClient> client = backOffice_();
  const RequestOptions options = partnerCallOptions(*token, client->baseUrl());
  std::optional<DioResponse> reply;
  switch (method) {
    case Method::get:
      reply = co_await client->get(path, options);
      break;
    case Method::post:
      reply = co_await client->post(path, std::move(body), options);
      break;
    case Method::put:
      reply = co_await client->put(path, std::move(body), options);
      break;
    case Method::remove:
      reply = co_await client->deleteRequest(path, options);
      break;
  }
  if (!reply) throw PartnerPortalException(QStringLiteral("Authorization failed"));
  co_return reply->data;
}

QCoro::Task<> PartnerAccessTypesRemoteSource::write(Method method, QString path, Json body, QString prefix) {
  const Json reply = co_await send(method, std::move(path), std::move(body));
  if (!saidSuccess(reply)) failAccessCall(prefix, reply);
}

QCoro::Task<std::vector<PartnerAccessType>> PartnerAccessTypesRemoteSource::fetchAllTypes() {
  const Json reply = co_await send(Method::get, QStringLiteral("/partner/subaccess/roles"));
  if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) {
    failAccessCall(QStringLiteral("Failed to load all access types: "), reply);
  }
  std::vector<PartnerAccessType> types;
  for (const Json& element : objectsIn(reply["data"])) types.push_back(types_.decode(element));
  co_return types;
}

QCoro::Task<std::vector<PartnerAccessGroupDto>> PartnerAccessTypesRemoteSource::fetchPermissions() {
  const Json reply = co_await send(Method::get, QStringLiteral("/partner/subaccess/permissions"));
  if (!reply.is_array()) failAccessCall(QStringLiteral("Failed to load available permissions: "), reply);
  std::vector<PartnerAccessGroupDto> groups;
  for (const Json& element : objectsIn(reply)) groups.push_back(PartnerAccessGroupDto::fromJson(element));
  co_return groups;
}

QCoro::Task<PartnerAccessGroups> PartnerAccessTypesRemoteSource::fetchAccessTypePermissions(PartnerAccessTypeId id) {
  const Json reply = co_await send(Method::get, rolePath(id, "permissions"));
  if (!reply.is_array()) failAccessCall(QStringLiteral("Failed to load access type permissions: "), reply);
  PartnerAccessGroups groups;
  for (const Json& element : objectsIn(reply)) groups.push_back(groups_.decode(element));
  co_return groups;
}

QCoro::Task<PartnerAccessTypeId> PartnerAccessTypesRemoteSource::createAccessType(QString name) {
  const Json reply = co_await send(Method::post, QStringLiteral("/partner/subaccess/role/create"), nameBody(name));
  if (reply.is_object() && reply.contains("meta") && reply["meta"].is_object()) {
    const Json& meta = reply["meta"];
    if (meta.contains("id") && meta["id"].is_number_integer()) co_return PartnerAccessTypeId{meta["id"].get<qint64>()};
  }
  failAccessCall(QStringLiteral("Failed to create access type: "), reply);
}

QCoro::Task<> PartnerAccessTypesRemoteSource::updateAccessType(PartnerAccessTypeId id, QString name) {
  co_await write(Method::put, rolePath(id, "update"), nameBody(name), QStringLiteral("Failed to update access type: "));
}

QCoro::Task<> PartnerAccessTypesRemoteSource::updateAccessTypePermissions(PartnerAccessTypeId id,
                                                                         PartnerAccessGroups groups) {
  Json tree = Json::array();
  for (const PartnerAccessGroup& group : groups) tree.push_back(groups_.encode(group));
  // The tree goes as JSON text, sent as it stands.
  co_await write(Method::put, rolePath(id, "permissions/update"), Json(json::utf8(json::dump(tree))),
                 QStringLiteral("Failed to update access type permissions: "));
}

QCoro::Task<> PartnerAccessTypesRemoteSource::deleteAccessType(PartnerAccessTypeId id) {
  co_await write(Method::remove, rolePath(id, "delete"), Json(), QStringLiteral("Failed to delete access type: "));
}
