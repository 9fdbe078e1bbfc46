/*
 * Builds the SQL texts of the daily reports as plain strings; nothing here runs them. Control
 * usually starts with the common clause, which turns a shift or a pair of dates into a condition
 * over the order header `d`; the builders then splice that condition into their text, often into
 * several subqueries at once. A clause passes the same check before its text is returned, so a
 * refused one throws and yields no SQL. The batch report and the clock rows stand apart, as their
 * clauses speak of other columns. No state is kept between calls beyond a few constant text
 * pieces.
 */
#include "domain/reports/report_sql_queries.h"

#include <QTime>

#include <stdexcept>

#include "data/db/sql_value.h"

namespace {

// Whole seconds in fixed width, so stamps compare in time order even where they are compared as
// texts. Milliseconds are cut, not rounded: 23:59:59.999 is written as 23:59:59.
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Double quotes make a text in MySQL by default, and in SQLite when no column has that name. The
// time is written in the zone the value already carries; nothing is converted here.
QString quotedStamp(const QDateTime& time) {
  return QLatin1Char('"') + time.toString(kStamp) + QLatin1Char('"');
}

// The clause, checked, for the builders that take one.
const QString& checked(const QString& clause) {
  CommonReportSQLQueries::refuseWhere(clause);
  // Hands back the caller's own string rather than a copy, so that the check can stand inside a
  // concatenation. The reference is good only as long as the argument lives.
  return clause;
}

// A shift's opening time as stored, with or without seconds or a "T".
std::optional<QDateTime> openingOf(const QString& text) {
  // A pattern has to fit the whole text, so the tries do not overlap: "2024-05-10 09:30" fails the
  // two patterns with seconds and is read by the third.
  for (const QString& pattern : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
                                 QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
    const QDateTime time = QDateTime::fromString(text.trimmed(), pattern);
    if (time.isValid()) return time;
  }
  // The last resort takes the ISO forms the patterns lack, such as a "T" form that ends in "Z" or
  // in an offset.
  const QDateTime iso = QDateTime::fromString(text.trimmed(), Qt::ISODate);
  if (iso.isValid()) return iso;
  // An empty or unreadable text is no error: the caller's start date simply stays unset.
  return std::nullopt;
}

// The last batch close of the payment row's device, or the start of time.
QString lastCloseOf(const QString& payment, const QString& alias) {
  // Only a close cuts the window: other audit rows carry their time too and
  // may hang on a row whose id is the same text as a device's.
  return QStringLiteral("COALESCE((SELECT MAX(%2.dtcreate) FROM r_table_details %2 WHERE %2.table_row_id = "
                        "%1.payment_device_id AND %2.key_name = 'close_batch'), '1900-01-01')")
      .arg(payment, alias);
}

// The taxes of each order from its live tax rows: all of them, and those
// charged on top of the prices (an included tax is in the net already).
const QString kOrderTaxes = QStringLiteral(
    "LEFT JOIN (SELECT tot.d_order_id, SUM(tot.tax_amount) AS taxSum, "
    "SUM(CASE WHEN tot.included = 1 THEN 0 ELSE tot.tax_amount END) AS addedTaxSum FROM t_order_tax tot "
    "WHERE tot.mark_deleted = 0 GROUP BY tot.d_order_id) taxAmount ON taxAmount.d_order_id = d.id ");

// Shared by the fee and the tax report: `kind` prefixes the two result columns, `column` is the
// amount added up and `type` picks the rows of s_nds_type. The test on snt.type also drops tax
// rows whose type is not found, in spite of the LEFT JOIN. Grouping by id keeps two types of the
// same name as two rows. All values go into one arg call, so a percent sign with a digit inside
// the clause is not taken for a placeholder.
QString taxOrFeeQuery(const QString& clause, const char* kind, const char* column, int type) {
  return QStringLiteral(
             "SELECT snt.name AS %1_name, IFNULL(SUM(ot.%2), 0) AS %1_sum FROM t_order_tax ot "
             "LEFT JOIN d_order d ON ot.d_order_id = d.id LEFT JOIN s_nds_type snt ON ot.tax_id = snt.id "
             "WHERE d.closed = 1 AND ot.mark_deleted = 0 AND snt.type = %3 AND %4 GROUP BY snt.id")
      .arg(QLatin1String(kind), QLatin1String(column), QString::number(type), clause);
}

}  // namespace

