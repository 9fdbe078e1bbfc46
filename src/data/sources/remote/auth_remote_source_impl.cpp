#include "data/sources/remote/auth_remote_source_impl.h"

#include <QDateTime>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"
#include "data/db/dio_client_errors.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/employee_loader.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"

namespace {

const QString kAuthRemoteSourceClass = QStringLiteral("AuthRemoteSourceImpl");

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

bool isTransportError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const DioException&) {
    return true;
  } catch (const RequestTimeoutException&) {
    return true;
  } catch (const RequestCancelledException&) {
    return true;
  } catch (const SignInRefused&) {
    return true;  // the sign-in screen shows it; not an error of the terminal
  } catch (...) {
    return false;
  }
}

QCoro::Task<> log(std::exception_ptr error, QString method) {
  co_await ExceptionUtils::logRuntime(error, QString(), kAuthRemoteSourceClass, method);
}

QCoro::Task<> writeAuthRemoteSource(const char* key, QString value) {
  co_await SharedDB::instance().write(QString::fromLatin1(key), std::move(value));
}

Json bodyOf(const std::optional<DioResponse>& reply) { return reply ? reply->data : Json(); }

bool has(const Json& body, const char* key) { return body.is_object() && body.contains(key); }

// A text of the reply, or `fallback` when the key is absent or null.
QString textOrAuthRemoteSource(const Json& body, const char* key, const QString& fallback) {
  if (!body.is_object()) return fallback;
  const auto it = body.find(key);
  return it == body.end() || it->is_null() ? fallback : json::textForm(*it);
}

// "accid", "apid" and "wpid", each only when the reply names it.
QCoro::Task<> writeIds(Json body) {
  for (const char* key : {"accid", "apid", "wpid"}) {
    if (has(body, key) && !body[key].is_null()) co_await writeAuthRemoteSource(key, json::textForm(body[key]));
  }
}

QCoro::Task<> employeeFrom(Json body) {
  if (has(body, "employeeid") && body["employeeid"].is_string()) {
    co_await EmployeeLoader::init(json::qs(body["employeeid"].get<std::string>()));
  }
}

Json credentials(const QString& login, const QString& password) {
  Json body = Json::object();
  body["login"] = json::utf8(login);
  body["password"] = json::utf8(password);
  return body;
}

Json oneText(const char* key, const QString& value) {
  Json body = Json::object();
  body[key] = json::utf8(value);
  return body;
}

RequestOptions noHeader() {
  RequestOptions options;
  options.baseUrl = RemoteDB::instance().baseUrl();
  return options;
}

RequestOptions withBearer(const QString& token) {
  return RequestOptions::bearer(token, RemoteDB::instance().baseUrl());
}

QString userToken() { return SharedDB::instance().read(QStringLiteral("token")).value_or(QString()); }

// The token calls of the user road succeed on a map body with status 200.
bool isMapOk(const std::optional<DioResponse>& reply) {
  return reply && reply->statusCode == 200 && reply->data.is_object();
}

[[noreturn]] void tokenFailure(const QString& what, const std::optional<DioResponse>& reply) {
  if (!reply) fail(QStringLiteral("Failed to fetch ") + what);
  fail(QStringLiteral("Failed to fetch ") + what + QStringLiteral(": ") + QString::number(reply->statusCode) +
       QStringLiteral(", ") + json::dump(reply->data));
}

QString tokenOf(const std::optional<DioResponse>& reply, const QString& what) {
  if (!isMapOk(reply) || !reply->data.contains("token")) tokenFailure(what, reply);
  const Json& token = reply->data["token"];
  if (!token.is_string()) fail(QStringLiteral("Failed to fetch ") + what + QStringLiteral(": the token is not a text"));
  return json::qs(token.get<std::string>());
}

// The account preferences of "/account/info" in writing order, with their defaults.
const std::vector<std::pair<const char*, const char*>>& accountInfoKeys() {
  static const std::vector<std::pair<const char*, const char*>> keys = {
      {"country", "us"}, {"country_id", ""}, {"country_name", ""}, {"region_id", ""}, {"city_id", ""},
      {"phone", ""},     {"email", ""},      {"lang", "en"},       {"login", ""},     {"account_info", ""}};
  return keys;
}

