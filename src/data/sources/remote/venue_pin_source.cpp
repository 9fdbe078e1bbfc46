#include "data/sources/remote/venue_pin_source.h"

#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"

namespace {

constexpr int kRouteUnknown = 404;

[[noreturn]] void unreachable(TransportFailure failure) {
  throw ServerUnreachableException(AppLocalizations::instance().text(u"authPinServerUnreachable"), failure,
                                   QString());
}

[[noreturn]] void refused(const QString& text) {
  throw std::runtime_error(text.toStdString());
}

VenuePinAnswer answerOf(const Json& body) {
  if (!body.is_object()) refused(AppLocalizations::instance().text(u"authPinErrorsWithApi"));
  if (body.contains("error") && !body["error"].is_null()) {
    const QString message = json::text(body, "message");
    refused(message.isEmpty() ? AppLocalizations::instance().text(u"authPinNotAllowedToLogin") : message);
  }
  const QString match = json::text(body, "match");
  VenuePinAnswer answer;
  const auto settingsPassword = body.find("settingsPassword");
  if (settingsPassword != body.end() && settingsPassword->is_boolean())
    answer.settingsPassword = settingsPassword->get<bool>();
  if (match == QLatin1String("one") && body.value("employee", Json()).is_object()) {
    answer.kind = VenuePinAnswer::Kind::one;
    answer.employee = SEmployee::fromJson(body["employee"]);
  } else if (match == QLatin1String("several")) {
    answer.kind = VenuePinAnswer::Kind::several;
  } else if (match == QLatin1String("wait")) {
    refused(AppLocalizations::instance().text(u"authPinTooManyTries"));
  } else if (match != QLatin1String("none")) {
    refused(AppLocalizations::instance().text(u"authPinErrorsWithApi"));
  }
  return answer;
}

// The venue's server terminal, whose venue server is its own local server
// (a client of another server is none, whatever else it runs).
bool servingTerminal() {
  const SharedDB& prefs = SharedDB::instance();
  return prefs.read(QStringLiteral("is_server_on")) == QStringLiteral("true") &&
         prefs.read(QStringLiteral("is_client_on")) != QStringLiteral("true");
}

}  // namespace

namespace VenuePinSource {

bool applies() {
  const SharedDB& prefs = SharedDB::instance();
  return (prefs.read(QStringLiteral("is_client_on")) == QStringLiteral("true") || servingTerminal()) &&
         RemoteDB::pointsAtLocalServer();
}

QCoro::Task<std::optional<VenuePinAnswer>> check(QString pin, bool settingsPassword) {
  const RemoteTarget target = co_await RemoteTarget::select();
  Json body = Json::object();
  body["pin"] = json::utf8(pin);  // the client's log masks it
  if (settingsPassword) body["settingsPassword"] = true;
  std::optional<DioResponse> reply;
  try {
    reply = co_await RemoteDB::instance().post(QStringLiteral("/employeeByPin"), body, target.options());
  } catch (const DioException& failed) {
    if (failed.statusCode() == kRouteUnknown) co_return std::nullopt;
    if (failed.kind() != DioException::Kind::connectionError) throw;
    if (servingTerminal()) co_return std::nullopt;
    unreachable(failed.transportFailure());
  } catch (const RequestTimeoutException&) {
    if (servingTerminal()) co_return std::nullopt;
    unreachable(TransportFailure::timedOut);
  }
  // No reply: the server refused this terminal's token, and the sign-out
  // that follows is under way.
  if (!reply) refused(AppLocalizations::instance().text(u"authPinNotAllowedToLogin"));
  co_return answerOf(reply->data);
}

}  // namespace VenuePinSource