// This is a plain search for letters, not a parse: a clause comparing a name with "Elsewhere" is
// refused as well. An empty clause passes, so builders that put the clause right after the keyword
// depend on the caller for a full condition.
void CommonReportSQLQueries::refuseWhere(const QString& clause) {
  if (clause.toLower().contains(QLatin1String("where"))) throw std::invalid_argument(kWhereRefused);
}

// The sources are taken by value, so their functions live in the coroutine's frame and can still
// be called after a suspension. A missing shiftId, shiftMode or currentShift is tolerated, but
// serverTime is called without a test and has to be set.
QCoro::Task<CommonReportsClauseModel> CommonReportSQLQueries::getCommonQueryClauseDateTimePicker(
    ReportClauseSources sources, std::optional<QDateTime> fromDate, std::optional<QDateTime> toDate) {
  const std::optional<QString> shiftId = sources.shiftId ? sources.shiftId() : std::nullopt;
  // Awaited in both modes, so a failure to get the time ends the build even for a shift, whose
  // condition does not need it.
  const QDateTime serverTime = co_await sources.serverTime();
  CommonReportsClauseModel model;
  // One given date is enough to leave shift mode; the other end is then filled in from the
  // server's day.
  if (!fromDate && !toDate && sources.shiftMode && sources.shiftMode()) {
    const bool known = shiftId && !shiftId->trimmed().isEmpty();
    model.withoutShift = !known;
    // In SQL a comparison with null is never true, so without a shift the clause stays valid and
    // non-empty but matches no order. A stored value that is not blank goes through SqlValue::id,
    // which throws if it is no id.
    model.clause = QStringLiteral("d.changeid = ") + (known ? SqlValue::id(*shiftId) : QStringLiteral("null"));
    // The shift record supplies only the dates. If none is found, the clause still names the shift
    // and both dates stay empty.
    if (known && sources.currentShift) {
      if (const std::optional<DChange> shift = co_await sources.currentShift()) {
        // An opening time that cannot be read leaves only the start empty; the end is still set to
        // the server's present time.
        model.fromDate = openingOf(shift->dtopen);
        model.toDate = serverTime;
      }
    }
    co_return model;
  }
  const QDate day = serverTime.date();
  // The day is the server's, not this terminal's. With a server time of 2024-05-10 14:20 and only
  // a start of 2024-05-08 00:00:00 given, the clause runs from "2024-05-08 00:00:00" to
  // "2024-05-10 23:59:59".
  model.fromDate = fromDate.value_or(QDateTime(day, QTime(0, 0, 0)));
  model.toDate = toDate.value_or(QDateTime(day, QTime(23, 59, 59, 999)));
  // BETWEEN takes in both ends, so an order closed at exactly 23:59:59 still counts. The model
  // keeps the milliseconds of its end date, while the clause does not.
  model.clause =
      QStringLiteral("d.dtclose BETWEEN ") + quotedStamp(*model.fromDate) + QStringLiteral(" AND ") +
      quotedStamp(*model.toDate);
  co_return model;
}

