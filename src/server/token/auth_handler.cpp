/*
 * Turns a sign-in request into a fresh token for an employee or a workplace. login checks the
 * shape of the body, asks the throttle, and hands the name before the first dot to getResponse,
 * which looks for an employee first and a workplace second. A match goes through storeToken, which
 * writes the new token into the row before the reply text is put together. The throttle has to be
 * asked before the password is looked at, and told afterwards whether the attempt failed or
 * succeeded.
 */
#include "server/token/auth_handler.h"

#include <QRegularExpression>

#include <stdexcept>

#include "core/json/json.h"
#include "data/db/local_db.h"
#include "domain/rights/pin_encoding.h"
#include "server/core/bad_response.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/local_server_tokens.h"
#include "server/token/local_server_token_maker.h"
#include "server/token/sign_in_throttle.h"

namespace {

QString quotedText(const QString& text) {
  return json::dump(Json(json::utf8(text)));
}

// Numeric ids go out bare, as the clients read them; anything else stays a
// JSON text, so that a stored value can never change the reply's shape.
QString bare(const Json& value) {
  static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
  if (value.is_null()) return QStringLiteral("null");
  const QString text = json::textForm(value);
  // A stored 17 goes out as 17, while 12a goes out in quotes as "12a".
  return number.match(text).hasMatch() ? text : quotedText(text);
}

// Token and accid are quoted here, but apid, wpid and employeeId are spliced in as they stand.
// Callers must pass finished JSON for these: the result of bare, null, or a text that brings its
// own quotes. An absent accid becomes the quoted text "null".
QString replyText(const QString& token, const std::optional<QString>& accid, const QString& apid,
                  const QString& wpid, const QString& employeeId) {
  return QStringLiteral("{\"token\": ") + quotedText(token) + QStringLiteral(", \"accid\": ") +
         quotedText(accid.value_or(QStringLiteral("null"))) + QStringLiteral(", \"apid\": ") + apid +
         QStringLiteral(", \"wpid\": ") + wpid + QStringLiteral(", \"employeeid\": ") + employeeId +
         QLatin1Char('}');
}

Json args(const QString& value) {
  Json list = Json::array();
  list.push_back(json::utf8(value));
  return list;
}

// Only the row's side is upper-cased here, so the caller must pass `wanted` in upper case already.
// The first matching row wins.
std::optional<Row> sameName(const Rows& rows, const char* column, const QString& wanted) {
  for (const Row& row : rows) {
    if (json::text(row, column).toUpper() == wanted) return row;
  }
  return std::nullopt;
}

// The table name is joined into the SQL text, so it must be a constant of the calling code and
// never request data; the token and id are bound as values.
QCoro::Task<QString> storeToken(const LocalServerServices& services, QString table, QString kind, Json id,
                                QString address) {
  const QString token = co_await LocalServerTokenMaker::make(
      services, LocalServerTokenMaker::payloadFor(kind, json::textForm(id)));
  Json values = Json::array();
  values.push_back(json::utf8(token));
  values.push_back(id);
  co_await services.db().rawUpdate(
      QStringLiteral("UPDATE ") + table + QStringLiteral(" SET cookie_key = ? WHERE id = ?"), values);
  co_await LocalServerTokens::noteIssued(table, json::textForm(id));
  if (services.signInThrottle) {
    // Employee 5 becomes "e:5" and workplace 5 becomes "w:5", so equal ids from the two tables do
    // not share a count.
    const QString holder = (kind == QLatin1String("employee") ? QStringLiteral("e:") : QStringLiteral("w:")) +
                           json::textForm(id);
    services.signInThrottle->settle(holder, address);
  }
  co_return token;
}

// The part of a login after its first dot names the account: that of this
// server's own login. A server whose login names no account checks only
// the name.
bool sameAccount(const QString& account, const QString& serverLogin) {
  // Only the first dot splits: with the server login "main.shop" the account is "shop", so "SHOP"
  // passes and "shop2" does not; "a.b.c" gives "b.c".
  const qsizetype dot = serverLogin.indexOf(QLatin1Char('.'));
  if (dot < 0) return true;
  return account.compare(serverLogin.mid(dot + 1), Qt::CaseInsensitive) == 0;
}

// Whether the name is that of an employee or a workplace that may sign in:
// the throttle keeps such a login's count for good.
QCoro::Task<bool> namesSomeone(LocalDB& db, QString name) {
  const QString wanted = name.toUpper();
  // The column may be absent, and a query naming it would then fail, so the condition is added
  // only when it exists. coalesce counts a null mark as not deleted.
  const bool marked = co_await CoreServerFunctions::checkFieldExistence(db, QStringLiteral("s_employee"),
                                                                        QStringLiteral("mark_deleted"));
  const Rows employees =
      co_await db.rawQuery(QStringLiteral("SELECT name FROM s_employee WHERE isuser") +
                           (marked ? QStringLiteral(" AND NOT coalesce(mark_deleted, 0)") : QString()));
  if (sameName(employees, "name", wanted)) co_return true;
  const Rows workplaces =
      co_await db.rawQuery(QStringLiteral("SELECT login FROM t_workplace WHERE (NOT mark_deleted)"));
  co_return sameName(workplaces, "login", wanted).has_value();
}

}  // namespace

