/*
 * Drives the waiter report view from a WaiterReportBloc: requests go out as the WaiterReportFetch
 * kept in last_, and answers come back through the subscription into show(). A completed state is
 * kept in shown_, turned into figures by printedWaiterReport and then into lines by preview(), and
 * the status becomes Loaded only once those lines exist. print() builds its own figures from the
 * same shown_. Coroutines share the alive_ flag, which the destructor sets to false, so that one
 * resuming late can tell that the controller is gone.
 */
#include "display/reports/waiter_report/multi_report_controller.h"

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "display/reports/common/report_preview_rows.h"
#include "display/reports/reports_logging.h"

WaiterReportState printedWaiterReport(const WaiterReportBlocState& state, bool forPreview) {
  const WaiterReportResponse& r = state.report;
  WaiterReportState p;
  p.employeeSummary = r.employeeSummary;
  // Id "0" without a name stands for no employee here and prints as an empty id; "0" with a name
  // keeps its id.
  if (p.employeeSummary && p.employeeSummary->employeeid == QLatin1String("0") &&
      p.employeeSummary->fio.isEmpty())
    p.employeeSummary->employeeid.clear();
  p.taxesMap = r.taxesMap;
  p.feesMap = r.feesMap;
  p.paymentMethods = r.paymentMethods;
  p.dateFrom = r.dateFrom;
  p.dateTo = r.dateTo;
  p.dbDateTime = r.dbDateTime;
  p.startShiftTime = r.startShiftTime;
  p.endShiftTime = r.endShiftTime;
  p.totalHours = r.totalHours;
  p.lastShiftHours = r.lastShiftHours;
  p.unpaidChecks = r.unpaidChecks;
  p.transactionsCount = r.transactionsCount;
  p.refuseDatacount = forPreview ? ReportPreview::fixedZeroDoubleString(r.refuseDatacount) : r.refuseDatacount;
  p.voidAmount = r.voidAmount;
  p.refundDataCount = r.refundDataCount;
  p.refundDataSum = r.refundDataSum;
  p.discountCount = r.discountCount;
  p.discountSum = r.discountSum;
  p.cashDiscountCount = r.cashDiscountCount;
  p.cashDiscountAmount = r.cashDiscountAmount;
  p.taxExemptCount = r.taxExemptCount;
  p.taxExemptAmount = r.taxExemptAmount;
  return p;
}

MultiReportController::MultiReportController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // Subscribed before the first fetch is added, so that show() is in place for the states that
  // fetch brings.
  subscription_ = services_.bloc->onState([this](const WaiterReportBlocState& state) { show(state); });
  if (services_.employee) last_.employeeId = services_.employee->id;
  last_.fromDate = services_.fromDate;
  last_.toDate = services_.toDate;
  services_.bloc->add(last_);
}

// The flag falls before the machine closes, so a print or action still being awaited finds it
// false and leaves the members alone.
MultiReportController::~MultiReportController() {
  *alive_ = false;
  services_.bloc->close();
}

// Fills each bound on its own: with a valid start and no end, the start stays and only the end
// becomes today's.
void MultiReportController::todayUnlessKnown() {
  const auto [start, end] = ReportPreview::today(services_.clock);
  if (!from_.isValid()) from_ = start;
  if (!to_.isValid()) to_ = end;
}

void MultiReportController::show(const WaiterReportBlocState& state) {
  // Every state takes a new generation, loading and error included, so that lines still being made
  // for an earlier state can be told apart and dropped.
  const quint64 generation = lines_.nextState();
  switch (state.status) {
    case WaiterReportBlocStatus::initial:
      status_ = Status::Initial;
      break;
    case WaiterReportBlocStatus::loading:
      // shown_ is left in place during a fetch, so pick() and pickWaiter() can still take the
      // employee or period from it.
      status_ = Status::Loading;
      break;
    case WaiterReportBlocStatus::error:
      status_ = Status::Failed;
      message_ = state.error.value_or(AppLocalizations::instance().text(QStringLiteral("reportsScreenFailed")));
      // With shown_ empty, print() does nothing until a later fetch completes.
      shown_.reset();
      lines_.clear();
      todayUnlessKnown();
      break;
    case WaiterReportBlocStatus::completed: {
      status_ = Status::Loading;  // until its lines are made
      shown_ = state;
      // A bound missing from the answer is made invalid first; otherwise the previous report's
      // date would stay and todayUnlessKnown() would not replace it.
      from_ = state.report.dateFrom.value_or(QDateTime());
      to_ = state.report.dateTo.value_or(QDateTime());
      todayUnlessKnown();
      const QString summaryName = state.report.employeeSummary ? state.report.employeeSummary->fio : QString();
      std::vector<WaiterPickRow> waiters;
      for (const SEmployee& e : state.report.employees)
        waiters.push_back({e.id, e.fio, !summaryName.isEmpty() && e.fio == summaryName});
      waiters_.setRecords(std::move(waiters));
      std::shared_ptr<bool> alive = alive_;
      // The figures and template are passed by value, so a state arriving meanwhile cannot change
      // what this preview is made from.
      WaiterReportState printed = printedWaiterReport(state, true);
      QString text = state.report.textTemplate;
      spawnGuarded([this, alive, printed, text, generation]() -> QCoro::Task<> {
                     if (!*alive) co_return;
                     co_await preview(printed, text, generation);
                   },
                   lcDisplayReports(), QStringLiteral("MultiReport"), QStringLiteral("preview"));
      break;
    }
  }
  emit statusChanged();
}

