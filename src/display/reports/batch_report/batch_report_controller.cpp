/*
 * Turns the bloc's states into what the tab shows. A completed report first goes through
 * preview(), which makes its printed lines, and it counts as loaded only once those lines are in.
 * Awaited work is held back by two guards: alive_ says the controller is gone, generation_ says a
 * newer state has been shown. asked_ keeps the last dates asked for, so retry() and a batch change
 * repeat the same fetch.
 */
#include "display/reports/batch_report/batch_report_controller.h"

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "display/reports/reports_logging.h"

BatchReportController::BatchReportController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // Subscribed before the first fetch is added, so that no state of that fetch is missed.
  subscription_ = services_.bloc->onState([this](const BatchReportBlocState& state) { show(state); });
  services_.bloc->add(asked_);
  if (services_.batchesChanged) batches_ = services_.batchesChanged([this] { retry(); });
}

BatchReportController::~BatchReportController() {
  *alive_ = false;
  // Dropped before the bloc is closed, so that a batch change cannot add a fetch to a closed bloc.
  batches_ = Subscription();
  services_.bloc->close();
}

void BatchReportController::show(const BatchReportBlocState& state) {
  ++generation_;  // a preview still being made is for a state gone
  // Blocks print() until the new state's lines are in.
  loaded_ = false;
  switch (state.status) {
    case BatchReportBlocStatus::initial:
    case BatchReportBlocStatus::loading:
      status_ = Status::Loading;
      break;
    case BatchReportBlocStatus::failed:
      status_ = Status::Failed;
      message_ = state.error;
      lines_.setRecords({});
      break;
    case BatchReportBlocStatus::completed: {
      status_ = Status::Loading;  // until its lines are made
      shown_ = state.report;
      const quint64 generation = generation_;
      spawnGuarded([this, alive = alive_, report = state.report, generation]() -> QCoro::Task<> {
                     if (*alive) co_await preview(report, generation);
                   },
                   lcDisplayReports(), QStringLiteral("ReportsBatchReport"), QStringLiteral("preview"));
      break;
    }
  }
  emit statusChanged();
}

QCoro::Task<> BatchReportController::preview(BatchReportState report, quint64 generation) {
  const std::shared_ptr<bool> alive = alive_;
  QStringList lines;
  std::exception_ptr error;
  try {
    if (services_.lines) lines = co_await services_.lines(std::move(report));
  } catch (...) {
    error = std::current_exception();
  }
  // Tested before the error, so a stale preview's failure is dropped too: one started at
  // generation 2 that ends while generation_ is 3 changes nothing.
  if (!*alive || generation != generation_) co_return;
  if (error) {
    status_ = Status::Failed;
    message_ = ExceptionUtils::describe(error);
    emit statusChanged();
    co_return;
  }
  const QDateTime now = services_.clock ? services_.clock->now() : QDateTime::currentDateTime();
  lines_.setRecords(ReportPreview::rowsOf(lines, services_.dateTime ? services_.dateTime(now) : now.toString()));
  loaded_ = true;
  status_ = Status::Loaded;
  emit statusChanged();
}

void BatchReportController::pick(const QDateTime& fromDate, const QDateTime& toDate) {
  // A range with an invalid end leaves asked_ alone, so retry() still repeats the last usable one.
  if (!fromDate.isValid() || !toDate.isValid()) return;
  asked_ = BatchReportFetch{fromDate, toDate};
  services_.bloc->add(asked_);
}

void BatchReportController::retry() { services_.bloc->add(asked_); }

void BatchReportController::print() {
  if (!loaded_ || printing_ || !services_.print) return;
  printing_ = true;
  emit printingChanged();
  // The report and the print function are captured by value: a print under way goes on after the
  // tab is gone or shows another report. Only the printing flag needs the controller.
  spawnGuarded(
      [this, alive = alive_, report = shown_, printer = services_.print]() -> QCoro::Task<> {
        std::exception_ptr error;
        try {
          co_await printer(report);
        } catch (...) {
          error = std::current_exception();
        }
        if (*alive) {
          printing_ = false;
          emit printingChanged();
        }
        // Rethrown only after the flag is reset, so a failed print can be started again.
        if (error) std::rethrow_exception(error);
      },
      lcDisplayReports(), QStringLiteral("ReportsBatchReportPrintButton"), QStringLiteral("print"));
}
