/*
 * Follows the shared current status bloc and turns the tab's buttons into bloc events, terminal
 * report requests or calls to other screens. The getters read shown_, the state last handed over,
 * while show() maps its status and opens the close-batch dialog when the state asks for it.
 * Opening and closing a shift go through ask() first. Dialogs outlive the press that raised them,
 * so their coroutines hold a copy of alive_ and test it before they act on the controller.
 */
#include "display/reports/current_status/current_status_controller.h"

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/reports/reports_logging.h"
#include "domain/reports/close_batch_rule.h"
#include "domain/rights/access_pin_port.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString currentStatusViewText(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

}  // namespace

// shown_ starts with the bloc's present state, so the getters have something to read before the
// first change arrives. services_ is declared before shown_ and is therefore ready when the handle
// is taken.
CurrentStatusController::CurrentStatusController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), shown_(services_.bloc->stateHandle()) {
  subscription_ = services_.bloc->onState([this](const CurrentStatusState&) { show(services_.bloc->stateHandle()); });
  services_.bloc->add(CurrentStatusScreenLoadEvent{});
}

CurrentStatusController::~CurrentStatusController() { *alive_ = false; }

void CurrentStatusController::show(std::shared_ptr<const CurrentStatusState> state) {
  shown_ = std::move(state);
  switch (shown_->status) {
    case CurrentStatusBlocStatus::initial:
    case CurrentStatusBlocStatus::loading:
      status_ = Status::Loading;
      break;
    case CurrentStatusBlocStatus::failed:
      status_ = Status::Failed;
      break;
    case CurrentStatusBlocStatus::completed:
      status_ = Status::Loaded;
      break;
  }
  emit stateChanged();
  if (shown_->status != CurrentStatusBlocStatus::completed || !shown_->closeBatchPressed) return;
  // The request is taken once: later states (a close shift, a reload) no
  // longer carry it.
  const CurrentStatusState taken = *shown_;
  // The copy above is made first, because a state that follows this event replaces shown_ while
  // the dialog still needs the old figures.
  services_.bloc->add(CurrentStatusCloseBatchShown{});
  spawnGuarded([this, taken, alive = alive_]() -> QCoro::Task<> {
                 if (*alive) co_await closeBatchDialog(taken);
               },
               lcDisplayReports(), QStringLiteral("CurrentStatusCommonFunctions"), QStringLiteral("closeBatch"));
}

// Raises a confirm dialog and waits for it to close. The answer is read from the dialog
// afterwards, so its callback does nothing.
QCoro::Task<bool> CurrentStatusController::ask(QString title, QString text, QString no, QString yes, bool danger) {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  KitConfirmDialog::Look look;
  if (danger) look.emphasis = KitConfirmDialog::Emphasis::Danger;
  // The dialog takes yes before no, the reverse of this method's own order.
  auto question = std::make_shared<KitConfirmDialog>(title, text, yes, no, look, [](bool) {});
  // With no host, or when the host does not raise the dialog, the answer is no, so nothing is
  // started unasked.
  if (!host || !host->raise(question)) co_return false;
  co_await qCoro(question.get(), &KitOverlayDialog::closed);
  co_return question->confirmed();
}

// The one way to the terminal flow for close batch, close shift and the X and Z reports; only
// close batch sends data along.
void CurrentStatusController::request(TerminalReportType kind, std::optional<Json> data) {
  if (!services_.report) return;
  TerminalReportInfo info;
  info.reportType = kind;
  info.navigateTo = NavigateTo::reports;
  info.data = std::move(data);
  services_.report(info);
}

