#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "core/errors/exception_utils.h"

class LogUploader;

// The error snack bar's content: the report's text, the caller's details
// and the time the failure was caught.
struct ErrorNotice {
  QString text;
  QString details;
  QString time;
};

// Where ExceptionUtils sends what it records: the log row and crash report
// (LoggingMethods), the upload of `z_logs` at once when a terminal token is
// stored and the back office answers, and the error snack bar when the
// setting "app.notifications" is "1". The start-up installs one.
class LoggingSink : public ExceptionUtils::Sink {
 public:
  // Without an uploader the rows wait for the regular table upload.
  explicit LoggingSink(std::shared_ptr<LogUploader> uploader = nullptr);

  void setUploader(std::shared_ptr<LogUploader> uploader);
  // The root view shows the snack bar; until it sets a handler none is shown.
  void setSnackBarHandler(std::function<void(const ErrorNotice&)> handler);
  // Status texts go to the bottom status stream unless a handler is set.
  void setStatusHandler(std::function<void(const QString&)> handler);

  QCoro::Task<> record(RuntimeException error, QString stackTrace, LogOptions options) override;
  void statusError(const QString& text) override;

 private:
  QCoro::Task<> upload();
  QCoro::Task<> notify(const RuntimeException& error, const LogOptions& options, const QString& time);

  std::shared_ptr<LogUploader> uploader_;
  std::function<void(const ErrorNotice&)> snackBar_;
  std::function<void(const QString&)> status_;
  bool uploading_ = false;
};
