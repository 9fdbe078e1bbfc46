#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/connection_type.h"
#include "data/models/d_change.h"
#include "domain/reports/product_sales_model.h"

// The period a daily report stands for: a condition over the order header
// `d` (never empty) and the dates it covers, none where it is a shift
// without a known start.
struct CommonReportsClauseModel {
  QString clause;
  std::optional<QDateTime> fromDate;
  std::optional<QDateTime> toDate;
  // The clause names the current shift, but no shift id is stored: it
  // matches no order, and a report says so instead of asking.
  bool withoutShift = false;
};

// What the common clause is built from, read at each build.
struct ReportClauseSources {
  // The server's present time; throws "Failed to fetch server time".
  std::function<QCoro::Task<QDateTime>()> serverTime;
  // The shift whose id is the stored "changeid"; none without one.
  std::function<QCoro::Task<std::optional<DChange>>()> currentShift;
  // Whether a report asked for no period means the current shift.
  std::function<bool()> shiftMode;
  // The stored "changeid".
  std::function<std::optional<QString>()> shiftId;
};

// The SQL texts of the daily reports. They run as they stand on the back
// office's MySQL and on the venue server's SQLite, so they keep to what both
// read and hold none of the words the venue server refuses. A caller's
// clause is a condition over `d` without the keyword itself; a clause that
// holds the letters "where" anywhere is refused (std::invalid_argument
// "DO NOT USE 'WHERE' KEYWORD") before any text is built. Ids written into a
// text go through SqlValue, so a stored value that is no id throws.
class CommonReportSQLQueries {
 public:
  static constexpr const char* kWhereRefused = "DO NOT USE 'WHERE' KEYWORD";

  // Throws for a clause that holds "where" in any letter case.
  static void refuseWhere(const QString& clause);

  // The common clause: with no dates in shift mode the current shift,
  // otherwise the server's day with the given dates in place of its ends.
  static QCoro::Task<CommonReportsClauseModel> getCommonQueryClauseDateTimePicker(
      ReportClauseSources sources, std::optional<QDateTime> fromDate = std::nullopt,
      std::optional<QDateTime> toDate = std::nullopt);

  // The card payments since each device's last batch close ("count", "sum",
  // "tips", "total", "payment_device_id"), a payment and its refund in one
  // window left out; one row per device, or one row for `deviceId`.
  static QString getRemoteShiftSumQuery(const std::optional<QString>& deviceId = std::nullopt);
  // "sum" and "count" of the open orders.
  static QString getOpenOrdersCountAndSumQuery(const QString& clause);
  // Payments per payment type, or one "Total" row.
  static QString getPymentDetailsReportQuery(const QString& clause, bool isTotalSumQuery = false);
  // One row per employee with closed orders.
  static QString getEmployeesReport(const QString& clause);
  // "fee_name", "fee_sum" / "tax_name", "tax_sum" of the live tax rows.
  static QString getFeesReportQuery(const QString& clause);
  static QString getTaxesReportQuery(const QString& clause);
  // The clock rows; the clause is the whole condition, over `dut`.
  static QString getTransactionsQuery(const QString& clause);
  // The compliment rows of the order lines.
  static QString getComplimentRTableDetailsQuery(const QString& clause);
  // One row: "tax_exempt_count", "tax_exempt_sum".
  static QString getTaxExemptreportQuery(const QString& clause);
  // Sums per card type of the payments of `cardTypeId` (the sales point's
  // card payment type; none matches nothing).
  static QString getCardTypeReportQuery(const QString& clause, const std::optional<QString>& cardTypeId);
  // One row of the audit figures; the open orders are those of
  // `openOrdersPoint` (every open order without one).
  static QString getAuditSummaryQuery(const QString& clause,
                                      const std::optional<QString>& openOrdersPoint = std::nullopt);
  // Each employee's payments per payment type (refunds included).
  static QString getEmployeesPaymentMethodsReport(const QString& clause);
  // One row of refunds, removed lines and discounts; the clause is the whole
  // condition.
  static QString getVoidsAndDicountsReportQuery(const QString& clause);
  // Taxes, then fees, per tax type.
  static QString getTaxesFeesReportQuery(const QString& clause);
  // One row of net and gross sales, taxes, tips and refunds.
  static QString getSalesTotalSumAndNetQuery(const QString& clause);

  // Per item ("name", "total_quantity", "total_net", "tax_sum", "fee_sum",
  // "total_sum", "parent_item_id", "item_id"), the lines not voided or, for
  // the void report, the voided ones; a total query is one row. The grouped
  // list of sold items keeps only a positive quantity, written in the
  // server's dialect.
  static QString getProductSalesReportQuery(ConnectionType connection, const QString& clause,
                                            bool isTotalSumQuery = false, bool isVoidreport = false);
  // Per category of the main lines (a line without one under "No Category").
  static QString getCategorySalesReportQuery(CategorySalesReportType type, const QString& clause,
                                             bool isTotalSumQuery = false);
  // Per parent of the main lines' categories.
  static QString getTopCategorySalesReportQuery(const QString& clause, bool isTotalSumQuery = false);

  // The card batches of every named payment device, cut at its "close_batch"
  // audit rows: one row per period ("shift_id", "payment_device_id",
  // "payment_device_name", "start_shift_close_time", "end_shift_close_time"
  // and the tips, sale, refund and total sums and counts), the open period
  // of each device first and always, the closed ones by the clause over
  // their end_shift_close_time, newest first. A payment with a negative sum
  // is a refund.
  static QString getBatchReportQuery(const QString& clause);
  // The batch report's period: the periods that ended between the two
  // instants.
  static QString batchPeriodCondition(const QDateTime& from, const QDateTime& to);
};
