/*
 * Posts a query to the update service and compares the date it answers with this build's own
 * stamp. init() takes the service address from the constructor or else from the preferences, sends
 * the request, and hands a successful body to evaluate(), which alone decides whether an installer
 * address is given. The comparison relies on BuildUtils having been initialised before.
 */
#include "core/build/update_version_utils.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <qcoro/qcoronetworkreply.h>

#include "core/async/later_deleted.h"
#include "core/build/build_utils.h"
#include "core/errors/exception_utils.h"
#include "core/json/json.h"
#include "core/storage/preference_store.h"

namespace {

constexpr int kTimeoutMs = 15000;

// Keeps a base path and avoids a double slash: base path "/pos/" with "/apk/x" gives "/pos/apk/x",
// and so does "/pos".
QUrl withPath(QUrl base, const QString& path) {
  QString joined = base.path();
  if (joined.endsWith(QLatin1Char('/'))) joined.chop(1);
  base.setPath(joined + path);
  return base;
}

// What the service's answer means: the installer's address or none.
std::optional<QString> evaluate(const QByteArray& body, const QUrl& service) {
  const Json answer = json::parseOrNull(QString::fromUtf8(body));
  if (!answer.is_object()) return std::nullopt;
  const std::optional<QString> buildDate = json::optText(answer, "buildDate");
  if (!buildDate || buildDate->isEmpty()) return std::nullopt;
  const QDateTime offered = QDateTime::fromString(buildDate->trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
  if (!offered.isValid()) return std::nullopt;
  const std::optional<QDateTime> ours = BuildUtils::buildStampDateTime();
  // An equal stamp is not newer, so the same build is never offered to itself. When this build has
  // no stamp, for instance before BuildUtils is initialised, any valid offered date counts as
  // newer.
  if (ours && *ours >= offered) return std::nullopt;
  return withPath(service, QStringLiteral("/apk/VelmarPOS.apk")).toString();
}

}  // namespace

UpdateVersionUtils::UpdateVersionUtils() = default;

UpdateVersionUtils::UpdateVersionUtils(QUrl serviceUrl) : serviceUrl_(std::move(serviceUrl)) {}

UpdateVersionUtils::~UpdateVersionUtils() = default;

// Reads the preference at each call, so a changed setting takes effect at the next check.
QUrl UpdateVersionUtils::serviceUrl() const {
  if (serviceUrl_) return *serviceUrl_;
  return QUrl(PreferenceStore::instance().text(QString::fromLatin1(kServiceUrlKey)));
}

QCoro::Task<std::optional<QString>> UpdateVersionUtils::init() {
  const QUrl service = serviceUrl();
  // An unset preference gives an empty, invalid URL. An address typed without its scheme may parse
  // as a bare path, which the host test catches.
  if (!service.isValid() || service.host().isEmpty()) co_return std::nullopt;
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();

  QUrl url = withPath(service, QStringLiteral("/apk/check-apk-version.php"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("platform"), QStringLiteral("windows"));
  url.setQuery(query);
  QNetworkRequest request(url);
  // A stalled transfer is aborted by Qt and then arrives below as a reply with an error, so the
  // await cannot hang on a silent server.
  request.setTransferTimeout(kTimeoutMs);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));

  // This resumes inside the reply's finished signal, and Qt still uses the
  // reply once that returns (an aborted one is written to).
  const LaterDeleted<QNetworkReply> reply(co_await network_->post(request, QByteArray()));
  // The failure is only noted here and logged after the branch. An answer that evaluate() turns
  // down leaves it empty and logs nothing.
  QString failure;
  std::optional<QString> result;
  if (reply->error() != QNetworkReply::NoError) {
    failure = reply->errorString();
  } else {
    result = evaluate(reply->readAll(), service);
  }
  if (!failure.isEmpty()) {
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("UpdateVersionUtils"),
                                        QStringLiteral("init"));
  }
  co_return result;
}