// Worked case: a payment of 50 with a tip of 5 and a reversal of -50 and -5 add up to 0, so both
// rows drop out. With a refund of -20 the remainder is 35, so both rows stay and the total is 35.
// The limit of 0.005 absorbs the rounding of decimal sums. A refund made after the close that
// settled its payment finds no partner in the window and counts alone, as a negative amount.
QString CommonReportSQLQueries::getRemoteShiftSumQuery(const std::optional<QString>& deviceId) {
  // A payment counts from its own device's last close, and so does each row
  // that reverses it. A payment reversed in full within that window drops out
  // with its reversals; a partial refund stays beside its payment, so the
  // totals are what the batch settles, as the batch report adds them up.
  const QString reversedInFull =
      QStringLiteral(
          "SELECT fp.id AS fid FROM t_order_price_type fp "
          "JOIN (SELECT rb.parentid AS pid, SUM(rb.sum + IFNULL(rb.tip_amount, 0)) AS back "
          "FROM t_order_price_type rb WHERE rb.parentid != 0 AND rb.dt >= %1 GROUP BY rb.parentid) backs "
          "ON backs.pid = fp.id "
          "WHERE fp.dt >= %2 AND ABS(fp.sum + IFNULL(fp.tip_amount, 0) + backs.back) < 0.005")
          .arg(lastCloseOf(QStringLiteral("rb"), QStringLiteral("rbc")),
               lastCloseOf(QStringLiteral("fp"), QStringLiteral("fpc")));
  // The list of reversed payments is joined twice: own_pair finds the payment itself and
  // parent_pair the rows that point to it. Only rows found by neither remain. The test on
  // type_provider also drops payments without a known device, since a comparison with NULL is not
  // true.
  QString text = QStringLiteral(
                     // A refund row may carry no tip at all: its sum still counts.
                     "SELECT COUNT(t_order_price_type.id) AS count, SUM(t_order_price_type.sum) AS sum, "
                     "SUM(IFNULL(t_order_price_type.tip_amount, 0)) AS tips, "
                     "SUM(t_order_price_type.sum + IFNULL(t_order_price_type.tip_amount, 0)) AS total, "
                     "t_order_price_type.payment_device_id AS payment_device_id "
                     "FROM t_order_price_type "
                     "LEFT JOIN (%1) own_pair ON own_pair.fid = t_order_price_type.id "
                     "LEFT JOIN (%1) parent_pair ON parent_pair.fid = t_order_price_type.parentid "
                     "LEFT JOIN s_payment_devices ON s_payment_devices.id = t_order_price_type.payment_device_id "
                     "WHERE t_order_price_type.dt >= %2 AND own_pair.fid IS NULL AND parent_pair.fid IS NULL "
                     "AND s_payment_devices.type_provider != 'noDevice' ")
                     .arg(reversedInFull, lastCloseOf(QStringLiteral("t_order_price_type"), QStringLiteral("rt")));
  // Without a GROUP BY the answer is one row even when the device took nothing: a count of 0 and
  // null sums. In the grouped form below, a device without payments has no row at all.
  if (deviceId) return text + QStringLiteral("AND t_order_price_type.payment_device_id = ") + SqlValue::id(*deviceId);
  return text + QStringLiteral("GROUP BY t_order_price_type.payment_device_id");
}

QString CommonReportSQLQueries::getOpenOrdersCountAndSumQuery(const QString& clause) {
  // With no open order the count is 0 but the sum is null, so the reader has to accept a null
  // there.
  return QStringLiteral("SELECT ROUND(SUM(d.totalsum), 2) AS sum, COALESCE(COUNT(d.id), 0) AS count FROM d_order d "
                        "WHERE d.closed=0 AND ") +
         checked(clause);
}

// The clause goes into the text twice, for the refunds and for the payments, so it is checked once
// up front. Refunds are gathered in a subquery of their own because the outer join takes only rows
// without a parent.
QString CommonReportSQLQueries::getPymentDetailsReportQuery(const QString& clause, bool isTotalSumQuery) {
  checked(clause);
  // The total's refunds are those of every payment type together.
  const QString refunds =
      isTotalSumQuery
          ? QStringLiteral("SELECT SUM(tpt.tip_amount) AS refund_tips, SUM(tpt.sum) AS refund "
                           "FROM t_order_price_type tpt LEFT JOIN d_order d ON tpt.orderid = d.id "
                           "WHERE tpt.parentid != 0 AND d.closed = 1 AND %1")
          : QStringLiteral("SELECT tpt.pricetypeid AS pricetype, tpt.orderid AS idorder, "
                           "SUM(tpt.tip_amount) AS refund_tips, SUM(tpt.sum) AS refund "
                           "FROM t_order_price_type tpt LEFT JOIN d_order d ON tpt.orderid = d.id "
                           "WHERE tpt.parentid != 0 AND d.closed = 1 AND %1 GROUP BY tpt.pricetypeid");
  // The total row has the same columns as the rows per type, with fixed texts in place of the id
  // and name, so one reader can take both.
  const QString head = isTotalSumQuery
                           ? QStringLiteral("SELECT \"0\" AS payment_id, \"Total\" AS payment_name, ")
                           : QStringLiteral("SELECT stp.id AS payment_id, stp.name AS payment_name, ");
  // In the total form the single refunds row is repeated beside every payment, so MAX picks its
  // value once. With three payments and a refund of -10, SUM would give -30 where MAX gives -10.
  // In the grouped form there is at most one refunds row per payment type, and COALESCE turns a
  // missing one into 0.
  const QString refundColumns =
      isTotalSumQuery ? QStringLiteral("COALESCE(MAX(refunds.refund), 0) AS refund_sum, "
                                       "COALESCE(MAX(refunds.refund_tips), 0) AS refund_tips_sum ")
                      : QStringLiteral("COALESCE(refunds.refund, 0) AS refund_sum, "
                                       "COALESCE(refunds.refund_tips, 0) AS refund_tips_sum ");
  const QString join = isTotalSumQuery ? QStringLiteral("ON 1 = 1 ") : QStringLiteral("ON refunds.pricetype = stp.id ");
  // The test on d.closed removes the empty rows of the LEFT JOINs, so a payment type without a
  // payment of its own in the period is not listed.
  return head + QStringLiteral("SUM(tp.sum) AS total_sum, SUM(tp.tip_amount) AS total_tips_sum, ") + refundColumns +
         QStringLiteral("FROM s_types_of_payment stp "
                        "LEFT JOIN t_order_price_type tp ON tp.pricetypeid = stp.id AND (tp.parentid IS NULL OR tp.parentid = 0) "
                        "LEFT JOIN d_order d ON tp.orderid = d.id LEFT JOIN (") +
         refunds.arg(clause) + QStringLiteral(") refunds ") + join + QStringLiteral("WHERE d.closed = 1 AND ") +
         clause + (isTotalSumQuery ? QString() : QStringLiteral(" GROUP BY stp.id"));
}

