#include "server/token/get_workplace_token_handler.h"

#include <openssl/crypto.h>

#include "core/json/json.h"
#include "data/db/local_db.h"
#include "domain/rights/pin_encoding.h"
#include "server/core/bad_response.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/core/write_rights.h"
#include "server/local_server_tokens.h"
#include "server/token/local_server_token_maker.h"

namespace {

bool sameSecret(const QByteArray& a, const QByteArray& b) {
  return a.size() == b.size() &&
         CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

// A new token of a workplace retires the one its terminal holds: only that
// terminal itself, someone who may change the settings, or one who knows the
// workplace's password may ask for it.
QCoro::Task<bool> mayIssueFor(const LocalServerServices& services, const LocalServerRequest& request,
                              const Json& body, const Row& workplace) {
  LocalDB& db = services.db();
  const QString caller = request.bearerToken();
  const QString id = json::text(workplace, "id");
  if (co_await LocalServerTokens::workplaceOf(db, caller) == id) co_return true;
  const QString employee = co_await LocalServerTokens::employeeOf(db, caller);
  if (co_await WriteRights::employeeHolds(employee, &ApplicationRights::posInterfaceSettings)) co_return true;
  const Json password = body.value("password", Json());
  const Json stored = workplace.value("password", Json());
  if (!password.is_string() || !stored.is_string() || password.get_ref<const std::string&>().empty())
    co_return false;
  // Stored as the sign-in stores it.
  const QString encoded = PinEncoding::encodePin(json::qs(password.get<std::string>()));
  co_return sameSecret(encoded.toUtf8(), QByteArray::fromStdString(stored.get<std::string>()));
}

}  // namespace

QCoro::Task<LocalServerReply> GetWorkplaceTokenHandler::handle(const LocalServerServices& services,
                                                               LocalServerRequest request) {
  const Json body = CoreServerFunctions::decode(request.body);
  const Json id = body.is_object() ? body.value("id", Json()) : Json();
  Json args = Json::array();
  args.push_back(json::utf8(json::textForm(id)));
  const Rows rows = co_await services.db().rawQuery(
      QStringLiteral("SELECT * FROM t_workplace where id=? AND (NOT mark_deleted)"), args);
  if (id.is_null() || rows.empty()) co_return badResponse(BadResponseType::idIsInvalid);
  const Row& row = rows.front();
  if (!co_await mayIssueFor(services, request, body, row))
    co_return badResponse(BadResponseType::badRequest, QStringLiteral("no right to sign in the workplace"));
  const QString token = co_await LocalServerTokenMaker::make(
      services, LocalServerTokenMaker::payloadFor(QStringLiteral("workplace"), json::text(row, "id")));
  Json update = Json::array();
  update.push_back(json::utf8(token));
  update.push_back(row["id"]);
  co_await services.db().rawUpdate(QStringLiteral("UPDATE t_workplace SET cookie_key = ? WHERE id = ?"),
                                   update);
  co_await LocalServerTokens::noteIssued(QStringLiteral("t_workplace"), json::text(row, "id"));

  Json reply = Json::object();
  reply["token"] = json::utf8(token);
  const std::optional<QString> accid =
      services.preference ? services.preference(QStringLiteral("accid")) : std::nullopt;
  reply["accid"] = accid ? Json(json::utf8(*accid)) : Json();
  reply["apid"] = row.value("apid", Json());
  reply["wpid"] = row.value("id", Json());
  reply["employeeid"] = "0";
  co_return LocalServerReply::json(reply);
}
