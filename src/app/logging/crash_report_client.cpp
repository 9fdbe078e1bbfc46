/*
 * Turns a DSN into an envelope address and posts each message there as one error event. init() has
 * to succeed first: until then captureMessage() answers false without touching the network. init()
 * may be called again, and it then ends the replies under way and replaces the whole
 * configuration. The network manager is created by the first send and kept from then on, which is
 * how a later init() finds the replies to end.
 */
#include "app/logging/crash_report_client.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUuid>

#include <qcoro/qcoronetworkreply.h>

#include "core/async/later_deleted.h"
#include "core/clock.h"
#include "core/json/json.h"
#include "core/storage/preference_store.h"

namespace {

constexpr int kTimeoutMs = 15000;

QString isoNow() {
  return Clock::instance().now().toUTC().toString(Qt::ISODateWithMs);
}

// The body is three lines: the envelope header, the item header and the event. The event is dumped
// once, because "length" must be the byte count of exactly the text that follows, without its
// final line break: a payload of {"a":1} would give 7.
QByteArray envelope(const QString& eventId, const QString& dsn, const QString& message,
                    const QString& release) {
  Json header = Json::object();
  header["event_id"] = json::utf8(eventId);
  header["sent_at"] = json::utf8(isoNow());
  header["dsn"] = json::utf8(dsn);

  Json event = Json::object();
  event["event_id"] = json::utf8(eventId);
  event["timestamp"] = json::utf8(isoNow());
  event["platform"] = "native";
  event["level"] = "error";
  event["logger"] = "velmar-pos";
  if (!release.isEmpty()) event["release"] = json::utf8(release);
  event["message"] = Json::object({{"formatted", json::utf8(message)}});
  const std::string payload = event.dump();

  Json item = Json::object();
  item["type"] = "event";
  item["length"] = payload.size();
  const std::string body = header.dump() + "\n" + item.dump() + "\n" + payload + "\n";
  return QByteArray::fromStdString(body);
}

}  // namespace

CrashReportClient& CrashReportClient::instance() {
  static CrashReportClient client;
  return client;
}

CrashReportClient::CrashReportClient() = default;
CrashReportClient::~CrashReportClient() = default;

QString CrashReportClient::dsnFromSettings() {
  const PreferenceStore& prefs = PreferenceStore::instance();
  const QString dsn = prefs.text(QString::fromLatin1(kDsnKey));
  if (!dsn.isEmpty()) return dsn;
  const QString endpoint = prefs.text(QString::fromLatin1(kEndpointKey));
  // The key has a default but the endpoint has none. The empty result makes init() switch the
  // client off without a warning.
  if (endpoint.isEmpty()) return QString();
  QString key = prefs.text(QString::fromLatin1(kKeyKey));
  if (key.isEmpty()) key = QString::fromLatin1(kDefaultKey);
  return QStringLiteral("https://") + key + QLatin1Char('@') + endpoint;
}

void CrashReportClient::init(const QString& dsn) {
  // The reports still under way were meant for the service as it was: they
  // end unsent, so that nothing waits on them once the client is switched off.
  if (network_) {
    // Replies are children of the manager that made them, so each one not yet deleted is found
    // here. Aborting one that has already finished does nothing.
    for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>()) reply->abort();
  }
  // The old state goes before the new DSN is checked, so a rejected DSN cannot leave reports going
  // to the previous address.
  enabled_ = false;
  dsn_.clear();
  publicKey_.clear();
  envelopeUrl_.clear();
  const QUrl url(dsn, QUrl::StrictMode);
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  // The last path segment is the project and what precedes it is kept as a prefix: "/base/7/"
  // loses its end slash, the last slash is at 5, and the target path becomes
  // "/base/api/7/envelope/". Without any slash the project stays empty and the check below rejects
  // the DSN.
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const QString project = slash < 0 ? QString() : path.mid(slash + 1);
  if (!url.isValid() || url.userName().isEmpty() || url.host().isEmpty() || project.isEmpty() ||
      (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
    if (!dsn.isEmpty()) qWarning() << "crash reports: the DSN does not parse; reports stay off";
    return;
  }
  QUrl target;
  target.setScheme(url.scheme());
  target.setHost(url.host());
  // A DSN without a port gives -1 here, which setPort() takes as "no port".
  target.setPort(url.port());
  target.setPath(path.left(slash) + QStringLiteral("/api/") + project + QStringLiteral("/envelope/"));
  dsn_ = dsn;
  publicKey_ = url.userName();
  envelopeUrl_ = target;
  // Set last, so an enabled client has its key and address filled in.
  enabled_ = true;
}

// The texts are taken by value because the coroutine outlives the call that started it.
QCoro::Task<bool> CrashReportClient::captureMessage(QString message, QString release) {
  if (!enabled_) co_return false;
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
  const QString eventId = QUuid::createUuid().toString(QUuid::Id128);
  QNetworkRequest request(envelopeUrl_);
  request.setTransferTimeout(kTimeoutMs);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-sentry-envelope"));
  const QString auth =
      QStringLiteral("Sentry sentry_version=7, sentry_client=velmar-pos/1.0, sentry_key=") + publicKey_;
  request.setRawHeader(QByteArrayLiteral("X-Sentry-Auth"), auth.toUtf8());
  // The reply is still in the middle of its finished signal when this resumes.
  const LaterDeleted<QNetworkReply> reply(
      co_await network_->post(request, envelope(eventId, dsn_, message, release)));
  // Qt reports HTTP error statuses as reply errors too, so a refusal by the service, a timeout and
  // an abort from init() all end as false.
  const bool accepted = reply->error() == QNetworkReply::NoError;
  if (!accepted) qWarning().noquote() << "crash report not sent:" << reply->errorString();
  co_return accepted;
}