LogOptions withoutDialog() {
  LogOptions options;
  options.disableDialog = true;
  return options;
}

}  // namespace

QCoro::Task<QString> AuthRemoteSourceImpl::login(QString login, QString password) {
  std::exception_ptr error;
  QString token;
  try {
    co_await RemoteDB::setEndpoint();
    auto reply = co_await RemoteDB::instance().post(QStringLiteral("/getToken"), credentials(login, password),
                                                    noHeader());
    if (!reply) fail(QStringLiteral("No reply to /getToken"));
    const Json body = reply->data;
    // A successful reply carries no "message".
    if (has(body, "error") || has(body, "message")) throw SignInRefused(textOrAuthRemoteSource(body, "message", QString()));
    token = textOrAuthRemoteSource(body, "token", QString());
    co_await writeAuthRemoteSource("token", token);
    co_await writeAuthRemoteSource("login", login);
    co_await writeIds(body);
    co_await employeeFrom(body);
    co_await RemoteDB::setEndpoint();
    co_await getInfo();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    if (!isTransportError(error)) co_await log(error, QStringLiteral("login"));
    std::rethrow_exception(error);
  }
  co_return token;
}

QCoro::Task<QString> AuthRemoteSourceImpl::tokenCall(QString path, Json body, QString method, bool syncToken) {
  QString result;
  co_await loggedRethrow(kAuthRemoteSourceClass, method, [&]() -> QCoro::Task<> {
    co_await RemoteDB::setEndpoint();
    auto reply = co_await RemoteDB::instance().post(path, body, withBearer(userToken()));
    if (!reply) fail(QStringLiteral("No reply to ") + path);
    const Json data = reply->data;
    const QString token = textOrAuthRemoteSource(data, "token", QString());
    if (token.isEmpty()) {
      result = QStringLiteral("error: ") + textOrAuthRemoteSource(data, "error", QString());
    } else if (syncToken) {
      co_await writeAuthRemoteSource("tokenSync", token);
      result = token;
    } else {
      co_await writeAuthRemoteSource("token", token);
      co_await writeIds(data);
      co_await employeeFrom(data);
      result = token;
    }
  });
  co_return result;
}

QCoro::Task<QString> AuthRemoteSourceImpl::loginWorkplace(QString workplaceId) {
  co_return co_await tokenCall(QStringLiteral("/getWorkplaceToken"), oneText("id", workplaceId),
                               QStringLiteral("loginWorkplace"), false);
}

QCoro::Task<QString> AuthRemoteSourceImpl::getSyncToken() {
  co_return co_await tokenCall(QStringLiteral("/getSyncToken"), Json(), QStringLiteral("getSyncToken"), true);
}

QCoro::Task<> AuthRemoteSourceImpl::getInfo() {
  auto reply = co_await RemoteDB::instance().post(QStringLiteral("/account/info"), Json(), withBearer(userToken()));
  const Json body = bodyOf(reply);
  for (const auto& [key, fallback] : accountInfoKeys()) {
    co_await writeAuthRemoteSource(key, textOrAuthRemoteSource(body, key, QString::fromLatin1(fallback)));
  }
}

