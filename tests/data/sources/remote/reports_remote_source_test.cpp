/*
 * Checks that report queries are built only from values that read as plain numbers, and that the
 * operations log is worded for the SQL dialect of the server it goes to. The first test awaits the
 * report calls through run() and expects std::invalid_argument for each bad value. The second
 * calls the static query builder and compares pieces of its text, so it needs no server.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "data/sources/remote/reports_remote_source.h"
#include "support/temp_profile.h"

namespace {

OrderCountFilter plainFilter() {
  OrderCountFilter filter;
  filter.pointId = QStringLiteral("1");
  filter.cardTypeId = QStringLiteral("2");
  return filter;
}

// The report API takes query texts only: a value that could change what a
// query does never reaches one, whichever caller hands it in.
TEST(ReportsRemoteSourceTest, AValueThatIsNotAPlainNumberIsRefusedBeforeAnythingIsSent) {
  // Each case spoils one field. An empty card type and a null shift are refused just like a stray
  // quote, letter or minus sign: having no digits is not a way to skip a filter.
  const struct {
    const char* name;
    std::function<void(OrderCountFilter&)> set;
  } cases[] = {
      {"point", [](OrderCountFilter& f) { f.pointId = QStringLiteral("1 OR 1=1"); }},
      {"card type", [](OrderCountFilter& f) { f.cardTypeId.clear(); }},
      {"employee", [](OrderCountFilter& f) { f.employeeId = QStringLiteral("7'"); }},
      {"table", [](OrderCountFilter& f) { f.tableId = QStringLiteral("-3"); }},
      {"payment type", [](OrderCountFilter& f) { f.priceTypeId = QStringLiteral("2;"); }},
      {"order number", [](OrderCountFilter& f) { f.idout = QStringLiteral("12a"); }},
      {"shift", [](OrderCountFilter& f) { f.shiftId = QString(); }},
  };
  ReportsRemoteSource source;
  for (const auto& c : cases) {
    // Built anew on each pass, or the bad value of one case would still be there in the next and
    // throw in its place.
    OrderCountFilter filter = plainFilter();
    c.set(filter);
    EXPECT_THROW(run(source.getOrderCounts(filter)), std::invalid_argument) << c.name;
  }
  EXPECT_THROW(run(source.getShiftPaymentSums(QStringLiteral("31' OR '1'='1"))), std::invalid_argument);
}

// The operations log reads the audit rows' JSON in the server's own
// dialect, joins the order's lines, and takes an order only by its number.
TEST(ReportsRemoteSourceTest, TheOperationsLogIsAskedInTheServersDialectAndAnOrderOnlyByNumber) {
  // With no order id set, the time span picks the rows and both of its ends are included.
  OperationsLogQuery span;
  span.from = QDateTime(QDate(2026, 3, 2), QTime(0, 0, 0));
  span.to = QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59));
  const QString mysql = ReportsRemoteSource::operationsLogQuery(span, ConnectionType::remoteMysql);
  // MySQL's JSON_EXTRACT fails on text that is not valid JSON, so the IF turns such a row's value
  // into NULL and the rest of the log can still be read.
  EXPECT_TRUE(mysql.contains(
      QStringLiteral("JSON_UNQUOTE(JSON_EXTRACT(IF(JSON_VALID(r_table_details.key_value), "
                     "r_table_details.key_value, NULL), \"$.reason\")) AS details")));
  EXPECT_TRUE(
      mysql.contains(QStringLiteral("LEFT JOIN t_order ON t_order.id = r_table_details.table_row_id")));
  EXPECT_TRUE(mysql.contains(
      QStringLiteral("WHERE COALESCE(r_table_details.dtcreate, r_table_details.dtedit) BETWEEN "
                     "'2026-03-02 00:00:00' AND '2026-03-02 23:59:59' "
                     "ORDER BY COALESCE(r_table_details.dtcreate, r_table_details.dtedit) ASC")));
  // QString::contains minds the case, so this finds just the lower-case SQLite spelling and not
  // the JSON_EXTRACT( expected above.
  EXPECT_FALSE(mysql.contains(QStringLiteral("json_extract(")));

  OperationsLogQuery order;
  order.orderId = QStringLiteral("1700000000123");
  const QString sqlite = ReportsRemoteSource::operationsLogQuery(order, ConnectionType::remoteSqlite);
  EXPECT_TRUE(sqlite.contains(
      QStringLiteral("trim(json_extract(CASE WHEN json_valid(r_table_details.key_value) THEN "
                     "r_table_details.key_value END, '$.reason'), '\"') AS details")));
  EXPECT_TRUE(sqlite.contains(
      QStringLiteral("LEFT JOIN s_employee ON CAST(trim(json_extract(CASE WHEN json_valid(r_table_details.key_value) "
                     "THEN r_table_details.key_value END, '$.employee_id'), '\"') AS INTEGER) "
                     "= s_employee.id")));
  // An order id takes the place of the time span. It goes in unquoted, so it has to be digits
  // only, and this one is too large for 32 bits.
  EXPECT_TRUE(sqlite.contains(QStringLiteral("WHERE d_order.id = 1700000000123 LIMIT 100")));
  EXPECT_FALSE(sqlite.contains(QStringLiteral("BETWEEN")));

  order.orderId = QStringLiteral("1 OR 1=1");
  EXPECT_THROW(ReportsRemoteSource::operationsLogQuery(order, ConnectionType::remoteMysql),
               std::invalid_argument);
}

}  // namespace
