#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "data/models/c_base_config.h"
#include "data/models/s_automated_point.h"
#include "domain/reports/report_sql_queries.h"

// One line of the dual pricing table: the takings of one payment type.
struct DualPricingReportModel {
  QString name;
  double grossTotal = 0;
  double dualPriceFee = 0;
  double received = 0;
  double tips = 0;
  double taxMinusProcessingFee = 0;
  double origPriceTotal = 0;

  // "name" is "Unknown Name" when missing or null and throws for another
  // non-text; a number that does not parse reads as 0.
  static DualPricingReportModel fromJson(const Json& row);
};

// What the two statements are written with: the sales point's card and cash
// payment types ("null" without a sales point record, which matches
// nothing), the price increase as its percentage and as the fraction of a
// raised price it makes, and the cash discount fraction.
struct DualPricingQueryArgs {
  QString clause;
  QString salesPointId;
  QString cardTypeId = QStringLiteral("null");
  QString cashTypeId = QStringLiteral("null");
  double cashDiscount = 0;
  double increase = 0;
  double increasePercent = 0;
};

namespace DualPricingQuery {

// The card line, then the cash line, each over the closed orders of the
// sales point paid with that type. Lines, taxes and payments are summed per
// order (payments per order and type) before they are combined, and an
// order paid in parts lends each type its share of the lines and taxes; the
// price without the increase is the price over 1 + percentage / 100 in both
// lines, and the card fee is the increase inside the card takings.
QString text(const DualPricingQueryArgs& args);

}  // namespace DualPricingQuery

// Reads the two dual pricing settings of this terminal's sales point and the
// report of a period from the server.
class DualPricingReportRepository {
 public:
  struct Services {
    // The live row of a key for this sales point, whatever the workplace.
    std::function<QCoro::Task<std::optional<CBaseConfig>>(QString key)> setting;
    // The sales point record; none when the terminal holds none.
    std::function<QCoro::Task<std::optional<SAutomatedPoint>>()> salesPoint;
    // Chooses the server of the next request.
    std::function<QCoro::Task<>()> endpoint;
    // POST "/getReport" of one query; the answer body, none without one.
    std::function<QCoro::Task<std::optional<Json>>(QString query)> getReport;
    // The stored "apid".
    std::function<std::optional<QString>(const QString& key)> preference;
  };

  explicit DualPricingReportRepository(Services services) : services_(std::move(services)) {}

  // "cash_discount_percent" / 100; 0 without a positive number.
  QCoro::Task<double> getCashDiscountPercentDecimal();
  // For "increase_price_percent" p: p / (p + 100) at the configured digits;
  // 0 without a positive number.
  QCoro::Task<double> getIncreasePricePercentDecimal();
  // The percentage itself; 0 without a positive number.
  QCoro::Task<double> getIncreasePricePercent();

  // Throws the server's "message", "Failed to fetch dual pricing report
  // data" for another answer that is no list, and for a failed request.
  QCoro::Task<std::vector<DualPricingReportModel>> getDualPricingReportData(QString clause);

  // A setting's value as a positive percentage, else 0.
  static double positivePercent(const std::optional<CBaseConfig>& row);
  // The rows of an answer, or the failure it stands for.
  static std::vector<DualPricingReportModel> read(const std::optional<Json>& answer);

 private:
  Services services_;
};

enum class DualPricingReportStatus { initial, loading, loaded, error };

struct DualPricingReportState {
  DualPricingReportStatus status = DualPricingReportStatus::initial;
  std::vector<DualPricingReportModel> rows;
  std::optional<QDateTime> fromDate, toDate;
};

struct DualPricingReportFetch {
  std::optional<QDateTime> fromDate, toDate;
};
using DualPricingReportEvent = std::variant<DualPricingReportFetch>;

// The dual pricing tab:
//
//   fetch: loading -> loaded | error
//
// A newer fetch replaces one still running, so the period picked last is
// the one shown.
class DualPricingReportBloc : public Bloc<DualPricingReportEvent, DualPricingReportState> {
 public:
  struct Services {
    ReportClauseSources clause;
    std::function<QCoro::Task<std::vector<DualPricingReportModel>>(QString clause)> rows;
  };

  explicit DualPricingReportBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("DualPricingReportBloc"); }

 private:
  QCoro::Task<> onFetch(const DualPricingReportFetch& event, Emit& emitter);

  Services services_;
};