// Tips and taxes are summed per order before they are joined, so each order appears once. Joined
// directly, an order paid in two parts would count as two orders and double its sales. Orders
// whose employee is not found drop out through the inner join.
QString CommonReportSQLQueries::getEmployeesReport(const QString& clause) {
  // The factor 1.0 forces a fractional division: SQLite would otherwise divide two whole numbers
  // to a whole number, 25 / 2 giving 12 instead of 12.5.
  return QStringLiteral(
             "SELECT e.id AS employeeid, e.fio AS fio, IFNULL(COUNT(d.id), 0) AS count_orders, "
             "IFNULL(SUM(d.subtotal), 0) - IFNULL(SUM(d.discountsum), 0) AS net_sales_sum, "
             "IFNULL(SUM(d.totalsum) * 1.0 / COUNT(d.id), 0) AS avg_check, "
             "IFNULL(SUM(d.subtotal), 0) - IFNULL(SUM(d.discountsum), 0) + IFNULL(SUM(taxAmount.addedTaxSum), 0) "
             "AS gross_sum, "
             "IFNULL(SUM(tips.tip_amount), 0) AS tips_sum, IFNULL(SUM(d.servicesum), 0) AS gratuity_sum, "
             "IFNULL(SUM(d.guestcount), 0) AS guest_count "
             "FROM d_order d JOIN s_employee e ON e.id = d.employeeid "
             "LEFT JOIN (SELECT tpt.orderid, SUM(tpt.tip_amount) AS tip_amount FROM t_order_price_type tpt "
             "GROUP BY tpt.orderid) tips ON tips.orderid = d.id ") +
         kOrderTaxes + QStringLiteral("WHERE d.closed = 1 AND ") + checked(clause) +
         QStringLiteral(" GROUP BY d.employeeid;");
}

// Type 1 in s_nds_type marks a fee, whose amount is in fee_amount.
QString CommonReportSQLQueries::getFeesReportQuery(const QString& clause) {
  return taxOrFeeQuery(checked(clause), "fee", "fee_amount", 1);
}

// Type 0 marks a tax, whose amount is in tax_amount. The pairing of type and column has to match
// the one in getTaxesFeesReportQuery.
QString CommonReportSQLQueries::getTaxesReportQuery(const QString& clause) {
  return taxOrFeeQuery(checked(clause), "tax", "tax_amount", 0);
}

// The clause stands alone between the keyword and ORDER BY, so an empty one passes the check but
// gives broken SQL.
QString CommonReportSQLQueries::getTransactionsQuery(const QString& clause) {
  return QStringLiteral("SELECT dut.id AS id, dut.dt AS dt, dut.state AS state, dut.name AS name, "
                        "dut.id_employee AS employeeid FROM d_urv_transactions dut WHERE ") +
         checked(clause) + QStringLiteral(" ORDER BY dut.dt ASC");
}

// One row per compliment entry, not per order line. The inner join on the detail rows also removes
// orders without lines, which the LEFT JOIN before it would keep.
QString CommonReportSQLQueries::getComplimentRTableDetailsQuery(const QString& clause) {
  return QStringLiteral("SELECT d.id AS orderid, t.id AS t_order_id, rtd.id AS r_table_id, rtd.key_name AS name, "
                        "rtd.key_value AS value FROM d_order d LEFT JOIN t_order t ON d.id = t.orderid "
                        "JOIN r_table_details rtd ON rtd.table_row_id = t.id "
                        "WHERE rtd.key_name = \"compliment\" AND d.closed = 1 AND ") +
         checked(clause);
}

