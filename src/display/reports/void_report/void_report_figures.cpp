/*
 * Writes the two SQL queries behind the void report and reads their answer into the texts the
 * report prints. The queries travel in one object as "query1" (removals and refunds) and "query2"
 * (discounts), and the answer is read under the same keys. The column aliases in the SQL are the
 * names read looks up, so the two must change together. No answer gives a report of zeros, while
 * an answer lacking a key or a row throws.
 */
#include "display/reports/void_report/void_report_figures.h"

#include <stdexcept>

#include "data/db/sql_value.h"

namespace {

const char* const kVoidTimeFormat = "yyyy-MM-dd HH:mm:ss";

// The result refers into the answer itself, so the answer has to outlive it.
const Json& firstVoidRow(const Json& answer, const char* key) {
  if (!answer.contains(key)) throw std::runtime_error(std::string("the void report's answer has no ") + key);
  const Json& rows = answer[key];
  if (!rows.is_array() || rows.empty() || !rows.front().is_object())
    throw std::runtime_error(std::string("the void report's ") + key + " has no row");
  return rows.front();
}

// A sum over no rows comes back as null, which would print as a blank; null, blank text and the
// word "null" all become the given default.
QString voidFigure(const Json& row, const char* key, const char* none) {
  if (!row.contains(key) || row[key].is_null()) return QString::fromLatin1(none);
  const QString text = json::textForm(row[key]).trimmed();
  return text.isEmpty() || text == QLatin1String("null") ? QString::fromLatin1(none) : text;
}

}  // namespace

namespace VoidReportQueries {

// Each joined subquery is grouped by order first, so an order meets at most one row from each.
// Joined line by line, an order with 2 refund rows and 3 removals would count every refund 3
// times. The removed quantity takes only lines with parentid 0, but the removed sum takes the
// lines under them too: a line at -10 with a sub-line at -2 gives quantity 1 and sum 12.
QString removeRefundQuery(const QString& clause) {
  // The clause is appended after the query's own WHERE as it stands, so it must not be empty and
  // its values must already be in SQL form. The test finds the word anywhere, even inside a longer
  // name.
  if (clause.toLower().contains(QLatin1String("where"))) throw std::invalid_argument("DO NOT USE 'WHERE' KEYWORD");
  // Open and closed orders count alike, as the discounts beside them do.
  return QStringLiteral(
             "SELECT COALESCE(SUM(ref.quantity), 0) as refund_quantity, COALESCE(SUM(ref.totalsum), 0) as refund_sum, "
             // A removal is stored as a counter-line of negative quantity and amount.
             "ABS(COALESCE(SUM(remquan.quantity), 0)) as remove_quantity, "
             "ABS(COALESCE(SUM(remsum.totalsum), 0)) as remove_sum "
             "FROM d_order d "
             "LEFT JOIN (SELECT topt.orderid, COUNT(topt.id) as quantity, SUM(topt.sum) as totalsum "
             "FROM t_order_price_type topt WHERE topt.parentid != 0 GROUP BY topt.orderid) ref ON d.id = ref.orderid "
             // A refund order's lines point to what they give back too, at a
             // negative price of a positive quantity: they are refunds, counted
             // by their payment rows above, and no removal.
             "LEFT JOIN (SELECT to2.orderid, SUM(to2.quantity) as quantity FROM t_order to2 "
             "WHERE to2.refuse_id != 0 AND to2.quantity < 0 AND to2.parentid = 0 GROUP BY to2.orderid) remquan "
             "ON d.id = remquan.orderid "
             "LEFT JOIN (SELECT to2.orderid, SUM(to2.salesum) as totalsum FROM t_order to2 "
             "WHERE to2.refuse_id != 0 AND to2.quantity < 0 GROUP BY to2.orderid) remsum ON d.id = remsum.orderid "
             "WHERE ") +
         clause;
}

Json queries(const QString& salesPointId, const std::optional<QString>& employeeId, const QDateTime& from,
             const QDateTime& to) {
  const QString point = SqlValue::id(salesPointId);
  // Carries its own leading AND, so it has to follow another condition; without an employee it is
  // empty and the filter falls away.
  const QString employee = employeeId ? QStringLiteral("AND d.employeeid = ") + SqlValue::id(*employeeId) : QString();
  // BETWEEN takes in both ends, and the format cuts them to whole seconds.
  const QString dates = QStringLiteral("d.creationdt BETWEEN \"") + from.toString(QLatin1String(kVoidTimeFormat)) +
                        QStringLiteral("\" AND \"") + to.toString(QLatin1String(kVoidTimeFormat)) +
                        QLatin1Char('"');
  Json q = Json::object();
  q["query1"] = removeRefundQuery(QStringLiteral("d.idautomated_point = ") + point + QLatin1Char(' ') + employee +
                                  QStringLiteral(" AND ") + dates)
                    .toStdString();
  // The discount sum keeps its cents; a whole number would hide them. An
  // order's discount sum holds the cash discount it was paid with, which is
  // no discount the staff gave.
  const QString given = QStringLiteral(
      "(d.discountsum - COALESCE((SELECT SUM(oc.discount_amount) FROM t_order_discount oc "
      "WHERE oc.d_order_id = d.id AND oc.discount_id = -1 AND oc.mark_deleted = 0), 0))");
  // An order with a discount sum of 5.00, of which 2.00 is for cash, counts once with 3.00; one
  // with 2.00, all of it for cash, comes to 0 and is left out of the count as well. Rounding
  // before the comparison keeps tiny remainders from counting as discounts, and the COALESCE keeps
  // orders without a cash discount, whose difference would otherwise be null.
  q["query2"] = (QStringLiteral("SELECT COUNT(d.id) AS count, ROUND(SUM(") + given +
                 QStringLiteral("), 2) AS sum FROM d_order d WHERE ROUND(") + given +
                 QStringLiteral(", 2) != 0 AND ") +
                 dates + QStringLiteral(" AND d.idautomated_point = ") + point + QLatin1Char(' ') + employee)
                    .toStdString();
  return q;
}

VoidReportData read(const std::optional<Json>& answer) {
  // Filled by position, so the order of the record's fields matters here; the texts match the
  // defaults used below.
  VoidReportData d{QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0"),
                   QStringLiteral("0.0"), QStringLiteral("0"),   QStringLiteral("0.0"), std::nullopt};
  if (!answer || !answer->is_object() || answer->empty()) return d;
  const Json& changes = firstVoidRow(*answer, "query1");
  const Json& discounts = firstVoidRow(*answer, "query2");
  d.removeSum = voidFigure(changes, "remove_sum", "0.0");
  d.removeQuantity = voidFigure(changes, "remove_quantity", "0");
  d.refundSum = voidFigure(changes, "refund_sum", "0.0");
  d.refundQuantity = voidFigure(changes, "refund_quantity", "0");
  // With no discounted order the count is 0 but the sum is null, so the default supplies "0.0".
  d.discountSum = voidFigure(discounts, "sum", "0.0");
  d.discountCount = voidFigure(discounts, "count", "0");
  return d;
}

VoidReportData read(const std::optional<Json>& answer, const std::optional<SAutomatedPoint>& salesPoint) {
  VoidReportData d = read(answer);
  // An empty print name leaves companyName unset rather than set to a blank.
  if (salesPoint && !salesPoint->nameForPrint.isEmpty()) d.companyName = salesPoint->nameForPrint;
  return d;
}

}  // namespace VoidReportQueries
