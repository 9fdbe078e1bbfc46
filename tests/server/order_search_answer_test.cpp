#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "data/db/shared_db.h"
#include "data/sources/local/sync_local_source.h"
#include "server/core/client_sql_reader.h"
#include "server/core/local_server_services.h"
#include "server/venue_client_payments.h"

namespace {

// The search's answer over orders a client terminal made, priced and paid
// through the venue's server: its list of orders is, byte for byte, the
// orders as the single-order routes put them together as values and dump
// them, with a line condition that picks the lines shown too.
class OrderSearchAnswerTest : public VenueClientPaymentsTest {
 protected:
  void SetUp() override {
    VenueClientPaymentsTest::SetUp();
    services.localDb = &LocalDB::instance();
    services.reader = ClientSqlReader::forLocalDb(LocalDB::instance());
  }

  // The "data" list of the search's answer, as its bytes.
  std::string searched(const Json& body) {
    const Answer answer = post(QStringLiteral("/searchOrders"), body);
    EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
    const std::string text = answer.body.toStdString();
    const size_t from = text.find("\"data\":[");
    if (from == std::string::npos || text.size() < from + 10) return text;
    return text.substr(from + 7, text.size() - from - 8);
  }

  LocalServerServices services;
};

TEST_F(OrderSearchAnswerTest, TheSearchAnswersTheOrdersAsTheirValuesDump) {
  // Cash takes the venue's cash discount: the paid order has a discount row.
  const QString salesPoint = SharedDB::instance().read(QStringLiteral("apid")).value_or(QStringLiteral("1"));
  localSetting("cash_discount_percent", QStringLiteral("3"), salesPoint, QStringLiteral("0"));
  localSetting("cash_discount_percent", QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0"));
  cashSession->percent = QStringLiteral("3");
  const AOrder paid = sell(QStringLiteral("9101"), {line("91011", "9101", 4.25, 2),
                                                    line("91012", "9101", 0.75, 2, QStringLiteral("91011")),
                                                    line("91013", "9101", 12.10, 1)});
  TerminalPaymentCash cash;
  cash.order = paid;
  cash.amount = 21.44;
  cash.totalCashSum = 21.44;
  cash.pricetypeid = QStringLiteral("1");
  cash.isCash = true;
  settle(cash, paid.dOrder.id);
  sell(QStringLiteral("9102"), {line("91021", "9102", 3.00, 1), line("91022", "9102", 6.50, 3)});
  sell(QStringLiteral("9103"), {line("91031", "9103", 9.99, 1)});
  ASSERT_EQ(json::text(row("d_order", "9101"), "closed"), QStringLiteral("1"));
  ASSERT_FALSE(rowsOf("t_order_price_type", "orderid", QStringLiteral("9101")).empty());
  ASSERT_FALSE(rowsOf("t_order_discount", "d_order_id", QStringLiteral("9101")).empty());

  const QStringList newestFirst = {QStringLiteral("9103"), QStringLiteral("9102"), QStringLiteral("9101")};
  struct Case {
    const char* name;
    Json body;
    QStringList ids;
    QString shownLines;
  };
  const Case cases[] = {
      {"every order, newest first", Json::parse(R"js({"condition":{"d_order":"id IN ('9101','9102','9103')"},
         "sort":["id DESC"]})js"),
       newestFirst, {}},
      {"the orders with a line of more than one, that line shown",
       Json::parse(R"({"condition":{"t_order":"quantity > 1"},"filter":true,"sort":["id DESC"]})"),
       {QStringLiteral("9102"), QStringLiteral("9101")}, QStringLiteral("quantity > 1")},
      {"the paid order by its payment",
       Json::parse(R"({"condition":{"t_order_price_type":"pricetypeid = '1'"}})"), {QStringLiteral("9101")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string values = ordersAsValues(services, c.ids, c.shownLines);
    EXPECT_EQ(searched(c.body), values);
    // The comparison means something: the orders' rows are in it.
    EXPECT_NE(values.find("\"d_order\":{\"id\":\"" + json::utf8(c.ids.back()) + "\""), std::string::npos);
    EXPECT_NE(values.find("\"t_order_price_type\":[{"), std::string::npos);
  }
}

// The statements the search runs, on every connection opened while the
// fixture lives (the local database's and the client reader's), with their
// values written in.
class SearchStatements {
 public:
  SearchStatements() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&SearchStatements::onOpen)); }
  ~SearchStatements() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&SearchStatements::onOpen));
    keeping_ = false;
  }
  void start() {
    const std::lock_guard<std::mutex> hold(lock_);
    kept_.clear();
    keeping_ = true;
  }
  std::vector<std::string> stop() {
    keeping_ = false;
    const std::lock_guard<std::mutex> hold(lock_);
    return std::move(kept_);
  }

 private:
  static int onOpen(sqlite3* db, char**, const void*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &SearchStatements::onStatement, nullptr);
    return SQLITE_OK;
  }
  static int onStatement(unsigned, void*, void* stmt, void*) {
    if (!keeping_) return 0;
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt))) {
      const std::lock_guard<std::mutex> hold(lock_);
      kept_.emplace_back(sql);
      sqlite3_free(sql);
    }
    return 0;
  }
  static inline std::atomic<bool> keeping_{false};
  static inline std::mutex lock_;
  static inline std::vector<std::string> kept_;
};

