/*
 * Works out what card and cash payments brought in at one sales point over a period, and how much
 * of the card takings is the price increase. A fetch emits loading, turns its dates into a SQL
 * clause and awaits the rows for that clause. The repository gathers the percentages, the payment
 * type ids and the sales point id, writes them into one UNION statement, sends it and turns the
 * answer into rows. Exceptions raised on the way end in the fetch handler, which logs them and
 * emits an error state.
 */
#include "domain/reports/dual_pricing_report.h"

#include <QLocale>

#include <exception>
#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/errors/worded_failure.h"
#include "core/money/decimal_extension.h"
#include "data/db/sql_value.h"

namespace {

constexpr const char* kDualPricingFailed = "Failed to fetch dual pricing report data";

double dualPricingNumber(const Json& row, const char* key) {
  if (!row.is_object() || !row.contains(key)) return 0;
  bool ok = false;
  const double value = json::textForm(row[key]).trimmed().toDouble(&ok);
  return ok ? value : 0;
}

// Gives the fewest digits that read back as the same double, so a percentage enters the SQL
// without the cut to six digits that QString::number makes by default.
QString dualPricingShortest(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// An absent id becomes the SQL word NULL. A comparison with = NULL is never true, so the statement
// stays valid and selects no rows.
QString dualPricingId(const QString& id) {
  return id.isEmpty() || id == QLatin1String("null") ? QStringLiteral("NULL") : SqlValue::id(id);
}

// Each order of the period paid with `type` once: its payments of that type
// with their share of everything paid on the order (a void's reversal takes
// its payment back), beside the order's lines (a void's negative quantity
// takes its units back) and the amounts of its live tax rows (a withdrawn
// row is no tax). An order paid in parts lends each type only its share of
// the lines and taxes, so no amount counts on both lines.
QString dualPricingOrders(const DualPricingQueryArgs& a, const QString& type) {
  // Example: an order with lines of 100 and tax of 8 is paid 81 by card and 27 by cash. The shares
  // are 81 / 108 = 0.75 and 27 / 108 = 0.25, so card gets 75 of the lines and 6 of the tax, cash
  // 25 and 2. When the payments cancel out to under half a cent, the share is 0, which avoids a
  // division by zero. The three values go in through one arg() call, so a percent sign inside the
  // clause is not taken for a placeholder.
  return QStringLiteral(
             "SELECT pay.pricetypeid AS pricetypeid, pay.paid AS paid, pay.tips AS tips, "
             "CASE WHEN ABS(alls.paid) < 0.005 THEN 0 ELSE pay.paid / alls.paid END AS share, "
             "COALESCE((SELECT SUM(t.price * t.quantity) FROM t_order t WHERE t.orderid = d.id), 0) AS lines, "
             "COALESCE((SELECT SUM(tax.tax_amount) FROM t_order_tax tax WHERE tax.d_order_id = d.id "
             "AND tax.mark_deleted = 0), 0) AS taxamount "
             "FROM d_order d INNER JOIN (SELECT p.orderid AS orderid, p.pricetypeid AS pricetypeid, "
             "COALESCE(SUM(p.sum), 0) AS paid, COALESCE(SUM(p.tip_amount), 0) AS tips "
             "FROM t_order_price_type p WHERE p.pricetypeid = %1 GROUP BY p.orderid, p.pricetypeid) pay "
             "ON pay.orderid = d.id INNER JOIN (SELECT q.orderid AS orderid, COALESCE(SUM(q.sum), 0) AS paid "
             "FROM t_order_price_type q GROUP BY q.orderid) alls ON alls.orderid = d.id "
             "WHERE %2 AND d.closed = 1 AND d.idautomated_point = %3")
      .arg(type, a.clause, dualPricingId(a.salesPointId));
}

}  // namespace

// A row that is no object takes the same path as one without a name and comes out with zero
// figures instead of throwing.
DualPricingReportModel DualPricingReportModel::fromJson(const Json& row) {
  DualPricingReportModel m;
  const Json name = row.is_object() ? row.value("name", Json()) : Json();
  if (name.is_null()) {
    m.name = QStringLiteral("Unknown Name");
  } else if (name.is_string()) {
    m.name = json::qs(name.get<std::string>());
  } else {
    throw std::invalid_argument("a dual pricing row's name is no text");
  }
  // These keys are the column aliases of the statement in DualPricingQuery::text. An alias renamed
  // there but not here would silently read as 0.
  m.grossTotal = dualPricingNumber(row, "grosstotal");
  m.dualPriceFee = dualPricingNumber(row, "dualpricefee");
  m.received = dualPricingNumber(row, "received");
  m.tips = dualPricingNumber(row, "tips");
  m.taxMinusProcessingFee = dualPricingNumber(row, "taxminusprocessingfee");
  m.origPriceTotal = dualPricingNumber(row, "origpricetotal");
  return m;
}

QString DualPricingQuery::text(const DualPricingQueryArgs& a) {
  // Runs before any SQL is put together, because the clause is placed directly after the inner
  // statement's own WHERE.
  CommonReportSQLQueries::refuseWhere(a.clause);
  const QString k = dualPricingShortest(a.cashDiscount);
  const QString raised = QStringLiteral("(1 + ") + dualPricingShortest(a.increasePercent) + QStringLiteral(" / 100.0)");
  // One calculation for both lines: the price without the increase is the
  // share of the lines over 1 + percentage / 100, the taxes on it likewise,
  // and the fee is the increase inside what the card payments took, so the
  // fee and what is received add up to the takings.
  const QString base = QStringLiteral("(o.lines * o.share / ") + raised + QLatin1Char(')');
  const QString taxPart = QStringLiteral("(o.taxamount * o.share / ") + raised + QLatin1Char(')');
  // With an increase of 4 percent, card payments of 104 give 104 - 104 / 1.04 = 4 as the fee.
  // Without an increase the divisor is 1 and the fee is 0.
  const QString fee = QStringLiteral("(o.paid - o.paid / ") + raised + QLatin1Char(')');
  // Received is the takings less the fee and less the cash discount fraction of the tips. With
  // payments of 104, tips of 10, a 4 percent increase and a discount fraction of 0.04, that is 114
  // - 4 - 0.4 = 109.6.
  const QString card =
      QStringLiteral(
          "SELECT pn.`name` AS name, ROUND(SUM(%1), 2) AS origpricetotal, ROUND(SUM(%2), 3) AS "
          "taxminusprocessingfee, ROUND(SUM(o.tips), 3) AS tips, ROUND(SUM(o.paid + o.tips), 3) AS grosstotal, "
          "ROUND(SUM(%3), 3) AS dualpricefee, ROUND(SUM(o.paid + o.tips) - SUM(%3) - SUM(o.tips) * %4, 3) AS received "
          "FROM (%5) o LEFT JOIN s_types_of_payment pn ON pn.id = o.pricetypeid GROUP BY o.pricetypeid, pn.`name`")
          .arg(base, taxPart, fee, k, dualPricingOrders(a, dualPricingId(a.cardTypeId)));
  // UNION pairs columns by position, so this list must keep the number and order of the card
  // statement's columns. The constant 0 holds the place of the fee.
  const QString cash =
      QStringLiteral(
          "SELECT pn.`name` AS name, ROUND(SUM(%1), 2) AS origpricetotal, ROUND(SUM(o.taxamount * o.share), 3) AS "
          "taxminusprocessingfee, ROUND(SUM(o.tips), 2) AS tips, ROUND(SUM(o.paid + o.tips), 2) AS grosstotal, "
          "0 AS dualpricefee, ROUND(SUM(o.paid + o.tips), 2) AS received "
          "FROM (%2) o LEFT JOIN s_types_of_payment pn ON pn.id = o.pricetypeid GROUP BY o.pricetypeid, pn.`name`")
          .arg(base, dualPricingOrders(a, dualPricingId(a.cashTypeId)));
  return card + QStringLiteral(" UNION ") + cash;
}

// Zero, negative and unreadable values all end as 0, which the callers treat as no increase or no
// discount.
double DualPricingReportRepository::positivePercent(const std::optional<CBaseConfig>& row) {
  if (!row) return 0;
  bool ok = false;
  const double value = row->keyValue.trimmed().toDouble(&ok);
  return ok && value > 0 ? value : 0;
}

QCoro::Task<double> DualPricingReportRepository::getCashDiscountPercentDecimal() {
  // The copy lives in the coroutine's frame, so the callable outlasts the wait even if the
  // repository does not.
  const Services s = services_;
  co_return positivePercent(co_await s.setting(QStringLiteral("cash_discount_percent"))) / 100;
}

QCoro::Task<double> DualPricingReportRepository::getIncreasePricePercent() {
  const Services s = services_;
  co_return positivePercent(co_await s.setting(QStringLiteral("increase_price_percent")));
}

QCoro::Task<double> DualPricingReportRepository::getIncreasePricePercentDecimal() {
  const double p = co_await getIncreasePricePercent();
  // The increase as a part of the raised price: 25 percent gives 25 / 125 = 0.2, since 100 becomes
  // 125 and 25 of that is the increase.
  co_return p > 0 ? DecimalExtension::correct(p / (p + 100)) : 0;
}

// An empty list is a valid answer and gives no rows. One row whose name is neither text nor null
// fails the whole answer, because fromJson throws out of the loop.
std::vector<DualPricingReportModel> DualPricingReportRepository::read(const std::optional<Json>& answer) {
  if (answer && answer->is_array()) {
    std::vector<DualPricingReportModel> rows;
    for (const Json& row : *answer) rows.push_back(DualPricingReportModel::fromJson(row));
    return rows;
  }
  if (answer && answer->is_object() && answer->contains("message") && !(*answer)["message"].is_null())
    throw std::runtime_error(json::textForm((*answer)["message"]).toStdString());
  throw WordedFailure(QString::fromLatin1(kDualPricingFailed), u"reportsDualPricingLoadFailed");
}

QCoro::Task<std::vector<DualPricingReportModel>> DualPricingReportRepository::getDualPricingReportData(
    QString clause) {
  const Services s = services_;
  DualPricingQueryArgs args;
  args.clause = std::move(clause);
  args.increasePercent = co_await getIncreasePricePercent();
  args.increase = args.increasePercent > 0
                      ? DecimalExtension::correct(args.increasePercent / (args.increasePercent + 100))
                      : 0;
  args.cashDiscount = co_await getCashDiscountPercentDecimal();
  // Without a sales point record both type ids keep their "null" default, and the report comes
  // back without lines rather than failing here.
  if (const std::optional<SAutomatedPoint> point = co_await s.salesPoint()) {
    args.cardTypeId = point->slipid;
    args.cashTypeId = point->cashid;
  }
  args.salesPointId = s.preference(QStringLiteral("apid")).value_or(QString()).trimmed();
  // Must stay ahead of the request below, as it settles which server that request goes to.
  co_await s.endpoint();
  co_return read(co_await s.getReport(DualPricingQuery::text(args)));
}

DualPricingReportBloc::DualPricingReportBloc(Services services, QObject* parent)
    : Bloc(DualPricingReportState{}, parent), services_(std::move(services)) {
  on<DualPricingReportFetch>(&DualPricingReportBloc::onFetch, restartable());
}

QCoro::Task<> DualPricingReportBloc::onFetch(const DualPricingReportFetch& event, Emit& emitter) {
  // A fresh state, so the rows and dates of the previous period disappear while the new one loads.
  DualPricingReportState loading;
  loading.status = DualPricingReportStatus::loading;
  emitter(loading);
  const Services services = services_;
  std::exception_ptr error;
  try {
    const CommonReportsClauseModel common = co_await CommonReportSQLQueries::getCommonQueryClauseDateTimePicker(
        services.clause, event.fromDate, event.toDate);
    std::vector<DualPricingReportModel> rows = co_await services.rows(common.clause);
    // A newer fetch may have taken over during the waits; its result must not be overwritten by
    // this one.
    if (!emitter.isActive()) co_return;
    DualPricingReportState loaded;
    loaded.status = DualPricingReportStatus::loaded;
    loaded.rows = std::move(rows);
    // The dates come from the clause model, since those of the event are optional.
    loaded.fromDate = common.fromDate;
    loaded.toDate = common.toDate;
    emitter(std::move(loaded));
  } catch (...) {
    // C++ does not allow co_await inside a catch handler, so the exception is kept and logged
    // after the block.
    error = std::current_exception();
  }
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("DualPricingReportBloc"),
                                      QStringLiteral("_fetch"));
  // Logging waits too, so the check is needed again before the error is shown.
  if (!emitter.isActive()) co_return;
  DualPricingReportState failed;
  failed.status = DualPricingReportStatus::error;
  emitter(std::move(failed));
}
