/*
 * Turns the shift machine's state into the row, employee and panel models the layouts draw, and
 * sends the user's choices back as events to that machine or as calls to the functions in
 * Services. refresh() rebuilds the models from the current state. Rows hold positions in the
 * state's shift list, not copies, so shiftOf() and paymentOf() look a row up anew for each use.
 * Payment actions from the panel, the tip button and the sheet meet in spawnAction(), which runs
 * act() as a guarded task. The machine is closed with the controller, so callbacks that may run
 * later hold it weakly.
 */
#include "display/reports/quenda_eod/quenda_eod_controller.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/reports/quenda_eod/date_time_range/quenda_eod_range_dialog.h"
#include "display/reports/reports_logging.h"
#include "display/transaction_payment_flows.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_action_sheet_dialog.h"

namespace {

QString eodLabel(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

// There is no default case, so a compiler can warn when a new status is added. The initial status
// leaves the switch and takes the last return.
QuendaEodController::Status eodStatusOf(ShiftReportStatus s) {
  switch (s) {
    case ShiftReportStatus::loading:
      return QuendaEodController::Status::Loading;
    case ShiftReportStatus::completed:
      return QuendaEodController::Status::Completed;
    case ShiftReportStatus::error:
      return QuendaEodController::Status::Failed;
    case ShiftReportStatus::initial:
      break;
  }
  return QuendaEodController::Status::Initial;
}

// The first price row with the payment's id is returned as a copy. An order without such a row
// gives nullopt, and act() then ends without starting a flow.
std::optional<TOrderPriceType> eodPaymentRow(const AOrder& order, const QString& id) {
  for (const TOrderPriceType& row : order.tOrderPriceTypes)
    if (row.id.value_or(QString()) == id) return row;
  return std::nullopt;
}

}  // namespace

// The base class is built first, from the machine that services still holds, and only then is
// services moved into s_. The machine is dereferenced here, so it must not be null.
QuendaEodController::QuendaEodController(Services services, QObject* parent)
    : BlocController(*services.bloc, parent), s_(std::move(services)) {
  // Fills the models from whatever the machine already holds, before QML binds to them.
  refresh();
  if (s_.clockOuts) {
    QPointer<QuendaEodController> self(this);
    // The returned subscription has to be kept in the member, because clock-outs are heard only
    // for as long as it is held.
    clockOutsHeard_ = s_.clockOuts([self](QString employeeId) {
      if (self) self->clockedOut(employeeId);
    });
  }
}

// Closing is explicit because someone else may still share the machine; the callbacks below test
// isClosed() for that reason.
QuendaEodController::~QuendaEodController() { s_.bloc->close(); }

void QuendaEodController::refresh() {
  const ShiftReportState& st = s_.bloc->state();
  // The rows must be rebuilt before refreshMore(), which finds the open payment through them.
  rows_.updateRecords(QuendaEodRules::rows(st.transactions, s_.formats));
  // The first entry carries no id, so chooseEmployee(0) sends an empty filter. With two employees
  // the list has three entries, and index 2 is the second employee.
  std::vector<QuendaEodLine> people{{eodLabel("orderListHintsAllEmployees"), QString()}};
  for (const SEmployee& e : st.employees) people.push_back({e.fio, e.id});
  employees_.updateRecords(std::move(people));
  refreshMore();
  // Sent even when the same row stays open: the panel's status, message and void mark are read
  // straight from the machine's state but notify through this signal.
  emit moreChanged();
}

QuendaEodController::Status QuendaEodController::status() const { return eodStatusOf(s_.bloc->state().status); }

QString QuendaEodController::errorText() const {
  return s_.bloc->state().error.value_or(QString());
}

QString QuendaEodController::currentEmployeeName() const {
  const ShiftReportState& st = s_.bloc->state();
  for (const SEmployee& e : st.employees)
    if (e.id == st.currentEmployeeId) return e.fio;
  return QString();
}

// Falls back to the "all employees" caption both when nobody is selected and when the selected id
// is not in the list.
QString QuendaEodController::employeeLabel() const {
  const ShiftReportState& st = s_.bloc->state();
  for (const SEmployee& e : st.employees)
    if (e.id == st.selectedEmployeeId) return e.fio;
  return eodLabel("orderListHintsAllEmployees");
}

QString QuendaEodController::rangeText() const {
  QuendaEodRules::Formats f = s_.formats;
  return QuendaEodRules::albumMoment(rangeFrom(), f) + QStringLiteral(" - ") + QuendaEodRules::albumMoment(rangeTo(), f);
}

const WorkShift* QuendaEodController::shiftOf(int row) const {
  const std::vector<QuendaEodRow>& list = rows_.records();
  if (row < 0 || row >= static_cast<int>(list.size())) return nullptr;
  const std::vector<WorkShift>& shifts = s_.bloc->state().transactions;
  const int i = list[row].shift;
  return i >= 0 && i < static_cast<int>(shifts.size()) ? &shifts[i] : nullptr;
}

const ShiftPayment* QuendaEodController::paymentOf(int row) const {
  const WorkShift* shift = shiftOf(row);
  // shiftOf() has already checked the row's range, which is why the records can be indexed
  // directly after it. A shift line has no payment of its own and gives null.
  if (!shift || rows_.records()[row].isShift) return nullptr;
  const int j = rows_.records()[row].payment;
  return j >= 0 && j < static_cast<int>(shift->payments.size()) ? &shift->payments[j] : nullptr;
}

void QuendaEodController::search(const QString& text) { s_.bloc->add(ShiftReportSearchText{text.trimmed()}); }

void QuendaEodController::chooseEmployee(int index) {
  const std::vector<QuendaEodLine>& list = employees_.records();
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  s_.bloc->add(ShiftReportEmployeeFilter{list[index].value});
}

void QuendaEodController::openRange(bool portrait, double) {
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host) {
    qCWarning(lcDisplayReports) << "no window for the end-of-day range";
    return;
  }
  // The dialog can stay up after the controller is gone, so its callbacks hold neither the
  // controller nor a share of the machine.
  std::weak_ptr<ShiftReportBloc> weak = s_.bloc;
  QuendaEodRangeDialog::Actions a;
  a.select = [weak](QDateTime from, QDateTime to) {
    if (auto bloc = weak.lock(); bloc && !bloc->isClosed()) bloc->add(ShiftReportRangeSelect{from, to});
  };
  // Only the album layout gets a reset action; in the portrait layout it stays unset.
  if (!portrait)
    a.reset = [weak] {
      if (auto bloc = weak.lock(); bloc && !bloc->isClosed()) bloc->add(ShiftReportRangeReset{});
    };
  host->raise(std::make_shared<QuendaEodRangeDialog>(rangeFrom(), rangeTo(), portrait, s_.formats.timePattern,
                                                     s_.formats.datePattern, s_.formats.locale, std::move(a)));
}

