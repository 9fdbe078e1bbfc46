#include "data/sources/remote/bad_token_sign_out.h"

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/utils/employee_utils.h"
#include "data/db/dio_client.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/session_reset.h"

namespace {

QCoro::Task<> report(const BadTokenFailure& failure, const QString& message) {
  auto sink = ExceptionUtils::sink();
  if (!sink) co_return;
  const RemoteException remote(message, failure.path);
  LogOptions options;
  options.disableZLog = true;
  options.disableDialog = true;
  options.request = failure.requestText;
  options.response = json::dump(failure.response.data);
  try {
    co_await sink->record(RuntimeException(remote.toString(), QStringLiteral("DioClient"),
                                           QStringLiteral("_handleBadToken")),
                          QString(), options);
  } catch (...) {
    // The sign-out goes on whatever the logger does.
  }
}

}  // namespace

QCoro::Task<> BadTokenSignOut::handle(DioClient& client, BadTokenFailure failure) {
  const Json& body = failure.response.data;
  const bool hasReply = body.is_object();
  const QString message = hasReply && body.contains("message") && !body["message"].is_null()
                              ? json::textForm(body["message"])
                              : QString();
  co_await report(failure, message);

  const SharedDB& prefs = SharedDB::instance();
  const QString token = prefs.read(QStringLiteral("token")).value_or(QString());
  const QString partnerToken = prefs.read(QStringLiteral("authentication.partner.token")).value_or(QString());

  EmployeeUtils::instance().reset();
  // Nothing started under the rejected token may land after the sign-out.
  client.cancelAllRequests();
  SessionReset& reset = SessionReset::instance();
  reset.sendResetEvents();
  reset.disconnectSocket();
  if (!token.isEmpty() || !partnerToken.isEmpty()) {
    reset.requestAuthenticationErrorDialog(hasReply ? json::textForm(body.value("message", Json())) : noReplyText());
  }
  co_await LocalDB::instance().deleteDatabase(true);
}
