#include "data/sources/remote/partner_portal_employee_source.h"

#include <stdexcept>

#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"

namespace {

// The reply's "error" as text: "null" when the body holds none. A body that
// cannot be asked for a member (a list, a plain text) is a type error.
[[noreturn]] void failEmployeeCall(const QString& prefix, const Json& body) {
  if (body.is_null()) throw PartnerPortalException(prefix + QStringLiteral("null"));
  if (!body.is_object()) throw std::runtime_error("type error: the reply is not an object: " + json::utf8(json::dump(body)));
  const auto it = body.find("error");
  throw PartnerPortalException(prefix + (it == body.end() ? QStringLiteral("null") : json::textForm(*it)));
}

bool employeeCallSucceeded(const Json& body) {
  if (!body.is_object()) return false;
  const auto data = body.find("data");
  if (data == body.end() || !data->is_object()) return false;
  const auto message = data->find("message");
  return message != data->end() && message->is_string() && message->get<std::string>() == "success";
}

QString employeePath(const char* call) { return QStringLiteral("/partner/subaccess/") + QLatin1String(call); }

}  // namespace

QCoro::Task<Json> PartnerEmployeesRemoteSource::send(QString path, std::optional<Json> body) {
  const std::optional<QString> token = co_await token_.readReloaded();
  if (!token) throw PartnerPortalException(QStringLiteral("Partner token is not available"));
  co_await RemoteDB::setEndpoint();
  const std::shared_ptr<DioClient> client = backOffice_();
  RequestOptions options = partnerCallOptions(*token, client->baseUrl());
  // Every refusal is told by the page that asked, in its own words.
  options.callerTellsRefusal = true;
  std::optional<DioResponse> reply;
  if (body)
    reply = co_await client->post(path, std::move(*body), options);
  else
    reply = co_await client->get(path, options);
  if (!reply) throw PartnerPortalException(QStringLiteral("Authorization failed"));
  co_return reply->data;
}

QCoro::Task<> PartnerEmployeesRemoteSource::write(QString path, Json body, QString prefix) {
  const Json reply = co_await send(std::move(path), std::move(body));
  if (!employeeCallSucceeded(reply)) failEmployeeCall(prefix, reply);
}

QCoro::Task<std::vector<PartnerEmployee>> PartnerEmployeesRemoteSource::fetchAll() {
  const Json reply = co_await send(employeePath("list"), std::nullopt);
  if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) {
    failEmployeeCall(QStringLiteral("Failed to load partner employees: "), reply);
  }
  std::vector<PartnerEmployee> employees;
  employees.reserve(reply["data"].size());
  for (const Json& element : reply["data"]) {
    if (!element.is_object()) throw std::runtime_error("type error: a list element is not an object");
    employees.push_back(codec_.decode(element));
  }
  co_return employees;
}

QCoro::Task<> PartnerEmployeesRemoteSource::invite(InvitePartnerEmployeeFormData form) {
  Json body = Json::object();
  body["email"] = json::utf8(form.email);
  body["phone"] = json::utf8(form.phone);
  body["role_id"] = form.accessType.id;
  co_await write(employeePath("invite"), std::move(body), QStringLiteral("Failed to invite partner employee: "));
}

QCoro::Task<> PartnerEmployeesRemoteSource::revoke(qint64 userId) {
  Json body = Json::object();
  body["user_id"] = userId;
  co_await write(employeePath("revoke"), std::move(body), QStringLiteral("Failed to revoke partner employee: "));
}

QCoro::Task<> PartnerEmployeesRemoteSource::setRole(qint64 userId, qint64 accessTypeId) {
  Json body = Json::object();
  body["user_id"] = userId;
  body["role_id"] = accessTypeId;
  co_await write(employeePath("set-role"), std::move(body), QStringLiteral("Failed to change employee access type: "));
}
