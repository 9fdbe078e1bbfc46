/*
 * Turns the states of the sales overview machine into what the page shows, and prints the report
 * last loaded. A loaded state does not show at once: its record goes through a coroutine that
 * makes the preview lines, and the status stays Loading until they are there. Two guards cover the
 * waits: a generation number ties lines to the state they were made for, and the shared alive flag
 * tells a resumed coroutine whether the controller still exists.
 */
#include "display/reports/sales_overview/sales_overview_controller.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/reports/common/report_preview_rows.h"
#include "display/reports/reports_logging.h"
#include "domain/navigation/navigator.h"

SalesOverviewController::SalesOverviewController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // Subscribed before the first fetch is added, so that the states it brings reach show.
  subscription_ = services_.bloc->onState([this](const SalesOverviewState& state) { show(state); });
  // One given end is enough to count as a picked range; the other then stays empty in the fetch,
  // and reload asks for the same again.
  if (services_.fromDate || services_.toDate) picked_ = SalesOverviewFetch{services_.fromDate, services_.toDate};
  services_.bloc->add(picked_.value_or(SalesOverviewFetch{}));
}

// Coroutines hold their own pointer to the flag, so they can still read it after the members are
// gone. The machine is closed here whoever else holds it, so it has to belong to this page alone.
SalesOverviewController::~SalesOverviewController() {
  *alive_ = false;
  services_.bloc->close();
}

DailyReportData SalesOverviewController::recordOf(const SalesOverviewState& state) {
  DailyReportData d;
  d.reportTitle = state.title;
  d.dateFrom = state.report.fromDate;
  d.dateTo = state.report.toDate;
  d.paymentMethods = state.report.paymentMethods;
  d.paymentTotal = state.report.paymentTotal;
  d.cardTypes = state.report.cardTypes;
  d.salesSummary = state.report.sales;
  d.employees = state.report.employees;
  d.auditSummary = state.report.audit;
  d.voidsDiscounts = state.report.voidsDiscounts;
  d.taxesFees = state.report.taxesFees;
  return d;
}

void SalesOverviewController::show(const SalesOverviewState& state) {
  // Taken for every state, not just loaded ones: a loading or error state must also outdate lines
  // still being made for the report before it.
  const quint64 generation = lines_.nextState();
  switch (state.status) {
    case SalesOverviewStatus::initial:
    case SalesOverviewStatus::loading:
      status_ = Status::Loading;
      shown_.reset();
      from_ = to_ = QDateTime();
      lines_.clear();
      break;
    case SalesOverviewStatus::error:
      status_ = Status::Failed;
      message_ = state.message;
      shown_.reset();
      from_ = to_ = QDateTime();
      lines_.clear();
      break;
    case SalesOverviewStatus::loaded: {
      status_ = Status::Loading;  // until its lines are made
      title_ = state.title;
      // A missing date, or no formatter, gives an empty text, so a report without an end reads as
      // its start followed by the dash.
      const auto format = [this](const std::optional<QDateTime>& t) {
        return t && services_.dateTime ? services_.dateTime(*t) : QString();
      };
      period_ = format(state.report.fromDate) + QStringLiteral(" – ") + format(state.report.toDate);
      from_ = state.report.fromDate.value_or(QDateTime());
      to_ = state.report.toDate.value_or(QDateTime());
      shown_ = recordOf(state);
      // The coroutine may run on after a newer state has replaced shown_, so it takes the flag and
      // the record by value.
      std::shared_ptr<bool> alive = alive_;
      DailyReportData record = *shown_;
      spawnGuarded([this, alive, record, generation]() -> QCoro::Task<> {
                     if (!*alive) co_return;
                     co_await preview(record, generation);
                   },
                   lcDisplayReports(), QStringLiteral("SalesOverviewController"), QStringLiteral("preview"));
      break;
    }
  }
  emit statusChanged();
}

QCoro::Task<> SalesOverviewController::preview(DailyReportData record, quint64 generation) {
  std::function<QCoro::Task<QStringList>(DailyReportData)> make = services_.lines;
  std::function<QCoro::Task<QStringList>()> lines;
  if (make) lines = [make, record]() { return make(record); };
  const ReportPreviewLines::Made made =
      co_await lines_.make(std::move(lines), services_.clock, services_.dateTime, generation, alive_);
  // A dropped result leaves status and message alone and sends no signal.
  if (made == ReportPreviewLines::Made::Dropped) co_return;
  if (made == ReportPreviewLines::Made::Failed) {
    status_ = Status::Failed;
    message_ = AppLocalizations::instance().text(QStringLiteral("salesOverviewFailed"));
    // With no record print does nothing, yet from_ and to_ keep the range, unlike after an error
    // state, which empties them too.
    shown_.reset();
  } else {
    status_ = Status::Loaded;
  }
  emit statusChanged();
}

void SalesOverviewController::pick(const QDateTime& fromDate, const QDateTime& toDate) {
  // An incomplete range is ignored whole: picked_ keeps its last value, so reload still repeats
  // the range fetched before.
  if (!fromDate.isValid() || !toDate.isValid()) return;
  picked_ = SalesOverviewFetch{fromDate, toDate};
  services_.bloc->add(*picked_);
}

void SalesOverviewController::reload() { services_.bloc->add(picked_.value_or(SalesOverviewFetch{})); }

void SalesOverviewController::print() {
  // shown_ is set before the lines are ready, so a report can be printed while its preview is
  // still being made. The flag turns away a second press until the first print has ended.
  if (!shown_ || printing_ || !services_.print) return;
  printing_ = true;
  emit printingChanged();
  std::shared_ptr<bool> alive = alive_;
  DailyReportData record = *shown_;
  std::function<QCoro::Task<>(DailyReportData)> printer = services_.print;
  spawnGuarded(
      [this, alive, record, printer]() -> QCoro::Task<> {
        // The error is held back so that the steps after a failed print are the same as after a
        // good one: the flag falls and the page may close.
        std::exception_ptr failed;
        try {
          co_await printer(record);
        } catch (...) {
          failed = std::current_exception();
        }
        // The print works on its own copies and can outlast the page; from here on members are
        // touched, so the flag is asked first.
        if (*alive) {
          printing_ = false;
          emit printingChanged();
          if (services_.closeAfterPrinting) {
            // A given close wins over the navigator. It is queued so that this coroutine is not
            // destroying its own controller midway, and the flag is read again because the page
            // may go before the queued call runs.
            if (services_.close)
              // Closing drops the dialog that owns this controller.
              QMetaObject::invokeMethod(
                  this, [this, alive] { if (*alive) services_.close(); }, Qt::QueuedConnection);
            else if (services_.navigator)
              services_.navigator->pop();
          }
        }
        // Rethrown last, so that spawnGuarded gets the error even when the controller is gone.
        if (failed) std::rethrow_exception(failed);
      },
      lcDisplayReports(), QStringLiteral("SalesOverviewDialogPrintButton"), QStringLiteral("print"));
}

// A menu that returns true has taken over the way back; false or no menu at all pops the page.
void SalesOverviewController::back() {
  if (services_.menu && services_.menu()) return;
  if (services_.navigator) services_.navigator->pop();
}
