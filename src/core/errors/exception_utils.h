#pragma once

#include <QString>

#include <exception>
#include <memory>

#include <qcoro/qcorotask.h>

class RuntimeException;
class RemoteException;

// Options of one error report.
struct LogOptions {
  QString details;
  QString request;
  QString response;
  bool disableDialog = false;
  bool disableSentry = false;
  bool disableZLog = false;
};

// The one entry point for caught failures. It drops the failures that their
// own layer reports (database and API errors) and expected noise, wraps the
// rest in a RuntimeException and hands it to the installed sink, which stores
// the log row, sends the crash report and shows the notice.
class ExceptionUtils {
 public:
  enum class Disposition {
    Ignore,            // nothing is recorded or shown
    WebSocketNotice,   // only the connection indicator turns to "Error"
    Record,            // wrapped in a RuntimeException and logged
  };

  // Where reports go. The application installs the storing sink at start-up;
  // until then reports are printed to the debug log only and status texts
  // go straight to the bottom status stream.
  class Sink {
   public:
    virtual ~Sink() = default;
    virtual QCoro::Task<> record(RuntimeException error, QString stackTrace, LogOptions options) = 0;
    // Puts an error message on the bottom status stream.
    virtual void statusError(const QString& text) = 0;
  };

  static void setSink(std::shared_ptr<Sink> sink);
  static std::shared_ptr<Sink> sink();

  // Never throws. `error` is what a catch block captured
  // (std::current_exception()); a plain text error has its own overload.
  static QCoro::Task<> logRuntime(std::exception_ptr error, QString stackTrace, QString className,
                                  QString methodName, LogOptions options = {});
  static QCoro::Task<> logRuntime(QString textError, QString stackTrace, QString className,
                                  QString methodName, LogOptions options = {});

  // A failed back-office call: shown on the status stream, never stored.
  static void logRemoteOrLocal(const RemoteException& error, const QString& stackTrace,
                               const QString& request, const QString& response);

  // The filter rules, separate so that callers and tests can ask.
  static Disposition classify(std::exception_ptr error, QString* text);
  static Disposition classifyText(const QString& textError);

  // Text form of any caught error.
  static QString describe(std::exception_ptr error);
  // What a user reads of it: the peer's or the error's own words, without
  // the class and the request path that the log keeps.
  static QString operatorText(std::exception_ptr error);
};
