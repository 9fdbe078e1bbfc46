#pragma once

#include <QString>
#include <QUrl>

#include <memory>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

// The client of the crash-report service, configured by a DSN
// "<scheme>://<public key>@<host>[:port][/path]/<project>". Each report is
// one event, posted as an envelope to "<host>/api/<project>/envelope/".
// The client decides nothing about when to report: the error log does.
class CrashReportClient {
 public:
  // The project's public key, the default of the preference "sentry.key".
  static constexpr const char* kDefaultKey = "5d1e9c7a0b3f4e2d8c6a9b1f0e7d3c2a";
  // Preferences: a whole DSN, or the key and the service's "host/project".
  static constexpr const char* kDsnKey = "sentry.dsn";
  static constexpr const char* kKeyKey = "sentry.key";
  static constexpr const char* kEndpointKey = "sentry.endpoint";

  static CrashReportClient& instance();
  ~CrashReportClient();

  // The DSN the settings give: "sentry.dsn" when set, else "https://" + key
  // + "@" + endpoint; "" while no endpoint is configured.
  static QString dsnFromSettings();

  // A DSN that does not parse leaves the client disabled.
  void init(const QString& dsn);
  bool isEnabled() const { return enabled_; }
  QUrl envelopeUrl() const { return envelopeUrl_; }

  // Sends one message; true when the service accepted it. Never throws.
  QCoro::Task<bool> captureMessage(QString message, QString release = {});

 private:
  CrashReportClient();

  bool enabled_ = false;
  QString dsn_;
  QString publicKey_;
  QUrl envelopeUrl_;
  std::unique_ptr<QNetworkAccessManager> network_;
};