// The join to the tax rows repeats the exemption once per tax, hence the DISTINCT: an order with
// three tax rows counts as one exemption, while all three amounts enter the sum. With no match the
// count is 0 and the sum null.
QString CommonReportSQLQueries::getTaxExemptreportQuery(const QString& clause) {
  return QStringLiteral("SELECT IFNULL(COUNT(DISTINCT rt.id), 0) AS tax_exempt_count, SUM(t.tax_amount) AS "
                        "tax_exempt_sum FROM r_table_details rt LEFT JOIN d_order d ON rt.table_row_id = d.id "
                        "LEFT JOIN t_order_tax t ON d.id = t.d_order_id WHERE rt.key_name = 'tax_exempt' AND ") +
         checked(clause) + QStringLiteral(" AND rt.mark_deleted = 0");
}

QString CommonReportSQLQueries::getCardTypeReportQuery(const QString& clause,
                                                      const std::optional<QString>& cardTypeId) {
  checked(clause);
  // A missing or empty id becomes null, and an equality with null is never true: the report comes
  // back empty instead of failing. Any other text has to be an id or SqlValue throws.
  const QString type = cardTypeId && !cardTypeId->isEmpty() ? SqlValue::id(*cardTypeId) : QStringLiteral("null");
  // A card the terminal could not name is stored as an empty text by some
  // terminals and as NULL by others: both are the one unnamed card type. A
  // refund or void row is of the card of the payment it reverses, which it
  // may not name itself.
  const QString name = QStringLiteral(
      "COALESCE(NULLIF(topt.type_card, ''), NULLIF(paid.type_card, ''), 'No card type')");
  // The table is joined to itself to reach the reversed payment. A payment of 40 marked VISA and
  // its refund of -40 with an empty card type both fall under VISA and add up to 0. The same name
  // expression has to stand in the select list and in GROUP BY, or empty and NULL names would form
  // separate groups.
  return QStringLiteral("SELECT ") + name +
         QStringLiteral(" AS type_card_name, SUM(topt.sum) AS type_card_sum FROM t_order_price_type topt "
                        "LEFT JOIN t_order_price_type paid ON paid.id = topt.parentid AND topt.parentid != 0 "
                        "LEFT JOIN d_order d ON d.id = topt.orderid WHERE topt.pricetypeid = ") +
         type + QStringLiteral(" AND d.closed = 1 AND ") + clause + QStringLiteral(" GROUP BY ") + name;
}

QString CommonReportSQLQueries::getAuditSummaryQuery(const QString& clause,
                                                    const std::optional<QString>& openOrdersPoint) {
  // Here an empty clause is allowed and means every closed order, so the AND is added only when
  // something follows it.
  const QString closed =
      checked(clause).isEmpty() ? QStringLiteral("d.closed = 1") : QStringLiteral("d.closed = 1 AND ") + clause;
  // The open orders ignore the clause: they are those open now, whatever period the report covers.
  const QString open = openOrdersPoint ? QStringLiteral("d.closed = 0 AND d.idautomated_point = ") +
                                             SqlValue::id(*openOrdersPoint)
                                       : QStringLiteral("d.closed = 0");
  // The outer alias is d2 because the clause speaks of `d`, which exists only inside the
  // subqueries. Each subquery gives at most one row per order, so the sums are not multiplied.
  // Closed orders of 30 and 50 give an average of 80 / 2 = 40; with no closed order the division
  // by 0 makes average_check_sum null, while the counts are 0.
  return QStringLiteral(
             "SELECT ROUND(SUM(od.open_order_sum), 2) AS open_order_sum, "
             "IFNULL(SUM(od.open_order_count), 0) AS open_order_count, "
             "IFNULL(SUM(cod.closed_order_sum), 0) * 1.0 / IFNULL(SUM(cod.closed_order_count), 0) AS average_check_sum, "
             "IFNULL(SUM(cod.closed_order_count), 0) AS order_count, "
             "IFNULL(SUM(cod.closed_guest_count), 0) AS guest_count, "
             "IFNULL(SUM(transactions.closed_transactions_count), 0) AS transaction_count "
             "FROM d_order d2 "
             "LEFT JOIN (SELECT d.id, d.totalsum AS closed_order_sum, 1 AS closed_order_count, "
             "d.guestcount AS closed_guest_count FROM d_order d WHERE %1 GROUP BY d.id) cod ON cod.id = d2.id "
             "LEFT JOIN (SELECT d.id, COUNT(tp.id) AS closed_transactions_count FROM d_order d "
             "LEFT JOIN t_order_price_type tp ON tp.orderid = d.id WHERE %1 GROUP BY d.id) transactions "
             "ON transactions.id = d2.id "
             "LEFT JOIN (SELECT d.id, d.totalsum AS open_order_sum, COUNT(d.id) AS open_order_count, "
             "d.guestcount AS open_guest_count FROM d_order d WHERE %2 GROUP BY d.id) od ON od.id = d2.id")
      .arg(closed, open);
}

