/*
 * Drives a status page whose way back opens after a delay. The constructor starts a guarded
 * coroutine that sleeps and then calls showBack, and back does nothing until that has happened.
 * The page's title and content are derived from the status and edition, which stay fixed for its
 * lifetime.
 */
#include "ui_kit/status/custom_status_screen_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/clock.h"

namespace {

// Parameters are taken by value so that the coroutine holds its own copies while it sleeps.
QCoro::Task<> showBackLater(QPointer<CustomStatusScreenController> screen, std::function<void()> show) {
  co_await Clock::instance().sleep(CustomStatusScreenController::kBackDelayMs);
  // The page may be destroyed during the sleep; QPointer then reads null and the callback is
  // skipped.
  if (screen) show();
}

}  // namespace

CustomStatusScreenController::CustomStatusScreenController(CustomStatusType status, QString message,
                                                           AppInterface edition, Actions actions, QObject* parent)
    : QObject(parent), status_(status), message_(std::move(message)), edition_(edition), actions_(std::move(actions)) {
  QPointer<CustomStatusScreenController> self(this);
  spawnGuarded([self]() { return showBackLater(self, [self] { if (self) self->showBack(); }); },
               QStringLiteral("CustomStatusScreen"), QStringLiteral("initState"));
}

CustomStatusScreenController::~CustomStatusScreenController() = default;

QString CustomStatusScreenController::titleKeyOf(CustomStatusType status) {
  // Every status other than inProgress takes the failure title.
  return status == CustomStatusType::inProgress ? QStringLiteral("statusLoading") : QStringLiteral("statusFailure");
}

QString CustomStatusScreenController::contentOf(CustomStatusType status, AppInterface edition) {
  // A failure or warning is read in every edition: its words and the way back.
  if (edition == AppInterface::tovel && status == CustomStatusType::inProgress) return QStringLiteral("vantor");
  if (edition == AppInterface::quenda && status == CustomStatusType::inProgress) return QStringLiteral("quenda");
  return QStringLiteral("status");
}

void CustomStatusScreenController::showBack() {
  if (backVisible_) return;
  backVisible_ = true;
  Q_EMIT backVisibleChanged();
}

void CustomStatusScreenController::back() {
  if (!backVisible_) return;
  // The reloads are requested before the page closes. Each action is tested first, because calling
  // an empty std::function throws.
  if (edition_ == AppInterface::quenda) {
    if (actions_.reloadOrder) actions_.reloadOrder();
    if (actions_.reloadCheckout) actions_.reloadCheckout();
  }
  if (actions_.back) actions_.back();
}
