/*
 * Takes each recorded error through three steps in turn: LoggingMethods writes the row and the
 * crash report, upload() sends the stored rows on, and notify() shows the error notice. The upload
 * has to follow the logging, or the new row would miss it. The uploader and the handlers may
 * arrive after construction, and a step whose partner is not set is skipped.
 */
#include "app/logging/logging_sink.h"

#include <QDebug>

#include "app/logging/log_uploader.h"
#include "app/logging/logging_methods.h"
#include "core/clock.h"
#include "core/errors/exceptions.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/storage/preference_store.h"
#include "domain/settings/setting_access.h"
#include "domain/usecases/settings/get_local_settings.h"

LoggingSink::LoggingSink(std::shared_ptr<LogUploader> uploader) : uploader_(std::move(uploader)) {}

void LoggingSink::setUploader(std::shared_ptr<LogUploader> uploader) {
  uploader_ = std::move(uploader);
}

void LoggingSink::setSnackBarHandler(std::function<void(const ErrorNotice&)> handler) {
  snackBar_ = std::move(handler);
}

void LoggingSink::setStatusHandler(std::function<void(const QString&)> handler) {
  status_ = std::move(handler);
}

void LoggingSink::statusError(const QString& text) {
  if (status_) {
    status_(text);
  } else {
    BottomStatusBarStream::instance().addError(text);
  }
}

QCoro::Task<> LoggingSink::record(RuntimeException error, QString stackTrace, LogOptions options) {
  // Taken before the first wait: storing and uploading can last seconds, and the notice must show
  // when the error was caught.
  const QString caughtAt = Clock::instance().nowText();
  LogTexts texts{options.details, options.request, options.response};
  co_await LoggingMethods::log(LoggedError::of(error), stackTrace, options.disableSentry, options.disableZLog,
                               std::move(texts));
  co_await upload();
  if (!options.disableDialog) co_await notify(error, options, caughtAt);
}

QCoro::Task<> LoggingSink::upload() {
  // Rows stored without a token go up with the first report made with one.
  if (PreferenceStore::instance().text(QStringLiteral("token")).isEmpty()) co_return;
  if (!uploader_) co_return;
  // A failure of this upload is reported by the upload itself; it must not
  // start another upload, or the log would feed itself.
  if (uploading_) co_return;
  // Set before the first wait, so an error recorded during the upload is still logged but returns
  // above.
  uploading_ = true;
  std::exception_ptr error;
  try {
    if (co_await uploader_->checkConnection())
      co_await uploader_->syncTables(false, QStringLiteral("z_logs"));
  } catch (...) {
    error = std::current_exception();
  }
  // Reached after a failure as well. If the flag stayed set, no later error would be uploaded.
  uploading_ = false;
  if (error) qWarning().noquote() << "error log: upload failed:" << ExceptionUtils::describe(error);
}

// The references stay valid across the waits because record() owns the objects and awaits this
// call.
QCoro::Task<> LoggingSink::notify(const RuntimeException& error, const LogOptions& options,
                                  const QString& time) {
  if (!snackBar_) co_return;
  ErrorNotice notice{error.toString(), options.details, time};
  std::exception_ptr failure;
  try {
    const std::shared_ptr<GetLocalSettings> settings = SettingAccess::localSettingsIfAny();
    if (!settings) co_return;
    const QString value = co_await settings->getSettingByName(QStringLiteral("app.notifications"));
    // The handler is checked again because it may have been replaced by an empty one while the
    // setting was read.
    if (value == QLatin1String("1") && snackBar_) snackBar_(notice);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) qWarning().noquote() << "error log: no notice:" << ExceptionUtils::describe(failure);
}