QCoro::Task<std::optional<QString>> AuthHandler::getResponse(const LocalServerServices& services,
                                                             QString name, QString password,
                                                             QString address) {
  const std::optional<QString> accid =
      services.preference ? services.preference(QStringLiteral("accid")) : std::nullopt;
  const QString encoded = PinEncoding::encodePin(password);
  const QString wanted = name.toUpper();
  LocalDB& db = services.db();

  // A deleted employee signs in no more (where the table marks deletions).
  const bool marked =
      co_await CoreServerFunctions::checkFieldExistence(db, QStringLiteral("s_employee"), QStringLiteral("mark_deleted"));
  const QString live = marked ? QStringLiteral(" AND NOT coalesce(mark_deleted, 0)") : QString();
  // SQL narrows the rows by encoded password and sameName then picks by name, so employees sharing
  // a password are still told apart.
  const Rows employees = co_await db.rawQuery(
      QStringLiteral("SELECT id, name FROM s_employee WHERE password=? AND isuser") + live, args(encoded));
  if (const std::optional<Row> employee = sameName(employees, "name", wanted)) {
    const QString token = co_await storeToken(services, QStringLiteral("s_employee"),
                                              QStringLiteral("employee"), (*employee)["id"], address);
    co_return replyText(token, accid, QStringLiteral("null"), QStringLiteral("null"),
                        bare((*employee)["id"]));
  }

  const Rows workplaces = co_await db.rawQuery(
      QStringLiteral("SELECT id, login, apid FROM t_workplace WHERE password=? AND (NOT mark_deleted)"),
      args(encoded));
  const std::optional<Row> workplace = sameName(workplaces, "login", wanted);
  // A wrong name, a wrong password and a deleted row all end here with the same empty result, so
  // login cannot tell them apart in its answer.
  if (!workplace) co_return std::nullopt;
  const QString token = co_await storeToken(services, QStringLiteral("t_workplace"),
                                            QStringLiteral("workplace"), (*workplace)["id"], address);
  // The quotes are part of the argument because replyText adds none: workplace 3 with apid 7 gives
  // "apid": 7, "wpid": 3, "employeeid": "0".
  co_return replyText(token, accid, bare((*workplace)["apid"]), bare((*workplace)["id"]),
                      QStringLiteral("\"0\""));
}

QCoro::Task<LocalServerReply> AuthHandler::login(const LocalServerServices& services,
                                                 LocalServerRequest request) {
  Json body;
  try {
    body = CoreServerFunctions::decode(request.body);
  } catch (const Json::parse_error&) {
    // The decoder quotes what it last read, which may be the password.
    throw std::invalid_argument("the sign-in body is not JSON");
  }
  if (!body.is_object() || !body.contains("login") || !body["login"].is_string()) {
    throw std::invalid_argument("login must be a text");
  }
  const QString login = json::qs(body["login"].get<std::string>());
  const qsizetype dot = login.indexOf(QLatin1Char('.'));
  // A login without a dot names no account. It is refused before the throttle is asked, so it adds
  // to no count; an empty password further down is treated likewise.
  if (dot < 0) co_return badResponse(BadResponseType::incorrectLoginWorkplace);
  // A missing password and an explicit null both become null here and get the ordinary refusal,
  // while a number or an object is an invalid argument.
  const Json password = body.value("password", Json());
  if (!password.is_null() && !password.is_string()) throw std::invalid_argument("password must be a text");
  if (password.is_null() || password.get<std::string>().empty())
    co_return badResponse(BadResponseType::incorrectLogin);
  // Guesses are slowed per address and per login; one made while its wait
  // runs is refused without its password being looked at.
  SignInThrottle& throttle = services.throttle();
  const QString address = SignInThrottle::addressOf(request.peer);
  // The answer is the same as for a wrong password, so the caller does not learn from it that the
  // wait is running.
  if (!throttle.allows(address, login)) co_return badResponse(BadResponseType::incorrectLogin);
  std::optional<QString> reply;
  const bool ofThisAccount = sameAccount(login.mid(dot + 1), services.pref(QStringLiteral("login")));
  // A login of another account skips the password lookup but still ends in the failure branch
  // below and is counted there, with `known` false.
  if (ofThisAccount) {
    reply = co_await getResponse(services, login.left(dot), json::qs(password.get<std::string>()), address);
  }
  if (!reply) {
    const bool known = ofThisAccount && co_await namesSomeone(services.db(), login.left(dot));
    throttle.failed(address, login, known);
    co_return badResponse(BadResponseType::incorrectLogin);
  }
  throttle.succeeded(address, login);
  // storeToken has already settled the row's own holder, such as "e:5"; this settles the target
  // under which the typed login is counted.
  throttle.settle(SignInThrottle::signIn(address, login).target, address);
  LocalServerReply answer;
  answer.body = reply->toUtf8();
  co_return answer;
}
