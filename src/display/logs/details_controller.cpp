#include "display/logs/details_controller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/secret_masker.h"
#include "display/logs/logs_logging.h"
#include "domain/navigation/navigator.h"

DetailsController::DetailsController(const QString& text, const QString& details, const QString& stackTrace,
                                     Navigator& navigator, std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent),
      text_(SecretMasker::maskText(text)),
      details_(SecretMasker::maskText(details)),
      stackTrace_(SecretMasker::maskText(stackTrace)),
      navigator_(navigator),
      clock_(std::move(clock)) {}

// The clipboard gets the stack trace as shown, masked.
void DetailsController::copyStackTrace() {
  QGuiApplication::clipboard()->setText(stackTrace_);
  setSnackText(QString::fromUtf8("Скопировано в буфер обмена"));
  const int shown = ++snackShown_;
  QPointer<DetailsController> self(this);
  std::shared_ptr<Clock> clock = clock_;
  spawnGuarded(
      [self, clock, shown]() -> QCoro::Task<> {
        co_await (clock ? *clock : Clock::instance()).sleep(kSnackMs);
        if (self && self->snackShown_ == shown) self->setSnackText(QString());
      },
      lcDisplayLogs(), QStringLiteral("DetailsScreen"), QStringLiteral("copyStackTrace"));
}

void DetailsController::back() { navigator_.pop(); }

void DetailsController::setSnackText(const QString& text) {
  if (snackText_ == text) return;
  snackText_ = text;
  emit snackTextChanged();
}