void QuendaEodController::shiftAction(int row) {
  const WorkShift* found = shiftOf(row);
  if (!found) return;
  // Copied because the button's task runs later, when the state that found points into may have
  // been replaced.
  const WorkShift shift = *found;
  if (!shift.open()) {
    if (s_.shiftReport) s_.shiftReport(shift);
    return;
  }
  // The report runs to the moment it was asked for; its "Close shift" asks
  // the clock right and sends the clock-out. The report prints once the
  // clock machine has it; the list shows it after the next fetch.
  const QDateTime until = s_.now ? s_.now() : QDateTime::currentDateTime();
  std::shared_ptr<AccessPinPort> pin = s_.accessPin;
  std::function<void(ReportQvndEntity)> clockOut = s_.clockOut;
  // Captures the services it needs and not the controller, so the report's button does not depend
  // on this screen being open. The clock-out is sent only after the access dialog has granted the
  // right; a refusal or a missing pin port sends nothing.
  std::function<QCoro::Task<>()> closeShift = [pin, clockOut, shift]() -> QCoro::Task<> {
    if (!pin) co_return;
    const bool granted = co_await pin->showAccessToFeatureDialog({&ApplicationRights::posInterfaceClocktime});
    if (granted && clockOut) clockOut(shift.clockOutReport());
  };
  // A service that is not set and one that returns false end the same way, with a log line and a
  // notice.
  if (!s_.openShiftReport || !s_.openShiftReport(shift, until, std::move(closeShift))) {
    qCWarning(lcDisplayReports) << "no window for the shift's clock-out";
    if (s_.notice)
      s_.notice(AppLocalizations::instance().format(
          QStringLiteral("quendaEodReportMissing"), {{QStringLiteral("report"), eodLabel("orderListHintsMultiReport")}}));
  }
}