QCoro::Task<> MultiReportController::preview(WaiterReportState printed, QString textTemplate, quint64 generation) {
  std::function<QCoro::Task<QStringList>(WaiterReportState, QString)> make = services_.lines;
  std::function<QCoro::Task<QStringList>()> lines;
  // Wrapped only when the service is set: a wrapper around an empty function would look callable
  // and throw std::bad_function_call when run.
  if (make) lines = [make, printed, textTemplate]() { return make(printed, textTemplate); };
  const ReportPreviewLines::Made made =
      co_await lines_.make(std::move(lines), services_.clock, services_.dateTime, generation, alive_);
  // Dropped lines leave the status and signal untouched, since a newer state may already have set
  // them.
  if (made == ReportPreviewLines::Made::Dropped) co_return;
  if (made == ReportPreviewLines::Made::Failed) {
    status_ = Status::Failed;
    message_ = AppLocalizations::instance().text(QStringLiteral("reportsScreenFailed"));
    shown_.reset();
  } else {
    status_ = Status::Loaded;
  }
  emit statusChanged();
}

void MultiReportController::pick(const QDateTime& fromDate, const QDateTime& toDate) {
  if (!fromDate.isValid() || !toDate.isValid()) return;
  from_ = fromDate;
  to_ = toDate;
  // The period applies to the employee shown, the picked one included.
  last_.employeeId = shown_ ? shown_->selectedEmployeeId : last_.employeeId;
  last_.fromDate = fromDate;
  last_.toDate = toDate;
  services_.bloc->add(last_);
}

void MultiReportController::togglePicker() {
  pickerOpen_ = !pickerOpen_;
  emit pickerChanged();
}

void MultiReportController::pickWaiter(int row) {
  if (row < 0 || row >= static_cast<int>(waiters_.records().size())) return;
  last_.employeeId = waiters_.records()[static_cast<size_t>(row)].id;
  // The period comes from the report shown, so switching waiters compares the same dates; with
  // none shown the last requested period stays.
  if (shown_) {
    last_.fromDate = shown_->report.dateFrom;
    last_.toDate = shown_->report.dateTo;
  }
  pickerOpen_ = false;
  emit pickerChanged();
  services_.bloc->add(last_);
}

// Repeats the request as it stands in last_, which the constructor, pick() and pickWaiter() each
// fill before sending.
void MultiReportController::retry() { services_.bloc->add(last_); }

void MultiReportController::print() {
  if (!shown_ || printing_ || !services_.print) return;
  // Set before the coroutine starts, so a second press during the print returns at the guard
  // above.
  printing_ = true;
  emit printingChanged();
  std::shared_ptr<bool> alive = alive_;
  WaiterReportState printed = printedWaiterReport(*shown_, false);
  // Copied out of services_, because onPrinted may close the dialog and destroy this controller
  // while the print is still running.
  std::function<QCoro::Task<>(WaiterReportState)> printer = services_.print;
  spawnGuarded(
      [this, alive, printed, printer]() -> QCoro::Task<> {
        co_await printer(printed);
        if (!*alive) co_return;
        printing_ = false;
        emit printingChanged();
      },
      lcDisplayReports(), QStringLiteral("MultiReport"), QStringLiteral("print"));
  // After this call returns: the dialog it closes owns this controller.
  if (std::function<void()> printed = services_.onPrinted)
    QMetaObject::invokeMethod(this, [printed] { printed(); }, Qt::QueuedConnection);
}

void MultiReportController::close() {
  if (services_.close) services_.close();
}

QStringList MultiReportController::actionLabels() const {
  QStringList labels;
  for (const MultiReportAction& a : services_.actions) labels << a.label;
  return labels;
}

void MultiReportController::runAction(int index) {
  // One action runs at a time. An action without a run function is passed over below and does not
  // close the report.
  if (acting_ || index < 0 || index >= static_cast<int>(services_.actions.size())) return;
  std::function<QCoro::Task<>()> run = services_.actions[static_cast<size_t>(index)].run;
  if (!run) return;
  acting_ = true;
  emit actingChanged();
  std::shared_ptr<bool> alive = alive_;
  spawnGuarded(
      [this, alive, run]() -> QCoro::Task<> {
        // The exception is held back so that the flag is cleared and the close queued first; it is
        // then rethrown for spawnGuarded, even when the controller is gone.
        std::exception_ptr failed;
        try {
          co_await run();
        } catch (...) {
          failed = std::current_exception();
        }
        if (*alive) {
          acting_ = false;
          emit actingChanged();
          // Closed whatever came of it; closing drops the dialog that owns
          // this controller, so after this call.
          QMetaObject::invokeMethod(
              this, [this, alive] { if (*alive) close(); }, Qt::QueuedConnection);
        }
        if (failed) std::rethrow_exception(failed);
      },
      lcDisplayReports(), QStringLiteral("MultiReport"), QStringLiteral("action"));
}
