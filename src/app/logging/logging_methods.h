#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

class AppException;
struct ApiRequest;
struct ZLog;

// The exception a log entry describes: its text form and class name.
struct LoggedError {
  QString text;  // "Runtime Exception: boom. Class name: A. Method name: b"
  QString type;  // "RuntimeException"

  static LoggedError of(const AppException& exception);
};

// Texts a caller adds to an entry; none are written as null.
struct LogTexts {
  std::optional<QString> details;
  std::optional<QString> requestData;
  std::optional<QString> responseData;
};

// Builds error-log entries and writes them to their outlets: a `z_logs` row
// and a crash report. Secrets are masked in every entry and `api_request`
// row. Nothing here throws to its caller, and a failure of the log itself
// goes to the debug log only, never back through the error log.
class LoggingMethods {
 public:
  // The workplace record that the PIN sign-in loads; its login and name go
  // into "wplogin" and "wpname" ("notAuthorized" while none is set).
  struct Workplace {
    QString login;
    QString name;
  };
  static void setCurrentWorkplace(std::optional<Workplace> workplace);

  static QCoro::Task<> log(LoggedError error, QString stackTrace, bool disableSentry, bool disableZLog,
                           LogTexts texts = {});
  static QCoro::Task<> logApiRequest(ApiRequest request);

  // JSON text indented by four spaces, keys in insertion order. A map's
  // "totalsum" is written as 0; the caller's value is never changed.
  static QString prettyJson(const Json& value);

  // The entry log() writes, as a map (keys in the stored order).
  static Json buildEntry(const LoggedError& error, const QString& stackTrace, const LogTexts& texts);

  // Rows logged while `z_logs` was missing (no account open yet) wait in
  // memory, at most kPendingLimit, and are written by the next log or here.
  static constexpr int kPendingLimit = 100;
  static QCoro::Task<> flushPending();
  static int pendingCount();

  // What the crash report of a row carries: "{id: .., desc: .., ...}".
  static QString sentryMessage(const ZLog& row);

  static void resetForTests();

 private:
  static QCoro::Task<> _logZLog(ZLog row);
  static QCoro::Task<> _logSentry(ZLog row);
};