void QuendaEodController::clockedOut(const QString& employeeId) {
  // Every clock-out heard while the screen is open prints, the ones asked
  // for elsewhere too; the list shows it after the next fetch.
  if (s_.printReport) s_.printReport(employeeId);
}

void QuendaEodController::toggleMore(int row) {
  if (moreRow_ == row) {
    closeMore();
    return;
  }
  const ShiftPayment* p = paymentOf(row);
  // A tap on a shift line changes nothing, and a panel open on another row stays as it is.
  if (!p) return;
  // The row is set before the event is added, so a refresh caused by the fetch already works on
  // this row.
  moreRow_ = row;
  s_.bloc->add(ShiftReportFetchOrder{p->orderid});
  refreshMore();
  emit moreChanged();
}

void QuendaEodController::closeMore() {
  if (moreRow_ < 0) return;
  moreRow_ = -1;
  refreshMore();
  emit moreChanged();
}

QuendaEodController::MoreStatus QuendaEodController::moreStatus() const {
  const ShiftReportState& st = s_.bloc->state();
  if (st.moreAboutTransaction == ShiftReportStatus::initial || st.moreAboutTransaction == ShiftReportStatus::loading)
    return MoreStatus::Waiting;
  // Completed without an order is not enough to show the panel and falls through to Failed.
  if (st.moreAboutTransaction == ShiftReportStatus::completed && st.fetchedOrder) return MoreStatus::Shown;
  return MoreStatus::Failed;
}

QString QuendaEodController::moreMessage() const {
  const ShiftReportState& st = s_.bloc->state();
  // The machine's own text is used only for an error that has one; a completed fetch without an
  // order gets the general message.
  if (st.moreAboutTransaction == ShiftReportStatus::error && st.error && !st.error->isEmpty()) return *st.error;
  return eodLabel("quendaEodSomethingWrong");
}

bool QuendaEodController::moreVoided() const {
  const ShiftPayment* p = paymentOf(moreRow_);
  return p && p->isVoided;
}

void QuendaEodController::refreshMore() {
  const ShiftPayment* p = paymentOf(moreRow_);
  const WorkShift* shift = shiftOf(moreRow_);
  const ShiftReportState& st = s_.bloc->state();
  // Both lists are emptied while the order is still loading, so actions and details of the payment
  // shown before do not linger under the new row.
  if (!p || !shift || moreStatus() != MoreStatus::Shown) {
    moreActions_.updateRecords({});
    moreDetails_.updateRecords({});
    return;
  }
  moreActions_.updateRecords(QuendaEodRules::panelActions(*p));
  moreDetails_.updateRecords(QuendaEodRules::panelDetails(*shift, *p, *st.fetchedOrder, s_.formats));
}

void QuendaEodController::runMoreAction(int kind) {
  // Remembered first, since closeMore() resets moreRow_ to -1 and empties the action list checked
  // below.
  const int row = moreRow_;
  bool offered = false;
  // Only a kind the panel offers at this moment is run; any other number from QML is ignored.
  for (const QuendaEodAction& a : moreActions_.records()) offered = offered || a.kind == kind;
  if (!offered) return;
  closeMore();
  spawnAction(kind, row, true);
}

void QuendaEodController::adjustTip(int row) {
  const ShiftPayment* p = paymentOf(row);
  // While a tip is being adjusted on one row, the tip button of every row is ignored.
  if (!p || p->isVoided || busyRow_ >= 0) return;
  spawnAction(QuendaEodActionKind::Tips, row, false);
}

void QuendaEodController::openSheet(int row) {
  const ShiftPayment* p = paymentOf(row);
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!p || !host) return;
  QList<KitActionSheetDialog::Action> actions;
  QPointer<QuendaEodController> self(this);
  for (const QuendaEodAction& a : QuendaEodRules::sheetActions(*p)) {
    // The kind is copied into the callback because the action list ends with this loop. The
    // payment itself is looked up again by row once an entry is chosen.
    const int kind = a.kind;
    actions.push_back({a.label, [self, kind, row] {
                         if (self) self->spawnAction(kind, row, false);
                       }});
  }
  host->raise(std::make_shared<KitActionSheetDialog>(eodLabel("quendaEodActions"), actions, eodLabel("quendaEodCancel")));
}