// Each payment row belongs to one order and so to one employee, and nothing is counted twice. Rows
// with a parent are not left out: a payment of 50 and a refund of -20 of the same type show as 30.
QString CommonReportSQLQueries::getEmployeesPaymentMethodsReport(const QString& clause) {
  return QStringLiteral("SELECT d.employeeid AS employeeid, stp.id AS payment_id, stp.name AS payment_name, "
                        "SUM(tp.sum) AS total_sum FROM s_types_of_payment stp "
                        "LEFT JOIN t_order_price_type tp ON tp.pricetypeid = stp.id "
                        "LEFT JOIN d_order d ON tp.orderid = d.id WHERE d.closed = 1 AND ") +
         checked(clause) + QStringLiteral(" GROUP BY d.employeeid, stp.id");
}

// Each of the four parts is grouped to one row per order before the join, so two refunds do not
// double the order's discounts. An order discount of 15 that holds 5 of cash discount gives a
// discount_sum of 10; if all of it is cash discount, the rounded rest is 0 and the order is not
// counted. discount_quantity therefore counts orders, not single discounts. The + 0 makes the
// comparison numeric even for an amount held as text. The clause has to be a full condition, as
// nothing else follows the keyword.
QString CommonReportSQLQueries::getVoidsAndDicountsReportQuery(const QString& clause) {
  return QStringLiteral(
             "SELECT COALESCE(SUM(ref.refund_quantity), 0) AS refund_quantity, "
             "COALESCE(SUM(ref.refund_sum), 0) AS refund_sum, "
             "COALESCE(SUM(rem.remove_quantity), 0) AS remove_quantity, "
             "COALESCE(SUM(rem.remove_sum), 0) AS remove_sum, "
             "COALESCE(SUM(discounts.discount_quantity), 0) AS discount_quantity, "
             "COALESCE(SUM(discounts.discount_sum), 0) AS discount_sum, "
             "COALESCE(SUM(cash_discounts.cash_discount_quantity), 0) AS cash_discount_quantity, "
             "COALESCE(SUM(cash_discounts.cash_discount_sum), 0) AS cash_discount_sum "
             "FROM d_order d "
             "LEFT JOIN (SELECT rp.orderid, COUNT(rp.id) AS refund_quantity, SUM(rp.sum) AS refund_sum "
             "FROM t_order_price_type rp WHERE rp.parentid != 0 GROUP BY rp.orderid) ref ON ref.orderid = d.id "
             // A void is the negative copy of its line; a refund order's
             // lines point to what they give back too, at a negative price,
             // and are counted with the refunds.
             "LEFT JOIN (SELECT rl.orderid, SUM(rl.quantity) AS remove_quantity, SUM(rl.salesum) AS remove_sum "
             "FROM t_order rl WHERE rl.refuse_id != 0 AND rl.parentid = 0 AND rl.quantity < 0 "
             "GROUP BY rl.orderid) rem "
             "ON rem.orderid = d.id "
             // The order's discount sum holds the cash discount it was paid
             // with, which has a line of its own.
             "LEFT JOIN (SELECT dd.id, 1 AS discount_quantity, "
             "dd.discountsum - COALESCE(own_cash.cash_sum, 0) AS discount_sum FROM d_order dd "
             "LEFT JOIN (SELECT oc.d_order_id, SUM(oc.discount_amount) AS cash_sum FROM t_order_discount oc "
             "WHERE oc.discount_id = -1 AND oc.mark_deleted = 0 GROUP BY oc.d_order_id) own_cash "
             "ON own_cash.d_order_id = dd.id "
             "WHERE ROUND(dd.discountsum - COALESCE(own_cash.cash_sum, 0), 2) != 0) discounts "
             "ON discounts.id = d.id "
             "LEFT JOIN (SELECT cs.d_order_id, COUNT(cs.id) AS cash_discount_quantity, "
             "SUM(cs.discount_amount) AS cash_discount_sum FROM t_order_discount cs WHERE cs.discount_id = -1 "
             "AND cs.discount_amount + 0 > 0 AND cs.mark_deleted = 0 GROUP BY cs.d_order_id) cash_discounts "
             "ON cash_discounts.d_order_id = d.id WHERE ") +
         checked(clause);
}