// The same answers, with each statement's query plan: on a venue's database
// that holds many days of orders, every read of an order's rows must find
// them by an index, not walk the whole table.
class OrderSearchIndexTest : public OrderSearchAnswerTest {
 protected:
  SearchStatements statements;  // before the fixture opens its connections
};

TEST_F(OrderSearchIndexTest, EveryReadOfTheFoundOrdersRowsUsesAnIndex) {
  // The indexes the terminal adds after each delivery of the schema, also
  // to a database that was made before them.
  SyncLocalSource schema(LocalDB::instance());
  run(schema.ensureLocalAdditions());
  const AOrder paid = sell(QStringLiteral("9201"), {line("92011", "9201", 4.25, 2), line("92012", "9201", 12.10, 1)});
  payCash(paid, paid.dOrder.totalsum);
  sell(QStringLiteral("9202"), {line("92021", "9202", 3.00, 1), line("92022", "9202", 6.50, 3)});
  ASSERT_FALSE(rowsOf("t_order_price_type", "orderid", QStringLiteral("9201")).empty());

  const char* const orderTables[] = {"d_order",         "t_order",          "t_order_tax",
                                     "t_order_cookingtime", "t_order_price_type", "t_order_discount",
                                     "d_order_delivery", "r_table_details",  "s_stop_list"};
  const std::pair<const char*, const char*> bodies[] = {
      {"by the headers", R"js({"condition":{"d_order":"id IN ('9201','9202')"},"sort":["id DESC"]})js"},
      {"by a line, that line shown", R"js({"condition":{"t_order":"quantity > 1"},"filter":true})js"},
      {"by a payment", R"js({"condition":{"t_order_price_type":"pricetypeid = '1'"}})js"},
  };
  for (const auto& [name, body] : bodies) {
    SCOPED_TRACE(name);
    statements.start();
    const std::string answer = searched(Json::parse(body));
    const std::vector<std::string> stepped = statements.stop();
    EXPECT_NE(answer.find("\"d_order\":{\"id\":\"920"), std::string::npos) << answer;
    // The choice of the orders reads the client's own condition over its
    // table and comes first; each read after it is of the orders found.
    bool chosen = false;
    QStringList indexed;
    for (const std::string& sql : stepped) {
      if (sql.rfind("SELECT", 0) != 0) continue;
      const Rows plan = query(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromStdString(sql));
      QStringList steps;
      for (const Row& step : plan) steps << json::text(step, "detail");
      const QString shown = steps.join(QLatin1Char('\n'));
      bool ofOrders = false;
      for (const char* table : orderTables) {
        const QString scan = QStringLiteral("SCAN ") + QLatin1String(table);
        const QString search = QStringLiteral("SEARCH ") + QLatin1String(table) + QLatin1Char(' ');
        for (const QString& step : steps) {
          const bool scans = step == scan || step.startsWith(scan + QLatin1Char(' '));
          if (!scans && !step.startsWith(search)) continue;
          ofOrders = true;
          if (!chosen) continue;
          EXPECT_FALSE(scans) << sql << "\n" << shown.toStdString();
          // "SEARCH t USING [COVERING ]INDEX i (column=?)": t(column).
          const qsizetype open = step.indexOf(QLatin1Char('('));
          const qsizetype equals = step.indexOf(QLatin1Char('='), open);
          if (scans || open < 0 || equals < 0) continue;
          const QString key = QLatin1String(table) + step.mid(open, equals - open) + QLatin1Char(')');
          if (!indexed.contains(key)) indexed << key;
        }
      }
      chosen = chosen || ofOrders;
    }
    indexed.sort();
    // Every table of an order's answer was read, each by the index of the
    // order, line or item its rows belong to (an order's own taxes by the
    // order, not among every order-level tax of the table).
    EXPECT_EQ(indexed.join(QLatin1Char(' ')).toStdString(),
              "d_order(id) d_order_delivery(d_order_id) r_table_details(table_row_id) s_stop_list(menu_item_id) "
              "t_order(orderid) t_order_cookingtime(t_order_id) t_order_discount(d_order_id) "
              "t_order_price_type(orderid) t_order_tax(d_order_id) t_order_tax(t_order_id)");
  }
}

