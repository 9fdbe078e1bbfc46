#include "display/reports/product_sales/product_sales_controller.h"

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

ProductSalesController::~ProductSalesController() {
  *alive_ = false;
  services_.bloc->close();
}

void ProductSalesController::todayUnlessKnown() {
  if (from_.isValid() && to_.isValid()) return;
  const QDate today = (services_.clock ? services_.clock->now() : QDateTime::currentDateTime()).date();
  from_ = QDateTime(today, QTime(0, 0));
  to_ = QDateTime(today, QTime(23, 59, 59));
}

void ProductSalesController::show(const ProductSalesState& state) {
  ++shownGeneration_;  // a preview still being made is for a state gone
  switch (state.status) {
    case ProductSalesStatus::initial:
      status_ = Status::Initial;
      break;
    case ProductSalesStatus::loading:
      status_ = Status::Loading;
      shown_.reset();
      lines_.setRecords({});
      break;
    case ProductSalesStatus::error:
      status_ = Status::Failed;
      message_ = state.message;
      shown_.reset();
      lines_.setRecords({});
      todayUnlessKnown();
      break;
    case ProductSalesStatus::loaded: {
      status_ = Status::Loading;  // until its lines are made
      from_ = state.report.fromDate.value_or(QDateTime());
      to_ = state.report.toDate.value_or(QDateTime());
      todayUnlessKnown();
      shown_ = productSalesLoadedOf(state.report);
      std::shared_ptr<bool> alive = alive_;
      ProductSalesLoaded record = *shown_;
      QString text = state.textTemplate;
      const quint64 generation = shownGeneration_;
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
  std::shared_ptr<bool> alive = alive_;
  std::function<QCoro::Task<QStringList>(ProductSalesLoaded, QString)> make = services_.lines;
  std::function<QCoro::Task<QStringList>()> lines;
  if (make) lines = [make, record, textTemplate]() { return make(record, textTemplate); };
  std::optional<std::vector<ReportPreviewRow>> rows = co_await ReportPreview::madeRows(
      std::move(lines), services_.clock, services_.dateTime, QStringLiteral("ProductSalesController"));
  if (!*alive || generation != shownGeneration_) co_return;
  if (!rows) {
    status_ = Status::Failed;
    message_ = AppLocalizations::instance().text(QStringLiteral("reportsScreenFailed"));
    shown_.reset();
    emit statusChanged();
    co_return;
  }
  lines_.setRecords(std::move(*rows));
  status_ = Status::Loaded;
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
  if (!shown_ || printing_ || !services_.print) return;
  printing_ = true;
  emit printingChanged();
  std::shared_ptr<bool> alive = alive_;
  ProductSalesLoaded record = *shown_;
  std::function<QCoro::Task<>(ProductSalesLoaded)> printer = services_.print;
  spawnGuarded(
      [this, alive, record, printer]() -> QCoro::Task<> {
        co_await printer(record);
        if (!*alive) co_return;
        printing_ = false;
        emit printingChanged();
      },
      lcDisplayReports(), QStringLiteral("PrintReportDialogPrintButton"), QStringLiteral("print"));
}