QCoro::Task<QString> AuthRemoteSourceImpl::serverDifferenceTime() {
  QString warning;
  co_await loggedRethrow(kAuthRemoteSourceClass, QStringLiteral("serverDifferenceTime"), [&]() -> QCoro::Task<> {
    co_await RemoteDB::setEndpoint();
    auto reply = co_await RemoteDB::instance().post(QStringLiteral("/account/info"), Json(), withBearer(userToken()));
    if (reply) {
      const Json body = reply->data;
      const QString time = textOrAuthRemoteSource(body, "time", QString());
      const QDateTime server = QDateTime::fromString(time, QStringLiteral("dd.MM.yyyy HH:mm"));
      if (!server.isValid()) fail(QStringLiteral("Trying to read \"") + time + QStringLiteral("\" as dd.MM.yyyy HH:mm"));
      const QDateTime device = Clock::instance().now();
      const qint64 minutes = server.msecsTo(device) / 60000;  // truncated toward zero
      if (minutes <= -30 || minutes >= 30) {
        const AppLocalizations& l10n = AppLocalizations::instance();
        warning = l10n.text(u"authAuthInitialHintsIncorrectTime") + QStringLiteral(" \n") +
                  l10n.text(u"authAuthInitialHintsSetIncorrectTime") + QLatin1Char(' ') + time + QStringLiteral(" (") +
                  textOrAuthRemoteSource(body, "timezone", QStringLiteral("null")) + QStringLiteral(" \ndevice time: ") +
                  device.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char(')');
      } else {
        co_await writeAuthRemoteSource("country", textOrAuthRemoteSource(body, "country", QStringLiteral("us")));
      }
    }
  });
  if (!warning.isEmpty()) {
    co_await ExceptionUtils::logRuntime(warning, QString(), kAuthRemoteSourceClass, QStringLiteral("serverDifferenceTime"),
                                        withoutDialog());
  }
  co_return warning;
}

QCoro::Task<QString> AuthRemoteSourceImpl::fetchUserToken(QString login, QString password) {
  auto reply = co_await RemoteDB::instance().post(QStringLiteral("/getUserToken"), credentials(login, password),
                                                  noHeader());
  co_return tokenOf(reply, QStringLiteral("user token"));
}

QCoro::Task<QString> AuthRemoteSourceImpl::fetchPartnerToken(QString hash) {
  auto reply = co_await RemoteDB::instance().post(QStringLiteral("/getPartnerToken"), oneText("hash", hash), noHeader());
  co_return tokenOf(reply, QStringLiteral("partner token"));
}

QCoro::Task<UserAccessListDto> AuthRemoteSourceImpl::fetchUserAccessList(QString userToken) {
  auto reply = co_await RemoteDB::instance().post(QStringLiteral("/getUserAccessList"), Json(), withBearer(userToken));
  if (!isMapOk(reply)) tokenFailure(QStringLiteral("user token"), reply);
  co_return UserAccessListDto::fromJson(reply->data);
}

QCoro::Task<AuthSessionDto> AuthRemoteSourceImpl::fetchAccountToken(QString hash) {
  auto reply = co_await RemoteDB::instance().post(QStringLiteral("/getAccountToken"), oneText("hash", hash), noHeader());
  if (!isMapOk(reply)) tokenFailure(QStringLiteral("account token"), reply);
  co_return AuthSessionDto::fromJson(reply->data);
}

QCoro::Task<AuthSessionDto> AuthRemoteSourceImpl::fetchMerchantToken(int accountId) {
  const auto partnerToken = SharedDB::instance().read(QStringLiteral("authentication.partner.token"));
  if (!partnerToken) fail(QStringLiteral("Partner token is not available"));
  Json body = Json::object();
  body["account_id"] = accountId;
  auto reply =
      co_await RemoteDB::instance().post(QStringLiteral("/partner/account/token"), body, withBearer(*partnerToken));
  if (!isMapOk(reply)) tokenFailure(QStringLiteral("account token"), reply);
  co_return AuthSessionDto::fromJson(reply->data);
}

QCoro::Task<bool> AuthRemoteSourceImpl::checkUser(QString username) {
  bool available = false;
  co_await loggedRethrow(kAuthRemoteSourceClass, QStringLiteral("checkUser"), [&]() -> QCoro::Task<> {
    co_await RemoteDB::setEndpoint();
    auto reply = co_await RemoteDB::instance().post(QStringLiteral("/account/check-username"),
                                                    oneText("username", username), noHeader());
    const Json body = bodyOf(reply);
    if (!has(body, "available")) fail(QStringLiteral("error: ") + textOrAuthRemoteSource(body, "message", QString()));
    const Json& flag = body["available"];
    available = flag.is_boolean() ? flag.get<bool>() : json::textForm(flag) == QLatin1String("true");
  });
  co_return available;
}
