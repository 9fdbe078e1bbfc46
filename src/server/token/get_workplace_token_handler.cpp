/*
 * Gives a terminal a new token for the workplace whose id it sends. handle loads the live row, and
 * mayIssueFor decides from the caller's own token, the caller's rights or the workplace's password
 * whether a token may be made. Only the outcome `issue` goes on to make the token, store it in
 * cookie_key, note it and settle the throttle. The other outcomes return an error and leave the
 * row as it was.
 */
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
#include "server/token/sign_in_throttle.h"

namespace {

// CRYPTO_memcmp takes the same time wherever the bytes differ, but it needs two buffers of equal
// length, so the sizes are compared first.
bool sameSecret(const QByteArray& a, const QByteArray& b) {
  return a.size() == b.size() &&
         CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

// `held` means that the password was right but the workplace's saved token is still in force;
// `braked` means that the password was not compared at all.
enum class WorkplaceIssue { issue, refused, braked, held };

// The terminal's own token (the workplace renewing it) or an employee who
// may change the settings (a terminal being made this workplace) replaces
// the one the workplace holds. The workplace's password, from anyone else,
// goes through the brake, and rotates no token: it opens a workplace that no
// terminal holds, never one whose till is signed in.
QCoro::Task<WorkplaceIssue> mayIssueFor(const LocalServerServices& services, const LocalServerRequest& request,
                                        const Json& body, const Row& workplace) {
  LocalDB& db = services.db();
  const QString caller = request.bearerToken();
  const QString id = json::text(workplace, "id");
  const QString callerWorkplace = co_await LocalServerTokens::workplaceOf(db, caller);
  // A renewal by the workplace itself, like the employee's right below, returns before the
  // throttle is touched, so neither needs a password nor adds to a count.
  if (callerWorkplace == id) co_return WorkplaceIssue::issue;
  const QString employee = co_await LocalServerTokens::employeeOf(db, caller);
  if (co_await WriteRights::employeeHolds(employee, &ApplicationRights::posInterfaceSettings))
    co_return WorkplaceIssue::issue;
  const Json password = body.value("password", Json());
  const Json stored = workplace.value("password", Json());
  // A request without a password, or a row whose stored password is not a text, is refused without
  // being counted as a wrong guess.
  if (!password.is_string() || !stored.is_string() || password.get_ref<const std::string&>().empty())
    co_return WorkplaceIssue::refused;
  SignInThrottle& throttle = services.throttle();
  SignInThrottle::Check check;
  check.kind = QStringLiteral("workplace");
  check.address = SignInThrottle::addressOf(request.peer);
  // The employee comes first: a token of employee 5 counts as "e:5", otherwise one of workplace 2
  // as "w:2". A caller with neither leaves the holder empty and is known by address and target.
  check.holder = !employee.isEmpty()       ? QStringLiteral("e:") + employee
                 : !callerWorkplace.isEmpty() ? QStringLiteral("w:") + callerWorkplace
                                              : QString();
  check.target = QStringLiteral("w:") + id;
  check.knownTarget = true;
  if (!throttle.allows(check)) co_return WorkplaceIssue::braked;
  // Stored as the sign-in stores it.
  const QString encoded = PinEncoding::encodePin(json::qs(password.get<std::string>()));
  if (!sameSecret(encoded.toUtf8(), QByteArray::fromStdString(stored.get<std::string>()))) {
    throttle.failed(check);
    co_return WorkplaceIssue::refused;
  }
  throttle.succeeded(check);
  // Asked only after the password matched, so a caller with a wrong one is told of the refusal and
  // not that the workplace is in use.
  if (co_await LocalServerTokens::isTokenSaved(db, json::text(workplace, "cookie_key"))) co_return WorkplaceIssue::held;
  co_return WorkplaceIssue::issue;
}

}  // namespace

QCoro::Task<LocalServerReply> GetWorkplaceTokenHandler::handle(const LocalServerServices& services,
                                                               LocalServerRequest request) {
  const Json body = CoreServerFunctions::decode(request.body);
  // A body that is not an object gives a null id, which is answered below as an invalid id, the
  // same as a missing one.
  const Json id = body.is_object() ? body.value("id", Json()) : Json();
  Json args = Json::array();
  // The id is bound as text whether the client sent a number or a string.
  args.push_back(json::utf8(json::textForm(id)));
  const Rows rows = co_await services.db().rawQuery(
      QStringLiteral("SELECT * FROM t_workplace where id=? AND (NOT mark_deleted)"), args);
  if (id.is_null() || rows.empty()) co_return badResponse(BadResponseType::idIsInvalid);
  // The reference points into `rows`, which lives in the coroutine's frame and so outlasts the
  // waits below; `rows` must not be changed while it is used.
  const Row& row = rows.front();
  switch (co_await mayIssueFor(services, request, body, row)) {
    case WorkplaceIssue::issue:
      break;
    case WorkplaceIssue::refused:
      co_return badResponse(BadResponseType::badRequest, QStringLiteral("no right to sign in the workplace"));
    case WorkplaceIssue::braked:
      co_return badResponse(BadResponseType::badRequest,
                            QStringLiteral("too many wrong passwords, try again later"));
    case WorkplaceIssue::held:
      co_return badResponse(BadResponseType::badRequest,
                            QStringLiteral("the workplace is signed in on another terminal"));
  }
  const QString token = co_await LocalServerTokenMaker::make(
      services, LocalServerTokenMaker::payloadFor(QStringLiteral("workplace"), json::text(row, "id")));
  Json update = Json::array();
  update.push_back(json::utf8(token));
  update.push_back(row["id"]);
  // The token is stored before the reply is built, so a failed update that throws sends no token
  // to the client.
  co_await services.db().rawUpdate(QStringLiteral("UPDATE t_workplace SET cookie_key = ? WHERE id = ?"),
                                   update);
  co_await LocalServerTokens::noteIssued(QStringLiteral("t_workplace"), json::text(row, "id"));
  services.throttle().settle(QStringLiteral("w:") + json::text(row, "id"), SignInThrottle::addressOf(request.peer));

  Json reply = Json::object();
  reply["token"] = json::utf8(token);
  const std::optional<QString> accid =
      services.preference ? services.preference(QStringLiteral("accid")) : std::nullopt;
  // An absent accid is a JSON null in this reply, unlike the quoted "null" of the password
  // sign-in.
  reply["accid"] = accid ? Json(json::utf8(*accid)) : Json();
  reply["apid"] = row.value("apid", Json());
  reply["wpid"] = row.value("id", Json());
  reply["employeeid"] = "0";
  co_return LocalServerReply::json(reply);
}
