/*
 * Plays the partner service through six exact-path handlers on its own server, which serves no
 * account, so other paths get 404. A client logs in for a bearer token, reads the register list,
 * sends tickets, and follows the links in the shifts answer to the X report or the close. Calls
 * after the login check the token first, so a missing one gives 401 before any other error. The
 * token, the counters and the open-shift flag are the state the handlers share.
 */
#include "support/simulated_rekassa.h"

namespace {

const QString kBase = QStringLiteral("/partner/api");
// Built from kBase, which must stay above it: constants in one file are initialised in the order
// they are written.
const QString kRegister = kBase + QStringLiteral("/crs/") + QLatin1String(SimulatedRekassa::kRegisterId);

ScriptedReply unauthorized() {
  return ScriptedReply::ofJson(Json{{"message", "Unauthorized"}}, 401);
}

}  // namespace

// The handlers hold `this`, so the object must stay where it was built and not be copied or moved.
// The shift number 3 in these paths must match the links and the number that shifts() gives out.
SimulatedRekassa::SimulatedRekassa(QString apiKey, QString serial, QString password, QString pin)
    : apiKey_(std::move(apiKey)),
      serial_(std::move(serial)),
      password_(std::move(password)),
      pin_(std::move(pin)) {
  server.on(kBase + QStringLiteral("/auth/login"), [this](const RecordedRequest& r) { return login(r); });
  server.on(kBase + QStringLiteral("/crs"), [this](const RecordedRequest& r) { return registers(r); });
  server.on(kRegister + QStringLiteral("/tickets"), [this](const RecordedRequest& r) { return ticket(r); });
  server.on(kRegister + QStringLiteral("/shifts"), [this](const RecordedRequest& r) { return shifts(r); });
  server.on(kRegister + QStringLiteral("/shifts/3/reports/x"),
            [this](const RecordedRequest& r) { return report(r, "X"); });
  server.on(kRegister + QStringLiteral("/shifts/3/close"),
            [this](const RecordedRequest& r) { return report(r, "Z"); });
}

bool SimulatedRekassa::authorized(const RecordedRequest& request) const {
  // Without the empty check, a bare "Bearer " header would pass before the first login.
  return !token_.isEmpty() &&
         request.header(QStringLiteral("authorization")) == QStringLiteral("Bearer ") + token_;
}

ScriptedReply SimulatedRekassa::login(const RecordedRequest& request) {
  const Json body = request.json();
  // The partner key is checked before the register's credentials, so a wrong key gives 403 even
  // with a right password. A failed login leaves the current token valid.
  if (request.method != QLatin1String("POST") ||
      request.query.queryItemValue(QStringLiteral("apiKey")) != apiKey_) {
    return ScriptedReply::ofJson(Json{{"error", "invalid partner key"}}, 403);
  }
  if (json::text(body, "number") != serial_ || json::text(body, "password") != password_) {
    return ScriptedReply::ofJson(Json{{"message", "Неверный номер или пароль кассы"}}, 400);
  }
  // Each login ends the previous one: after the second, "rk-token-2" is valid and "rk-token-1"
  // gets 401. The token is sent as plain text, not as JSON.
  token_ = QStringLiteral("rk-token-%1").arg(++logins_);
  ScriptedReply reply;
  reply.body = token_.toUtf8();
  reply.contentType = "text/plain";
  return reply;
}

ScriptedReply SimulatedRekassa::registers(const RecordedRequest& request) const {
  if (!authorized(request)) return unauthorized();
  const Json role{{"cashRegister", {{"id", 42}, {"serialNumber", json::utf8(serial_)}}},
                  {"roles", {"CASHIER"}}};
  return ScriptedReply::ofJson(Json{{"_embedded", {{"userCashRegisterRoles", Json::array({role})}}}});
}

ScriptedReply SimulatedRekassa::ticket(const RecordedRequest& request) {
  if (!authorized(request)) return unauthorized();
  // A ticket without a request id is refused before the counter moves, so numbers have no gaps:
  // the first accepted ticket is T-1, the next T-2. The id's value is not compared with earlier
  // ones.
  if (request.header(QStringLiteral("x-request-id")).isEmpty()) {
    return ScriptedReply::ofJson(Json{{"message", "X-Request-ID is required"}}, 400);
  }
  ++tickets_;
  return ScriptedReply::ofJson(Json{{"id", tickets_},
                                    {"ticketNumber", json::utf8(QStringLiteral("T-%1").arg(tickets_))},
                                    {"qrCode", "QR"}});
}

ScriptedReply SimulatedRekassa::shifts(const RecordedRequest& request) const {
  if (!authorized(request)) return unauthorized();
  const QString host = reportHost_.isEmpty() ? server.baseUrl() : reportHost_;
  Json links = Json::object();
  // After closeShift() the links object stays but is empty, which is how a client sees that there
  // is no report to fetch.
  if (shiftOpen_) {
    links["xReport"]["href"] = json::utf8(host + kRegister + QStringLiteral("/shifts/3/reports/x"));
    links["close"]["href"] = json::utf8(host + kRegister + QStringLiteral("/shifts/3/close"));
  }
  const Json shift{{"shiftNumber", 3}, {"open", shiftOpen_}, {"_links", links}};
  return ScriptedReply::ofJson(Json{{"_embedded", {{"shifts", Json::array({shift})}}}});
}

// Serves both the X report and the close, told apart by `kind`. A "Z" answer doesn't change
// shiftOpen_; the test calls closeShift() when the shift is to appear closed.
ScriptedReply SimulatedRekassa::report(const RecordedRequest& request, const char* kind) const {
  if (!authorized(request)) return unauthorized();
  if (request.header(QStringLiteral("cash-register-password")) != pin_) {
    return ScriptedReply::ofJson(Json{{"message", "Неверный пароль кассы"}}, 403);
  }
  return ScriptedReply::ofJson(
      Json{{"shiftNumber", 3}, {"kind", kind}, {"sell", {{"bills", "1500"}, {"coins", 50}}}});
}