QString CommonReportSQLQueries::getTaxesFeesReportQuery(const QString& clause) {
  // One template serves both halves: arg returns a new string and leaves `part` as it was.
  const QString part = QStringLiteral(
      "SELECT snt.name AS nds_type_name, SUM(ot.%1) AS nds_type_sum, snt.type AS nds_type_type "
      "FROM t_order_tax ot LEFT JOIN d_order d ON ot.d_order_id = d.id LEFT JOIN s_nds_type snt ON ot.tax_id = snt.id "
      "WHERE d.closed = 1 AND ot.mark_deleted = 0 AND snt.type = %2 AND %3 GROUP BY snt.id");
  checked(clause);
  // UNION ALL keeps equal rows: two taxes of the same name with the same sum would merge into one
  // under a plain UNION and the report would lose an amount.
  return part.arg(QStringLiteral("tax_amount"), QStringLiteral("0"), clause) + QStringLiteral(" UNION ALL ") +
         part.arg(QStringLiteral("fee_amount"), QStringLiteral("1"), clause);
}

// Take a subtotal of 100, a discount of 10, a tax of 8 on top and an included tax of 5: total_net
// is 90, gross_sum is 98 and tax_sum is 13, so tax_sum is not simply gross less net. Payments have
// a parent of NULL or 0 and refunds another value, so each tip lands in just one of the two tip
// columns. Both are summed per order first, to keep the order's own sums from repeating.
QString CommonReportSQLQueries::getSalesTotalSumAndNetQuery(const QString& clause) {
  return QStringLiteral(
             "SELECT IFNULL(SUM(d.subtotal), 0) - IFNULL(SUM(d.discountsum), 0) AS total_net, "
             "IFNULL(SUM(d.subtotal), 0) - IFNULL(SUM(d.discountsum), 0) + IFNULL(SUM(taxAmount.addedTaxSum), 0) "
             "AS gross_sum, IFNULL(SUM(taxAmount.taxSum), 0) AS tax_sum, IFNULL(SUM(tips.tips), 0) AS tips_sum, "
             "IFNULL(SUM(tips_refund.refund_sum), 0) AS refund_sum, "
             "IFNULL(SUM(tips_refund.refund_tips), 0) AS tips_refund_sum "
             "FROM d_order d "
             "LEFT JOIN (SELECT tpp.orderid, ROUND(SUM(tpp.tip_amount), 2) AS tips FROM t_order_price_type tpp "
             "WHERE (tpp.parentid IS NULL OR tpp.parentid = 0) GROUP BY tpp.orderid) tips ON tips.orderid = d.id "
             "LEFT JOIN (SELECT tpr.orderid, ROUND(SUM(tpr.sum), 2) AS refund_sum, "
             "ROUND(SUM(tpr.tip_amount), 2) AS refund_tips FROM t_order_price_type tpr WHERE tpr.parentid != 0 "
             "GROUP BY tpr.orderid) tips_refund ON tips_refund.orderid = d.id ") +
         kOrderTaxes + QStringLiteral("WHERE d.closed = 1 AND ") + checked(clause) + QLatin1Char(';');
}