QCoro::Task<> CurrentStatusController::closeBatchDialog(CurrentStatusState state) {
  if (state.status != CurrentStatusBlocStatus::completed) co_return;
  const std::shared_ptr<bool> alive = alive_;
  // closeBatchByRule() decides which steps run and when. The tab may be gone by then, so each
  // callback tests alive first, and a question from a tab that is gone is answered no.
  CloseBatchSteps steps;
  steps.accessPin = services_.accessPin;
  steps.ask = [this, alive](QString title, QString text, QString no, QString yes) -> QCoro::Task<bool> {
    if (!*alive) co_return false;
    co_return co_await ask(title, text, no, yes);
  };
  steps.warn = [this, alive](QString title, QString text, QString no, QString yes) -> QCoro::Task<bool> {
    if (!*alive) co_return false;
    co_return co_await ask(title, text, no, yes, true);
  };
  steps.openOrders = [this, alive] {
    if (*alive && services_.openOrders) services_.openOrders();
  };
  // The sums come from the state the dialog was opened for, so a reload in the meantime does not
  // change what is sent.
  steps.start = [this, alive, totals = state.shiftDeviceSum] {
    if (*alive) request(TerminalReportType::closeBatch, totals);
  };
  // The count is text; toInt() gives 0 when it is not a number.
  co_await closeBatchByRule(state.paidCheckCount.toInt(), std::move(steps));
}

QCoro::Task<> CurrentStatusController::closeShiftDialog(CurrentStatusState state) {
  // Compared as text: just "0" goes on to the question, while "3" ends here with the alert.
  if (state.paidCheckCount != QLatin1String("0")) {
    // Checks waiting for tips keep the shift open; unpaid ones do not.
    if (services_.alert)
      services_.alert(currentStatusViewText("reportsLabelsUnclosedChecks"),
                      currentStatusViewText("reportsLabelsUnclosedChecksBody"));
    co_return;
  }
  // Copied before the wait, since alive_ itself goes away with the controller.
  const std::shared_ptr<bool> alive = alive_;
  const bool accepted =
      co_await ask(currentStatusViewText("reportsButtonsCloseShift"), currentStatusViewText("reportsLabelsSubmitClosing"),
                   currentStatusViewText("buttonCancel"), currentStatusViewText("reportsButtonsCloseShift"));
  if (accepted && *alive) request(TerminalReportType::closeShift);
}

void CurrentStatusController::reload() { services_.bloc->add(CurrentStatusScreenLoadEvent{}); }

void CurrentStatusController::openShift() {
  spawnGuarded(
      [this, alive = alive_]() -> QCoro::Task<> {
        const bool accepted = co_await ask(currentStatusViewText("reportsButtonsOpenShift"),
                                           currentStatusViewText("reportsLabelsSubmitOpening"),
                                           currentStatusViewText("buttonCancel"),
                                           currentStatusViewText("reportsButtonsOpenShift"));
        if (accepted && *alive) services_.bloc->add(CurrentStatusScreenOpenWork{.reload = true});
      },
      lcDisplayReports(), QStringLiteral("CurrentStatusScreen"), QStringLiteral("openShift"));
}

void CurrentStatusController::closeShift() {
  // The state is copied at the press, so the count that is tested is the one the operator saw.
  spawnGuarded([this, state = state()]() { return closeShiftDialog(state); }, lcDisplayReports(),
               QStringLiteral("CurrentStatusScreen"), QStringLiteral("closeShift"));
}

// Opens no dialog itself. show() does so when a completed state with closeBatchPressed arrives, so
// the dialog works with freshly loaded figures.
void CurrentStatusController::closeBatch() {
  services_.bloc->add(CurrentStatusScreenLoadEvent{.closeBatch = true});
}

void CurrentStatusController::openDrawer() {
  if (!services_.openDrawer) return;
  spawnGuarded(
      [this, alive = alive_]() -> QCoro::Task<> {
        AccessPinPort* pin = services_.accessPin;
        // Without a pin port, or when access is refused, the drawer stays shut.
        if (!pin || !co_await pin->showAccessToFeatureDialog({&ApplicationRights::posHardwareOpenCashDraw})) co_return;
        // The controller may have gone while the access dialog was open, and services_ with it.
        if (*alive) co_await services_.openDrawer();
      },
      lcDisplayReports(), QStringLiteral("CurrentStatusScreen"), QStringLiteral("openDrawer"));
}

void CurrentStatusController::reportZ() { request(TerminalReportType::reportZ); }

void CurrentStatusController::reportX() { request(TerminalReportType::reportX); }

void CurrentStatusController::showUnpaid() {
  if (services_.openOrders) services_.openOrders();
}

void CurrentStatusController::showPendingTips() {
  if (services_.openPendingTips) services_.openPendingTips();
}

void CurrentStatusController::showClockedIn() {
  if (services_.openTimeCards) services_.openTimeCards();
}
