#include "domain/reports/report_sql_queries.h"

#include <functional>

namespace {

// Each line's live taxes and fees; a tax included in the price is part of
// the line's own sum already, so the gross adds only the taxes on top.
const QString kLineTaxes = QStringLiteral(
    "LEFT JOIN (SELECT t_order_tax.t_order_id, SUM(t_order_tax.tax_amount) AS tax_amount, "
    "SUM(CASE WHEN t_order_tax.included = 1 THEN 0 ELSE t_order_tax.tax_amount END) AS added_tax_amount, "
    "SUM(t_order_tax.fee_amount) AS fee_amount FROM t_order_tax WHERE t_order_tax.mark_deleted=0 "
    "GROUP BY t_order_tax.t_order_id) ot ON ot.t_order_id = t.id ");

// A void takes its line back at zero or less of it; a refund order's lines
// point to what they give back too, at a negative price of a positive
// quantity, and are no void.
const QString kVoidLines = QStringLiteral(" AND t.refuse_id != 0 AND t.quantity <= 0");

// The lines sold and their voids, without the lines of refund orders.
const QString kSoldAndVoidLines = QStringLiteral(" AND (t.refuse_id = 0 OR t.quantity <= 0)");

// The five sums of a sales line list; `sum` writes one of them.
QString productSalesSums(const std::function<QString(const char*)>& sum) {
  const QString net = sum("t.salesum"), tax = sum("ot.tax_amount"), fee = sum("ot.fee_amount");
  return sum("t.quantity") + QStringLiteral(" AS total_quantity, ") + net + QStringLiteral(" AS total_net, ") + tax +
         QStringLiteral(" AS tax_sum, ") + fee + QStringLiteral(" AS fee_sum, ") + net + QStringLiteral(" + ") +
         sum("ot.added_tax_amount") + QStringLiteral(" + ") + fee + QStringLiteral(" AS total_sum");
}

QString coalescedSum(const char* column) {
  return QStringLiteral("COALESCE(SUM(%1), 0)").arg(QLatin1String(column));
}

QString mysqlSum(const char* column) { return QStringLiteral("IFNULL(sum( %1 ), 0 )").arg(QLatin1String(column)); }

const QString& checkedSalesClause(const QString& clause) {
  CommonReportSQLQueries::refuseWhere(clause);
  return clause;
}

}  // namespace

QString CommonReportSQLQueries::getProductSalesReportQuery(ConnectionType connection, const QString& clause,
                                                           bool isTotalSumQuery, bool isVoidreport) {
  const QString& condition = checkedSalesClause(clause);
  const bool mysql = connection == ConnectionType::remoteMysql;
  const auto orZero = [mysql](const char* column) {
    return (mysql ? QStringLiteral("IFNULL(%1, 0)") : QStringLiteral("COALESCE(%1, 0)")).arg(QLatin1String(column));
  };
  QString q = QStringLiteral("SELECT ") +
              (mysql ? QStringLiteral("IFNULL(t.name, '')") : QStringLiteral("COALESCE(t.name, '')")) +
              QStringLiteral(" AS name, ") + productSalesSums(mysql ? mysqlSum : coalescedSum) + QStringLiteral(", ") +
              orZero("to2.itemid") + QStringLiteral(" AS parent_item_id, ") + orZero("t.itemid") +
              QStringLiteral(" AS item_id FROM t_order t LEFT JOIN d_order d ON d.id = t.orderid "
                             "LEFT JOIN s_items i ON i.id = t.itemid LEFT JOIN t_order to2 ON to2.id = t.parentid ") +
              kLineTaxes + QStringLiteral("WHERE ") + condition +
              (isVoidreport ? kVoidLines : QStringLiteral(" AND t.refuse_id = 0"));
  if (isTotalSumQuery) return q;
  q += QStringLiteral(" GROUP BY t.itemid");
  if (!isVoidreport)
    q += mysql ? QStringLiteral(" HAVING total_quantity > 0") : QStringLiteral(" HAVING COALESCE(SUM(t.quantity), 0) > 0");
  return q;
}

QString CommonReportSQLQueries::getCategorySalesReportQuery(CategorySalesReportType type, const QString& clause,
                                                            bool isTotalSumQuery) {
  const QString& condition = checkedSalesClause(clause);
  QString lines = kSoldAndVoidLines;
  if (type == CategorySalesReportType::withoutVoid) lines = QStringLiteral(" AND t.refuse_id = 0");
  if (type == CategorySalesReportType::voidOnly) lines = kVoidLines;
  QString q = QStringLiteral("SELECT COALESCE(paretnt_si2.name, 'No Category') AS name, ") +
              productSalesSums(coalescedSum) +
              QStringLiteral(" FROM t_order t LEFT JOIN d_order d ON d.id = t.orderid "
                             "LEFT JOIN s_items si ON si.id = t.itemid ") +
              kLineTaxes + QStringLiteral("LEFT JOIN s_items paretnt_si2 ON si.parentid = paretnt_si2.id ") +
              QStringLiteral("WHERE t.parentid = 0 ") + lines + QStringLiteral(" AND ") + condition;
  if (!isTotalSumQuery) {
    q += QStringLiteral(" GROUP BY paretnt_si2.id");
    // A category of voided lines only is listed whatever its quantity.
    if (type != CategorySalesReportType::voidOnly) q += QStringLiteral(" HAVING COALESCE(SUM(t.quantity), 0) > 0");
  }
  return q + QStringLiteral(" ORDER BY paretnt_si2.sortindex DESC");
}

QString CommonReportSQLQueries::getTopCategorySalesReportQuery(const QString& clause, bool isTotalSumQuery) {
  const QString& condition = checkedSalesClause(clause);
  // The lines whose category has no parent are one group: it takes no
  // name of one of its categories.
  QString q = QStringLiteral("SELECT COALESCE(paretnt_si3.name, 'No Category') AS name, ") +
              productSalesSums(coalescedSum) +
              QStringLiteral(" FROM t_order t LEFT JOIN d_order d ON d.id = t.orderid "
                             "LEFT JOIN s_items si ON si.id = t.itemid ") +
              kLineTaxes +
              QStringLiteral("LEFT JOIN s_items paretnt_si2 ON si.parentid = paretnt_si2.id "
                             "LEFT JOIN s_items paretnt_si3 ON paretnt_si2.parentid = paretnt_si3.id ") +
              QStringLiteral("WHERE t.parentid = 0") + kSoldAndVoidLines + QStringLiteral(" AND ") + condition;
  if (!isTotalSumQuery) q += QStringLiteral(" GROUP BY paretnt_si3.id HAVING COALESCE(SUM(t.salesum), 0) > 0");
  return q + QStringLiteral(" ORDER BY paretnt_si3.sortindex DESC");
}