void QuendaEodController::setBusyRow(int row) {
  if (busyRow_ == row) return;
  busyRow_ = row;
  emit busyChanged();
}

void QuendaEodController::spawnAction(int kind, int row, bool fromPanel) {
  QPointer<QuendaEodController> self(this);
  // Marked before the task starts, so a second tap already finds the row busy. The other kinds do
  // not set the mark.
  if (kind == QuendaEodActionKind::Tips) setBusyRow(row);
  spawnGuarded(
      [self, kind, row, fromPanel]() -> QCoro::Task<> {
        if (!self) co_return;
        try {
          co_await self->act(kind, row, fromPanel);
        } catch (...) {
          // A failed action has to release the mark too, or adjustTip() would refuse every later
          // tap. The exception then goes on to spawnGuarded.
          if (self) self->setBusyRow(-1);
          throw;
        }
        if (self) self->setBusyRow(-1);
      },
      lcDisplayReports(), QStringLiteral("QuendaEodController"), QStringLiteral("act"));
}

QCoro::Task<> QuendaEodController::act(int kind, int row, bool fromPanel) {
  const ShiftPayment* found = paymentOf(row);
  if (!found) co_return;
  // The pointer leads into the machine's state, which can change during the waits below, so the
  // payment is copied.
  const ShiftPayment payment = *found;
  // Handled before the void check, because a voided payment can still be reprinted and needs
  // neither the flows nor the order.
  if (kind == QuendaEodActionKind::Reprint) {
    if (s_.reprint) co_await s_.reprint(payment.orderid);
    co_return;
  }
  if (payment.isVoided) co_return;
  // This share keeps the flows alive through the wait, even if the controller is destroyed
  // meanwhile.
  std::shared_ptr<TransactionPaymentFlows> flows = s_.flows;
  if (!flows) {
    if (s_.notice) s_.notice(eodLabel("quendaEodNoFlows"));
    co_return;
  }
  std::optional<AOrder> order;
  // The panel has already fetched its order, which saves a read. The tip button and the sheet have
  // none and read it by id, as does a panel whose order is gone.
  if (fromPanel) order = s_.bloc->state().fetchedOrder;
  if (!order && s_.readOrder) {
    QPointer<QuendaEodController> self(this);
    order = co_await s_.readOrder(payment.orderid);
    // The controller may have been destroyed during the read, and the code below still uses s_.
    if (!self) co_return;
  }
  if (!order) co_return;
  const std::optional<TOrderPriceType> paymentRow = eodPaymentRow(*order, payment.id);
  if (!paymentRow) co_return;
  std::weak_ptr<ShiftReportBloc> weak = s_.bloc;
  // Handed to refund and void so they can have the list fetched again; the tip flow is not given
  // it.
  const auto refetch = [weak] {
    if (auto bloc = weak.lock(); bloc && !bloc->isClosed()) bloc->add(ShiftReportFetch{});
  };
  switch (kind) {
    case QuendaEodActionKind::Tips:
      co_await flows->adjustTip(order->dOrder, *paymentRow);
      break;
    case QuendaEodActionKind::Refund:
      co_await flows->refund(order->dOrder, refetch, *paymentRow);
      break;
    case QuendaEodActionKind::VoidPayment:
      co_await flows->voidPayment(order->dOrder, refetch, *paymentRow);
      break;
    default:
      break;
  }
}

void QuendaEodController::printDayReport() {
  if (showReports() && s_.dayReport) s_.dayReport(rangeFrom(), rangeTo());
}

void QuendaEodController::openVoidReport() {
  if (!showReports() || !s_.voidReport) return;
  const ShiftReportState& st = s_.bloc->state();
  // Stays unset when the selected id matches no listed employee, so the report is then opened
  // without an employee.
  std::optional<QString> id;
  for (const SEmployee& e : st.employees)
    if (e.id == st.selectedEmployeeId) id = e.id;
  s_.voidReport(id, rangeFrom(), rangeTo());
}

void QuendaEodController::openMultiReport() {
  if (showReports() && s_.multiReport) s_.multiReport(s_.bloc->state().employees, rangeFrom(), rangeTo());
}

void QuendaEodController::openHistory() {
  if (showReports() && s_.history) s_.history();
}

void QuendaEodController::goBack() {
  if (s_.back) s_.back();
}
