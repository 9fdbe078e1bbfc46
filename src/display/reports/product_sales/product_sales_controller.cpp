/*
 * Loads a product sales report, has its lines made for the preview and prints it on request. A
 * loaded state passes through show(), which keeps the report in shown_ and starts preview(); only
 * when the lines are made does the status become Loaded. Two guards protect this asynchronous
 * path: a generation number tells outdated work from current work, and the shared alive_ flag
 * tells coroutines whether the controller still exists. print() works on a copy of shown_ and runs
 * independently of the preview.
 */
#include "display/reports/product_sales/product_sales_controller.h"

#include <tuple>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "display/reports/common/report_preview_rows.h"
#include "display/reports/reports_logging.h"
#include "hardware/printing/reports/product_report_data.h"

ProductSalesController::ProductSalesController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  subscription_ = services_.bloc->onState([this](const ProductSalesState& state) { show(state); });
  services_.bloc->add(ProductSalesLoad{});
}

// Coroutines hold their own pointer to this flag, so they can still read it once the controller is
// gone and then leave its members alone.
ProductSalesController::~ProductSalesController() {
  *alive_ = false;
  services_.bloc->close();
}

void ProductSalesController::todayUnlessKnown() {
  if (from_.isValid() && to_.isValid()) return;
  std::tie(from_, to_) = ReportPreview::today(services_.clock);
}

void ProductSalesController::show(const ProductSalesState& state) {
  // Taken for every state, not just loaded ones, so that lines still being made for an earlier
  // report no longer count as current.
  const quint64 generation = lines_.nextState();
  switch (state.status) {
    case ProductSalesStatus::initial:
      status_ = Status::Initial;
      break;
    case ProductSalesStatus::loading:
      status_ = Status::Loading;
      // Without a kept report print() does nothing, so the old one can't be printed while another
      // loads.
      shown_.reset();
      lines_.clear();
      break;
    case ProductSalesStatus::error:
      status_ = Status::Failed;
      message_ = state.message;
      shown_.reset();
      lines_.clear();
      todayUnlessKnown();
      break;
    case ProductSalesStatus::loaded: {
      status_ = Status::Loading;  // until its lines are made
      from_ = state.report.fromDate.value_or(QDateTime());
      to_ = state.report.toDate.value_or(QDateTime());
      todayUnlessKnown();
      shown_ = productSalesLoadedOf(state.report);
      // The coroutine gets copies because it may run on after shown_ has been reset or the
      // controller destroyed.
      std::shared_ptr<bool> alive = alive_;
      ProductSalesLoaded record = *shown_;
      QString text = state.textTemplate;
      spawnGuarded([this, alive, record, text, generation]() -> QCoro::Task<> {
                     if (!*alive) co_return;
                     co_await preview(record, text, generation);
                   },
                   lcDisplayReports(), QStringLiteral("ProductSales"), QStringLiteral("preview"));
      break;
    }
  }
  emit statusChanged();
}

QCoro::Task<> ProductSalesController::preview(ProductSalesLoaded record, QString textTemplate, quint64 generation) {
  std::function<QCoro::Task<QStringList>(ProductSalesLoaded, QString)> make = services_.lines;
  std::function<QCoro::Task<QStringList>()> lines;
  // Binds report and template into a call without arguments, the form lines_.make() takes. With no
  // line maker set, an empty function is passed on.
  if (make) lines = [make, record, textTemplate]() { return make(record, textTemplate); };
  const ReportPreviewLines::Made made =
      co_await lines_.make(std::move(lines), services_.clock, services_.dateTime, generation, alive_);
  // A dropped result leaves without setting the status or emitting, so it can't overwrite what a
  // newer state has shown.
  if (made == ReportPreviewLines::Made::Dropped) co_return;
  if (made == ReportPreviewLines::Made::Failed) {
    // The report itself had loaded, but without its lines the tab counts as failed, and dropping
    // shown_ keeps it from being printed.
    status_ = Status::Failed;
    message_ = AppLocalizations::instance().text(QStringLiteral("reportsScreenFailed"));
    shown_.reset();
  } else {
    status_ = Status::Loaded;
  }
  emit statusChanged();
}

void ProductSalesController::pick(const QDateTime& fromDate, const QDateTime& toDate) {
  if (!fromDate.isValid() || !toDate.isValid()) return;
  // The field keeps showing the range asked for while it loads.
  from_ = fromDate;
  to_ = toDate;
  services_.bloc->add(ProductSalesLoad{fromDate, toDate});
}

void ProductSalesController::print() {
  // A second press during a running print is ignored. shown_ is set before the preview lines are
  // ready, so printing is possible from then on, even with the status still at Loading.
  if (!shown_ || printing_ || !services_.print) return;
  printing_ = true;
  emit printingChanged();
  std::shared_ptr<bool> alive = alive_;
  ProductSalesLoaded record = *shown_;
  std::function<QCoro::Task<>(ProductSalesLoaded)> printer = services_.print;
  spawnGuarded(
      [this, alive, record, printer]() -> QCoro::Task<> {
        co_await printer(record);
        // The print may end after the tab has closed, so up to here only the coroutine's own
        // copies are used, and members only after this check.
        if (!*alive) co_return;
        printing_ = false;
        emit printingChanged();
      },
      lcDisplayReports(), QStringLiteral("PrintReportDialogPrintButton"), QStringLiteral("print"));
}
