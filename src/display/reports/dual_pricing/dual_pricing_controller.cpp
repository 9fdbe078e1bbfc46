/*
 * Turns the states of the dual pricing machine into table rows, a status and a date range that QML
 * reads. The constructor subscribes and asks for a first load; after that, results come in through
 * show(), which sets all three and then emits a single changed(). pick() stores a new range and
 * sends a fetch, whose answer takes the same path. The destructor closes the machine, so it must
 * not be shared with another page.
 */
#include "display/reports/dual_pricing/dual_pricing_controller.h"

#include <tuple>

#include "core/clock.h"
#include "core/money/decimal_extension.h"
#include "display/reports/common/report_preview_rows.h"
#include "domain/reports/dual_pricing_report.h"

DualPricingTableRow DualPricingTableRow::of(const DualPricingReportModel& model,
                                            const std::function<QString(double)>& money) {
  // An empty std::function throws when called, so a missing formatter is tested for and
  // DecimalExtension writes the amount instead.
  const auto text = [&money](double amount) {
    return money ? money(amount) : DecimalExtension::correctWithMark(amount);
  };
  return {model.name,
          text(model.grossTotal),
          text(model.dualPriceFee),
          text(model.received),
          text(model.tips),
          text(model.taxMinusProcessingFee),
          text(model.origPriceTotal)};
}

DualPricingController::DualPricingController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // Subscribed before the fetch is sent, so the states of the first load reach show().
  subscription_ = services_.bloc->onState([this](const DualPricingReportState& state) { show(state); });
  services_.bloc->add(DualPricingReportFetch{});
}

DualPricingController::~DualPricingController() { services_.bloc->close(); }

void DualPricingController::todayUnlessKnown() {
  // Both ends must be valid to be kept: with one missing, both are replaced, so a known end is
  // never paired with one of today's.
  if (from_.isValid() && to_.isValid()) return;
  std::tie(from_, to_) = ReportPreview::today(services_.clock);
}

void DualPricingController::show(const DualPricingReportState& state) {
  switch (state.status) {
    case DualPricingReportStatus::initial:
    case DualPricingReportStatus::loading:
      status_ = Status::Loading;
      rows_.setRecords({});
      break;
    case DualPricingReportStatus::error:
      status_ = Status::Failed;
      rows_.setRecords({});
      // A range already picked or loaded survives the failure; today fills in only when there is
      // none.
      todayUnlessKnown();
      break;
    case DualPricingReportStatus::loaded: {
      status_ = Status::Loaded;
      // A missing date becomes an invalid QDateTime, which the next call recognises and replaces.
      from_ = state.fromDate.value_or(QDateTime());
      to_ = state.toDate.value_or(QDateTime());
      todayUnlessKnown();
      std::vector<DualPricingTableRow> rows;
      for (const DualPricingReportModel& model : state.rows) rows.push_back(DualPricingTableRow::of(model, services_.money));
      rows_.setRecords(std::move(rows));
      break;
    }
  }
  emit changed();
}

void DualPricingController::pick(const QDateTime& fromDate, const QDateTime& toDate) {
  if (!fromDate.isValid() || !toDate.isValid()) return;
  // The field keeps showing the range asked for while it loads.
  from_ = fromDate;
  to_ = toDate;
  services_.bloc->add(DualPricingReportFetch{fromDate, toDate});
}