// The order lists choose the orders by when they were made or closed: on a
// database of many days, the statement that chooses them finds the headers of
// that time by an index (and keeps its order for a sort by it) rather than
// reading every header, and still answers the orders it chose.
TEST_F(OrderSearchIndexTest, AChoiceByTimeFindsTheHeadersByAnIndex) {
  SyncLocalSource schema(LocalDB::instance());
  run(schema.ensureLocalAdditions());
  const AOrder paid = sell(QStringLiteral("9301"), {line("93011", "9301", 4.25, 2)});
  payCash(paid, paid.dOrder.totalsum);
  sell(QStringLiteral("9302"), {line("93021", "9302", 3.00, 1)});
  ASSERT_FALSE(json::text(row("d_order", "9301"), "dtclose").isEmpty());

  struct Case {
    const char* name;
    const char* body;
    const char* found;  // an order the answer holds
  };
  const Case cases[] = {
      {"made since a time", R"js({"condition":{"d_order":"`creationdt` >= '2000-01-01 00:00:00'"}})js", "9302"},
      {"made within a day's hours, newest first",
       R"js({"condition":{"d_order":"`creationdt` >= '2000-01-01 00:00:00' AND `creationdt` <= '2999-12-31 23:59:59'",
         "t_order_price_type":"","t_order":""},"sort":["creationdt DESC"],"page":0})js",
       "9302"},
      {"closed within a time, closed ones only",
       R"js({"condition":{"d_order":"`dtclose` >= '2000-01-01 00:00:00' AND `dtclose` <= '2999-12-31 23:59:59')js"
       R"js( AND `closed` = '1'"}})js",
       "9301"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    statements.start();
    const std::string answer = searched(Json::parse(c.body));
    const std::vector<std::string> stepped = statements.stop();
    EXPECT_NE(answer.find(std::string("\"d_order\":{\"id\":\"") + c.found + "\""), std::string::npos) << answer;
    // The first statement that reads the headers is the choice.
    QString choice;
    QString plan;
    for (const std::string& sql : stepped) {
      if (sql.rfind("SELECT", 0) != 0) continue;
      QStringList steps;
      for (const Row& step : query(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromStdString(sql)))
        steps << json::text(step, "detail");
      if (!steps.join(QLatin1Char('\n')).contains(QLatin1String(" d_order"))) continue;
      choice = QString::fromStdString(sql);
      plan = steps.join(QLatin1Char('\n'));
      break;
    }
    ASSERT_FALSE(choice.isEmpty());
    const QRegularExpression byTime(
        QStringLiteral("^SEARCH d_order USING INDEX velmar_idx_d_order_(creationdt|dtclose) "),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(plan.contains(byTime))
        << choice.toStdString() << "\n" << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("SCAN d_order"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
  }
}

}  // namespace