// The clause is tested against the finished periods, so it may name end_shift_close_time but not
// the order header `d`; batchPeriodCondition writes a fitting one. It has to be non-empty, because
// an OR follows it.
QString CommonReportSQLQueries::getBatchReportQuery(const QString& clause) {
  checked(clause);
  // The device's rows of one select each: a period ends at a close and
  // starts at the close before it (none for the first); the open period
  // starts at the last close.
  const QString closes = QStringLiteral(
      "FROM r_table_details s1 LEFT JOIN s_payment_devices d ON d.id = s1.table_row_id "
      "WHERE s1.key_name = 'close_batch'");
  // Closes at 10:00 and 18:00 give a period that ends at 10:00, one from 10:00 to 18:00 and an
  // open one from 18:00. The shared `closes` text has to end inside its condition, since the
  // second select goes on with AND. The RIGHT JOIN keeps periods without payments, with sums and
  // counts of 0. A sale of 100 with a tip of 10 and a refund of -30 give a total_sum of 80 and a
  // total_count of 2. The OR lets the open period through whatever the clause says.
  return QStringLiteral(
             "WITH ShiftBoundaries AS ("
             "SELECT s1.id AS id, s1.table_row_id AS table_row_id, "
             "(SELECT MAX(s2.dtcreate) FROM r_table_details s2 WHERE s2.key_name = 'close_batch' "
             "AND s2.table_row_id = s1.table_row_id AND s2.dtcreate < s1.dtcreate) AS start_shift_close_time, "
             "s1.dtcreate AS end_shift_close_time, s1.table_row_id AS payment_device_id, "
             "s1.key_value AS batch_data, d.name AS payment_device_name %1 "
             "UNION "
             "SELECT s1.id AS id, s1.table_row_id AS table_row_id, s1.dtcreate AS start_shift_close_time, "
             "NULL AS end_shift_close_time, s1.table_row_id AS payment_device_id, s1.key_value AS batch_data, "
             "d.name AS payment_device_name %1 AND NOT EXISTS (SELECT 1 FROM r_table_details s3 "
             "WHERE s3.key_name = 'close_batch' AND s3.table_row_id = s1.table_row_id "
             "AND s3.dtcreate > s1.dtcreate) "
             // A device never closed has one open batch, of every payment it
             // took, as the open-batch totals count it; its start is shown
             // as unknown.
             "UNION "
             "SELECT d.id AS id, d.id AS table_row_id, '1900-01-01 00:00:00' AS start_shift_close_time, "
             "NULL AS end_shift_close_time, d.id AS payment_device_id, NULL AS batch_data, "
             "d.name AS payment_device_name FROM s_payment_devices d "
             "WHERE d.type_provider != 'noDevice' AND NOT EXISTS (SELECT 1 FROM r_table_details s4 "
             "WHERE s4.key_name = 'close_batch' AND s4.table_row_id = d.id) "
             "AND EXISTS (SELECT 1 FROM t_order_price_type p4 WHERE p4.payment_device_id = d.id)), "
             "PaymentsWithPeriods AS ("
             "SELECT p.id AS payment_id, p.dt AS dt, p.sum AS sum, p.tip_amount AS tip_amount, sb.id AS shift_id, "
             "sb.payment_device_id AS payment_device_id, sb.payment_device_name AS payment_device_name, "
             "sb.start_shift_close_time AS start_shift_close_time, sb.end_shift_close_time AS end_shift_close_time, "
             "sb.batch_data AS batch_data "
             "FROM t_order_price_type p RIGHT JOIN ShiftBoundaries sb ON p.payment_device_id = sb.table_row_id "
             "AND p.dt BETWEEN sb.start_shift_close_time AND COALESCE(sb.end_shift_close_time, NOW()) "
             "WHERE sb.payment_device_name IS NOT NULL) "
             "SELECT MAX(shift_id) AS shift_id, payment_device_id, MAX(payment_device_name) AS payment_device_name, "
             "NULLIF(start_shift_close_time, '1900-01-01 00:00:00') AS start_shift_close_time, end_shift_close_time, "
             "IFNULL(SUM(pwp.tip_amount), 0) AS tips_sum, "
             "IFNULL(SUM(CASE WHEN pwp.sum + 0 > 0 THEN pwp.sum END), 0) AS sale_sum, "
             "IFNULL(COUNT(CASE WHEN pwp.sum + 0 > 0 THEN pwp.sum END), 0) AS sale_count, "
             "IFNULL(SUM(CASE WHEN pwp.sum + 0 < 0 THEN pwp.sum END), 0) AS refund_sum, "
             "IFNULL(COUNT(CASE WHEN pwp.sum + 0 < 0 THEN pwp.sum END), 0) AS refund_count, "
             "IFNULL(SUM(pwp.sum), 0) + IFNULL(SUM(pwp.tip_amount), 0) AS total_sum, "
             "IFNULL(COUNT(pwp.sum), 0) AS total_count "
             "FROM PaymentsWithPeriods pwp WHERE %2\n"
             "OR end_shift_close_time IS NULL "
             "GROUP BY payment_device_id, start_shift_close_time, end_shift_close_time "
             "ORDER BY (end_shift_close_time IS NULL) DESC, end_shift_close_time DESC")
      .arg(closes, clause);
}

// Both ends are included. An open period has a null end and never meets this condition; it reaches
// the report through the OR in getBatchReportQuery.
QString CommonReportSQLQueries::batchPeriodCondition(const QDateTime& from, const QDateTime& to) {
  return QStringLiteral("end_shift_close_time BETWEEN ") + SqlValue::dateTime(from) + QStringLiteral(" AND ") +
         SqlValue::dateTime(to);
}
