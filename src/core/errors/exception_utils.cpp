/*
 * Sorts errors into ignored, shown as a connection notice, or recorded, and passes the recorded
 * ones to an installed sink. Both logRuntime() forms classify first, one by exception type and
 * then text, the other by text alone, and meet in dispatch(), which carries out the outcome. The
 * sink is process-wide and may be absent, in which case records go to the debug output. Exceptions
 * thrown by the sink while recording are caught in dispatch() and do not reach the caller.
 */
#include "core/errors/exception_utils.h"

#include <QDebug>

#include "core/errors/exceptions.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/status/status_notifier.h"
#include "core/storage/preference_store.h"

namespace {

std::shared_ptr<ExceptionUtils::Sink>& sinkSlot() {
  static std::shared_ptr<ExceptionUtils::Sink> sink;
  return sink;
}

// Without an installed sink, status texts still reach the bottom bar.
void statusError(const std::shared_ptr<ExceptionUtils::Sink>& sink, const QString& text) {
  if (sink) sink->statusError(text);
  else BottomStatusBarStream::instance().addError(text);
}

bool commonNoise(const QString& text) {
  return text.contains(QLatin1String("Unable to load asset"));
}

QCoro::Task<> dispatch(ExceptionUtils::Disposition disposition, QString text, QString stackTrace,
                       QString className, QString methodName, LogOptions options) {
  // A counted copy, so the sink stays alive through the await below even if setSink() replaces it
  // meanwhile.
  auto sink = sinkSlot();
  if (disposition == ExceptionUtils::Disposition::Ignore) co_return;
  if (disposition == ExceptionUtils::Disposition::WebSocketNotice) {
    // A broken back-office channel is the connection indicator's business;
    // it is neither stored nor reported.
    StatusNotifier::instance().set({QStringLiteral("Error"), StatusBarInfoMessage::Type::error});
    co_return;
  }
  // Without a terminal token the report is still kept locally (the sink
  // uploads it once a token exists) and the crash report follows its own
  // setting; only the operator's notice is left out.
  const QString token = PreferenceStore::instance().text(QStringLiteral("token"));
  // Options were passed by value, so this changes this one report and not the caller's options.
  if (token.isEmpty()) options.disableDialog = true;
  RuntimeException wrapped(text, className, methodName);
  if (!sink) {
    qWarning().noquote() << wrapped.toString();
    co_return;
  }
  try {
    co_await sink->record(std::move(wrapped), std::move(stackTrace), std::move(options));
  } catch (const std::exception& e) {
    // The logger must never fail its caller, nor report its own failure
    // through itself.
    qWarning().noquote() << "error logger failed:" << e.what();
  } catch (...) {
    qWarning() << "error logger failed";
  }
}

}  // namespace

void ExceptionUtils::setSink(std::shared_ptr<Sink> sink) { sinkSlot() = std::move(sink); }

std::shared_ptr<ExceptionUtils::Sink> ExceptionUtils::sink() { return sinkSlot(); }

// Rethrowing is the way to learn the type behind an exception_ptr. The application's own type is
// tried before std::exception so that its toString() is used, and a thrown QString is its own
// description.
QString ExceptionUtils::describe(std::exception_ptr error) {
  if (!error) return QStringLiteral("null");
  try {
    std::rethrow_exception(error);
  } catch (const AppException& e) {
    return e.toString();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (const QString& s) {
    return s;
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

QString ExceptionUtils::operatorText(std::exception_ptr error) {
  if (!error) return QStringLiteral("null");
  try {
    std::rethrow_exception(error);
  } catch (const AppException& e) {
    return e.operatorText();
  } catch (...) {
  }
  // Reached by every error that is not an AppException, whose operator text is then the plain
  // description.
  return describe(error);
}

// The exception type is tested before any text. For the three ignored types `text` is left as the
// caller had it, so it means something only with the other outcomes.
ExceptionUtils::Disposition ExceptionUtils::classify(std::exception_ptr error, QString* text) {
  if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const LocalException&) {
      return Disposition::Ignore;
    } catch (const RemoteException&) {
      return Disposition::Ignore;
    } catch (const RequestCancelledException&) {
      return Disposition::Ignore;
    } catch (const QString& s) {
      // A text thrown as such follows the text rules.
      if (text) *text = s;
      return classifyText(s);
    } catch (...) {
    }
  }
  // A null error is described as "null" and so gets recorded. The timeout and socket phrases of
  // classifyText() are not tested here: a std::exception reading "SocketException: refused" is
  // recorded, while the same words passed as a text are ignored.
  const QString form = describe(error);
  if (text) *text = form;
  if (commonNoise(form)) return Disposition::Ignore;
  if (form.contains(QLatin1String("WebSocket"))) return Disposition::WebSocketNotice;
  return Disposition::Record;
}

ExceptionUtils::Disposition ExceptionUtils::classifyText(const QString& textError) {
  if (commonNoise(textError)) return Disposition::Ignore;
  // Must come before the test for "SocketException": the text "WebSocketException: closed"
  // contains both words, and in the other order it would be ignored instead of raising the notice.
  // The matches are case-sensitive.
  if (textError.contains(QLatin1String("WebSocket"))) return Disposition::WebSocketNotice;
  if (textError.contains(QLatin1String("took more than 5 seconds")) ||
      textError.contains(QLatin1String("DioException")) ||
      textError.contains(QLatin1String("SocketException"))) {
    return Disposition::Ignore;
  }
  return Disposition::Record;
}

QCoro::Task<> ExceptionUtils::logRuntime(std::exception_ptr error, QString stackTrace,
                                         QString className, QString methodName,
                                         LogOptions options) {
  QString text;
  // Classifying also fills `text`, so it has to run before dispatch() receives it.
  const Disposition disposition = classify(error, &text);
  co_await dispatch(disposition, text, std::move(stackTrace), std::move(className),
                    std::move(methodName), std::move(options));
}

QCoro::Task<> ExceptionUtils::logRuntime(QString textError, QString stackTrace, QString className,
                                         QString methodName, LogOptions options) {
  // The overload for a plain text has no exception type to go by, so the wording decides alone.
  const Disposition disposition = classifyText(textError);
  co_await dispatch(disposition, textError, std::move(stackTrace), std::move(className),
                    std::move(methodName), std::move(options));
}

void ExceptionUtils::logRemoteOrLocal(const RemoteException& error, const QString&,
                                      const QString&, const QString&) {
  // Goes straight to the status display, with no classification and no record. Only the error's
  // own text is used, through the sink when there is one and otherwise through the bottom bar.
  statusError(sinkSlot(), error.toString());
}
